#pragma once

#include "support/recording_sheet.h"

#include <QString>
#include <optional>
#include <string>

namespace karvento {

// What a spreadsheet program reads from a workbook's first sheet.
struct ReadSheet {
    SheetCells cells;        // text cells decoded as the program shows them, numbers by value
    std::string sheetXml;    // the sheet as stored
    bool hasFormula = false; // some cell holds a formula
    bool wellFormed = false; // the sheet and its strings parse as XML
};

// Unpacks the file with the `unzip` command; nullopt when it is no readable package.
std::optional<ReadSheet> readWorkbook(const QString& path);

} // namespace karvento
