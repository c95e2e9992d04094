/*
 * Writes an export as an .xlsx workbook into a folder under a temporary file, and gives it its
 * final dated name only once it is complete. FolderExportFiles::start builds a FolderExport, which
 * stamps the moment, makes the folder and a temporary UserFile, and hands out either an
 * XlsxSheetWriter on that file or a RefusedSheet carrying the reason it could not start. finish
 * closes the sheet, then tries the plain name and numbered copies until one is free. exportFiles
 * answers the service in use, which setExportFileService can replace.
 */
#include "platform/export_file.h"

#include "platform/user_file.h"
#include "platform/xlsx_sheet_writer.h"
#include "runtime/clock_time.h"
#include "runtime/date.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <filesystem>
#include <system_error>

namespace karvento {

namespace {

// The highest copy number tried before finish gives up.
constexpr int mostCopies = 1000;

// A sheet that refuses every write: the export could not start.
class RefusedSheet final : public SpreadsheetWriter {
public:
    // The reason is recorded with fail when the sheet is made, before any write.
    explicit RefusedSheet(const QString& reason) { fail(reason); }

protected:
    // Writes fail quietly, so callers fill the sheet as usual and learn of the failure from
    // reason() or finish.
    bool putText(int, int, std::string_view) override { return false; }
    bool putNumber(int, int, const Decimal&) override { return false; }
    bool finish() override { return false; }
};

class FolderExport final : public ExportFile {
public:
    FolderExport(const QString& folder, const QString& title)
        : folder_(folder)
        , title_(title) {
        // Day and time are read separately; if the day changes between the two reads, both are
        // read again, so a stamp taken across midnight cannot pair the old day with the new day's
        // 00-00-00.
        day_ = karvento::clock().today();
        time_ = karvento::clock().now();
        if (karvento::clock().today() != day_) { // midnight passed in between
            day_ = karvento::clock().today();
            time_ = karvento::clock().now();
        }
        // path_ starts as the plain first name; the UserFile writes under a temporary path and
        // takes this name only when committed.
        path_ = QDir(folder_).filePath(FolderExportFiles::fileName(title_, day_, time_));
        const QString reason = makeTemporary();
        if (reason.isEmpty())
            sheet_ = std::make_unique<XlsxSheetWriter>(file_->temporaryPath(), folder_);
        else
            sheet_ = std::make_unique<RefusedSheet>(reason);
    }

    ~FolderExport() override {
        sheet_.reset(); // before its file goes
        file_.reset();
    }

    SpreadsheetWriter& sheet() override { return *sheet_; }
    QString path() const override { return path_; }
    // The export's own reason comes first; without one, the sheet's error speaks.
    QString reason() const override { return reason_.isEmpty() ? sheet_->error() : reason_; }

    bool finish() override {
        // A second call does nothing and only answers whether the first one succeeded.
        if (finished_) return reason().isEmpty();
        finished_ = true;
        // A sheet that fails to close, a RefusedSheet included, drops the temporary file; the
        // reason is then the sheet's error.
        if (!sheet_->close()) {
            file_.reset();
            return false;
        }
        // Copy 1 is the plain name, since fileName adds a suffix only from 2 on.
        for (int copy = 1; copy <= mostCopies; ++copy) {
            const QString target =
                QDir(folder_).filePath(FolderExportFiles::fileName(title_, day_, time_, copy));
            // Taken moves on to the next number, Failed stops at once with its reason, and Done
            // records the name the workbook now has.
            switch (file_->commitNew(target)) {
            case UserFile::Placed::Taken:
                continue;
            case UserFile::Placed::Failed:
                reason_ =
                    QStringLiteral("The workbook could not be named %1: %2").arg(target, file_->reason());
                return false;
            case UserFile::Placed::Done:
                path_ = target;
                return true;
            }
        }
        // Reached only when all 1000 names were taken.
        reason_ = QStringLiteral("%1 and its copies up to (%2) are all taken.")
                      .arg(path_, QString::number(mostCopies));
        file_.reset();
        return false;
    }

private:
    // Answers why the folder cannot take the workbook, or nothing.
    QString makeTemporary() {
        // The error_code overload reports failures instead of throwing; an existing folder is not
        // an error.
        std::error_code made;
        std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder_).toStdString()),
                                            made);
        if (made)
            return QStringLiteral("The folder %1 could not be made: %2")
                .arg(folder_, QString::fromLocal8Bit(made.message().c_str()));
        // Made only once the folder exists.
        file_ = std::make_unique<UserFile>(path_, UserFile::Target::NewName);
        if (file_->create()) return {};
        return QStringLiteral("The folder %1 cannot be written: %2").arg(folder_, file_->reason());
    }

    QString folder_;
    QString title_;
    std::int32_t day_ = 0;
    std::int32_t time_ = 0;
    QString path_;
    std::unique_ptr<UserFile> file_; // the workbook until it is complete and named
    QString reason_;
    bool finished_ = false;
    std::unique_ptr<SpreadsheetWriter> sheet_;
};

FolderExportFiles programExports;
ExportFileService* current = &programExports;

// Pads to two digits: 7 becomes 07.
QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

ExportFileService& exportFiles() {
    return *current;
}

ExportFileService* setExportFileService(ExportFileService* service) {
    ExportFileService* previous = current;
    current = service ? service : &programExports;
    return previous;
}

// Looked up again at each start when no folder was given.
QString exportFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QStringLiteral("Karvento exports"));
}

FolderExportFiles::FolderExportFiles(QString folder)
    : folder_(std::move(folder)) {}

std::unique_ptr<ExportFile> FolderExportFiles::start(const QString& title) {
    return std::make_unique<FolderExport>(folder_.isEmpty() ? exportFolder() : folder_, title);
}

// Forward slashes and control characters in the title become hyphens, then the moment is appended;
// a time of 9:05:03 gives 09-05-03, and copy 3 adds " (3)" before the .xlsx.
QString FolderExportFiles::fileName(const QString& title, std::int32_t day, std::int32_t time, int copy) {
    QString name = title;
    // A title is one name, never a way into another folder.
    for (QChar& c : name)
        if (c == QLatin1Char('/') || c.category() == QChar::Other_Control) c = QLatin1Char('-');
    // A day number that does not convert falls back to a default CivilDate instead of failing the
    // name.
    const CivilDate date = civilDate(day).value_or(CivilDate{});
    const ClockParts at = clockParts(time);
    name += QStringLiteral(" %1-%2-%3 %4-%5-%6")
                .arg(date.year, 4, 10, QLatin1Char('0'))
                .arg(twoDigits(date.month), twoDigits(date.day), twoDigits(at.hour), twoDigits(at.minute),
                     twoDigits(at.second));
    if (copy > 1) name += QStringLiteral(" (%1)").arg(copy);
    return name + QStringLiteral(".xlsx");
}

} // namespace karvento
