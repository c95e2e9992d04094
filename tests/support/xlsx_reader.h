#pragma once

#include "support/recording_sheet.h"

#include <QString>
#include <map>
#include <optional>
#include <string>

namespace karvento {

// What a spreadsheet program reads from a workbook's first sheet.
struct ReadSheet {
    SheetCells cells;             // text cells decoded as the program shows them, numbers by value
    std::string sheetXml;         // the sheet as stored
    std::map<int, double> widths; // column: its width as the sheet sets it
    std::map<CellAt, std::string> numberFormats; // a cell shown through a number format of its own
    std::string title;                           // the document properties: title
    std::string application;                     // ... and the program that wrote it
    bool hasFormula = false;                     // some cell holds a formula
    bool wellFormed = false;                     // the sheet and its strings parse as XML
};

// Unpacks the file with the `unzip` command; nullopt when it is no readable package.
std::optional<ReadSheet> readWorkbook(const QString& path);

} // namespace karvento
