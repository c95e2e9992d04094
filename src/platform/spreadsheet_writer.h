#pragma once

#include "runtime/decimal.h"

#include <QString>
#include <string_view>

namespace karvento {

// What became of one cell write.
enum class CellWrite {
    Written,
    PastLastRow, // the row lies below the sheet's last row: nothing written, the caller stops there
    Failed,      // error() says why; every later write fails too and close() answers false
};

// A new workbook of one sheet, filled cell by cell from the top down.
//
// Rows and columns count from 1 (row 1, column 1 is A1), so a row past 9999 lands where it belongs. Text
// is always a text cell, exactly as given: a value starting with "=", "+", "-" or "@" stays text and
// nothing written here ever becomes a formula. Rows go out in order and are not kept, so memory stays flat
// however many rows are written: a row above one already written is refused. Within a row the columns may
// come in any order.
class SpreadsheetWriter {
public:
    static constexpr int lastRow = 1'048'576;
    static constexpr int lastColumn = 16'384; // XFD

    virtual ~SpreadsheetWriter() = default;

    // UTF-8 text, blanks kept; an empty text leaves the cell empty.
    CellWrite writeText(int row, int column, std::string_view text);
    // Written as a number. A value beyond the decimal's capacity shows "#", as in every number picture.
    CellWrite writeNumber(int row, int column, const Decimal& value);
    // How a column shows its cells, given before the first row: as wide as that many characters and, its
    // numbers, through a number format ("#,##0.00"; empty: as the spreadsheet shows any number). The
    // cells' values stay as written.
    CellWrite setColumn(int column, int characters, std::string_view numberFormat = {});
    // The workbook's title among its document properties.
    void setTitle(const QString& title) { putTitle(title); }
    // Completes the workbook. False, with error() saying why, when a write failed (the workbook is then
    // left incomplete) or when it could not be completed. Only the first call does anything.
    bool close();

    // Empty while all is well.
    const QString& error() const { return error_; }
    bool closed() const { return closed_; }

protected:
    // Called only with cells inside the sheet, in row order, while nothing has failed; finish() once, at
    // the first close() of a workbook without failure. Each answers false after fail() when it could not
    // do its part.
    virtual bool putText(int row, int column, std::string_view text) = 0;
    virtual bool putNumber(int row, int column, const Decimal& value) = 0; // never an overflow value
    virtual bool finish() = 0;
    // Nothing unless the workbook keeps them.
    virtual bool putColumn(int, int, std::string_view) { return true; }
    virtual void putTitle(const QString&) {}

    // Marks the workbook as failed for the given reason; the first reason is kept.
    void fail(const QString& reason);

private:
    CellWrite admit(int row, int column);

    int rowReached_ = 0;
    bool closed_ = false;
    QString error_;
};

} // namespace karvento
