#pragma once

#include "platform/spreadsheet_writer.h"

#include <QByteArray>
#include <string>

struct lxw_workbook;
struct lxw_worksheet;

namespace karvento {

// The workbook as an .xlsx file. Rows are handed to scratch files as they are left behind, so memory
// stays flat, and every write to them is checked; close() packs the file at `path` and reads it back
// whole, its sheet up to the last row written, before it answers true (on a worker thread when called in
// a logical thread, since packing a million rows takes seconds). Numbers are written with a point
// whatever the locale. Texts are
// UTF-8 (a stray byte read as Latin-1, as everywhere in the program); what the file format cannot carry,
// or would read as an escape of its own, is escaped so that the spreadsheet shows the text unchanged.
// Dropped without close(), nothing is written. Its document properties name the program as the application
// that wrote it and carry the title given.
class XlsxSheetWriter final : public SpreadsheetWriter {
public:
    // The scratch files go to `scratchFolder` (beside the result, so that a large export neither fills a
    // memory-backed /tmp nor needs room anywhere else).
    XlsxSheetWriter(const QString& path, const QString& scratchFolder);
    ~XlsxSheetWriter() override;
    XlsxSheetWriter(const XlsxSheetWriter&) = delete;
    XlsxSheetWriter& operator=(const XlsxSheetWriter&) = delete;

protected:
    bool putText(int row, int column, std::string_view text) override;
    bool putNumber(int row, int column, const Decimal& value) override;
    bool finish() override;
    bool putColumn(int column, int characters, std::string_view numberFormat) override;
    void putTitle(const QString& title) override;

private:
    bool check(int status, int error = 0);
    // After a cell: whether the rows left behind reached the scratch file.
    bool scratchWritten(int error);

    QByteArray path_;
    QByteArray scratchFolder_;
    lxw_workbook* workbook_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    std::string text_;
    QByteArray title_;
    int lastRow_ = 0; // the last row handed to the library
};

} // namespace karvento
