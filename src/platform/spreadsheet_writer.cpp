/*
 * Checks each cell write against the sheet's limits, row order and earlier failures before the
 * subclass's put functions run. The first failure is kept in error_ and every later call fails
 * too.
 */
#include "platform/spreadsheet_writer.h"

namespace karvento {

CellWrite SpreadsheetWriter::admit(int row, int column) {
    if (!error_.isEmpty()) return CellWrite::Failed;
    if (closed_) {
        fail(QStringLiteral("The workbook was already closed."));
        return CellWrite::Failed;
    }
    // A row past the sheet is checked before the range test, so it stops the caller without
    // marking the workbook failed.
    if (row > lastRow) return CellWrite::PastLastRow;
    if (row < 1 || column < 1 || column > lastColumn) {
        fail(QStringLiteral("Row %1, column %2 lies outside the sheet.").arg(row).arg(column));
        return CellWrite::Failed;
    }
    // Rows already handed on are gone: a late cell would be lost without a word.
    if (row < rowReached_) {
        fail(
            QStringLiteral("Row %1 came after row %2: rows are written in order.").arg(row).arg(rowReached_));
        return CellWrite::Failed;
    }
    // rowReached_ only grows: each admitted cell may repeat the current row or move further down.
    rowReached_ = row;
    return CellWrite::Written;
}

CellWrite SpreadsheetWriter::writeText(int row, int column, std::string_view text) {
    const CellWrite admitted = admit(row, column);
    // An empty text is still admitted and moves rowReached_ forward, but nothing is put.
    if (admitted != CellWrite::Written || text.empty()) return admitted;
    return putText(row, column, text) ? CellWrite::Written : CellWrite::Failed;
}

CellWrite SpreadsheetWriter::writeNumber(int row, int column, const Decimal& value) {
    const CellWrite admitted = admit(row, column);
    if (admitted != CellWrite::Written) return admitted;
    // An overflowing value goes to putText as "#", so putNumber never sees one.
    if (value.isOverflow()) return putText(row, column, "#") ? CellWrite::Written : CellWrite::Failed;
    return putNumber(row, column, value) ? CellWrite::Written : CellWrite::Failed;
}

CellWrite SpreadsheetWriter::setColumn(int column, int characters, std::string_view numberFormat) {
    if (!error_.isEmpty()) return CellWrite::Failed;
    // Rows already handed on took the columns as they were.
    if (rowReached_ > 0 || closed_ || column < 1 || column > lastColumn) {
        fail(QStringLiteral("Column %1 is set after the first row, or lies outside the sheet.").arg(column));
        return CellWrite::Failed;
    }
    return putColumn(column, characters, numberFormat) ? CellWrite::Written : CellWrite::Failed;
}

bool SpreadsheetWriter::close() {
    if (closed_) return error_.isEmpty();
    // closed_ is set before finish(), so a later close() never calls finish() again.
    closed_ = true;
    // A failed workbook is not completed: what it holds would be short of what was asked.
    if (error_.isEmpty() && !finish()) fail({});
    return error_.isEmpty();
}

void SpreadsheetWriter::fail(const QString& reason) {
    if (error_.isEmpty())
        error_ = reason.isEmpty() ? QStringLiteral("The workbook could not be written.") : reason;
}

} // namespace karvento
