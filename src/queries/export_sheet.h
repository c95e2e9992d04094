#pragma once

#include "platform/spreadsheet_writer.h"
#include "runtime/record.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace karvento {

class FileManager;
struct Session;

namespace queries {

// The record of another table a cell shows: the one whose `key` equals `from` in the record being
// written, looked up for every record just before the cell is written. Each code is read from the file
// once per workbook.
struct ExportLookup {
    const Key* key = nullptr;
    const Field* from = nullptr;
};

// How a value goes into its cell.
enum class ExportCell {
    Text,   // the whole field, blank-padded to its declared length, as a text cell
    Date,   // "d/m/yyyy" ("0/0/0" for no date), as a text cell
    Number, // a numeric cell
};

// One column of a record row: its heading and where its value comes from.
struct ExportColumn {
    QString heading;
    ExportCell kind = ExportCell::Text;
    const Field* field = nullptr;
    std::function<std::int32_t()> day;  // a date worked out for each record instead of a field
    std::optional<ExportLookup> lookup; // nothing found: the cell is left unwritten

    // The column shows `field` of the record looked up through `key` by the code in `from`.
    ExportColumn lookedUp(const Key& key, const Field& from) && {
        lookup = ExportLookup{&key, &from};
        return std::move(*this);
    }
};

inline ExportColumn textColumn(QString heading, const Field& field) {
    return {std::move(heading), ExportCell::Text, &field};
}
inline ExportColumn dateColumn(QString heading, const Field& field) {
    return {std::move(heading), ExportCell::Date, &field};
}
inline ExportColumn dateColumn(QString heading, std::function<std::int32_t()> day) {
    return {std::move(heading), ExportCell::Date, nullptr, std::move(day)};
}
inline ExportColumn numberColumn(QString heading, const Field& field) {
    return {std::move(heading), ExportCell::Number, &field};
}

// The row that opens each vehicle's records: column A shows `shows` of the vehicle looked up by the
// record's code. A code of no vehicle leaves the row empty, and every further record of that code is
// preceded by another empty row.
struct VehicleHeading {
    ExportLookup lookup;
    const Field* shows = nullptr;
};

// An export as data: the title in A1, the range in A3:B4, the headings, then one row per record of the
// main table read in the order of `order`, whose field is the vehicle code the range applies to.
struct ExportSheet {
    QString title;
    bool rangeCells = true; // "From:" and "To:" with the dates in A3:B4
    int headingRow = 6;
    int rowsBefore = 7; // the row counter's start: the first record's row lies below it
    const Key* order = nullptr;
    std::optional<VehicleHeading> vehicleHeading;
    std::vector<ExportColumn> columns;

    // The tables the export reads: the main table, then each looked-up table once.
    std::vector<const TableDef*> tables() const;
};

// A sheet whose records, read in the order of `order` (a key on their vehicle code), are grouped under
// headings with the vehicle's description.
ExportSheet groupedByVehicle(Session& t, QString title, const Key& order);

// The range an export covers, as it stood when "Save" was pressed.
struct ExportRange {
    std::int32_t fromDate = 0; // shown only
    std::int32_t toDate = 0;
    std::string firstCode;
    std::string lastCode;
};

struct ExportOutcome {
    enum class End {
        Complete,
        SheetFull,   // the records below the sheet's last row were left out
        SheetFailed, // the writer refused a cell: the sheet's error() says why
        ReadFailed,  // a table could not be read; its manager has said so
    } end = End::Complete;
    std::int64_t records = 0; // record rows written
};

// Writes the export's cells for `range` into `sheet`, reading the tables through `t` (the calling
// thread's session, whose tables are open). Codes compare as the key orders them (case and trailing
// blanks aside), both bounds included; the reading starts at the first code and stops past the last.
// Lets the other windows run between records.
ExportOutcome writeExportSheet(Session& t, const ExportSheet& declaration, const ExportRange& range,
                               SpreadsheetWriter& sheet);

// "7/3/2007": day, month and year without leading zeros; "0/0/0" for no date.
std::string exportDateText(std::int32_t day);

} // namespace queries
} // namespace karvento
