#pragma once

#include "platform/spreadsheet_writer.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace karvento {

// One export's workbook while it is written: its sheet is filled, then finish() puts the file in place.
// Dropped without finish(), nothing of it stays.
class ExportFile {
public:
    virtual ~ExportFile() = default;
    // The sheet to fill. When the export could not even start, reason() says why and every write fails.
    virtual SpreadsheetWriter& sheet() = 0;
    // Completes the workbook and gives it its name. True: path() is the finished file. False: reason()
    // says why and nothing of this export is left in the folder. Only the first call does anything.
    virtual bool finish() = 0;
    // The finished file; until then (or when it failed) the name it was to have.
    virtual QString path() const = 0;
    // Empty while all is well.
    virtual QString reason() const = 0;
};

// Makes the export files. The program's own writes .xlsx files into a folder; tests install one that
// records the cells.
class ExportFileService {
public:
    virtual ~ExportFileService() = default;
    // A new workbook for the export whose sheet is headed `title` (the text of its cell A1).
    virtual std::unique_ptr<ExportFile> start(const QString& title) = 0;
};

// The service in use; never null.
ExportFileService& exportFiles();
// Installs a service and answers the previous one (tests restore it). The caller keeps ownership; null
// puts the program's own back.
ExportFileService* setExportFileService(ExportFileService* service);

// "Karvento exports" in the user's documents folder.
QString exportFolder();

// The program's exports: "<title> <yyyy-MM-dd hh-mm-ss>.xlsx" in `folder` (made when missing), the moment
// read from the program's clock when the export starts. A name already taken gets " (2)", " (3)"...:
// an existing file is never replaced. The workbook is written under a hidden temporary name in the same
// folder and renamed only when complete.
class FolderExportFiles final : public ExportFileService {
public:
    // An empty folder stands for exportFolder(), looked up at each start.
    explicit FolderExportFiles(QString folder = {});
    std::unique_ptr<ExportFile> start(const QString& title) override;

    // The file name for a title at a moment (day number and time of day of the program's clock).
    static QString fileName(const QString& title, std::int32_t day, std::int32_t time, int copy = 1);

private:
    QString folder_;
};

} // namespace karvento
