#pragma once

#include <QString>

namespace karvento {

// Reads a finished workbook back as a spreadsheet program first meets it: every part of the package
// unpacks whole to its checksum, and the first sheet ends as a sheet ends, its last row the one written
// last (`lastRow`, 0 when none was). Answers why the workbook is not whole, or nothing.
QString checkWorkbook(const QString& path, int lastRow);

} // namespace karvento
