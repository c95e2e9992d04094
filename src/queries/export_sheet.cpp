#include "queries/export_sheet.h"

#include "dictionary/session.h"
#include "runtime/collation.h"
#include "runtime/date.h"
#include "runtime/logical_thread.h"
#include "runtime/text.h"

#include <algorithm>
#include <map>
#include <optional>

namespace karvento::queries {

namespace {

FileManager& tableOf(Session& t, const Key& key) {
    return t.access(key.field().owner().def());
}

// The widest date text: "31/12/2000".
int dateCharacters() {
    return int(exportDateText(dayNumber(2000, 12, 31)).size());
}

// How a column shows what the export writes into it: as many characters as its widest value or its
// heading, amounts through two decimals and thousands separators. The values stay as written.
struct ColumnLook {
    int characters = 0;
    std::string numberFormat;
};

ColumnLook lookOf(const ExportColumn& c) {
    ColumnLook look;
    switch (c.kind) {
    case ExportCell::Text:
        look.characters = c.field->size(); // blank-padded to its length
        break;
    case ExportCell::Date:
        look.characters = dateCharacters();
        break;
    case ExportCell::Number: {
        const bool decimal = c.field->type() == FieldType::Decimal;
        const int places = decimal ? c.field->places() : 0;
        const int digits = decimal ? c.field->size() - places : 10; // a LONG's ten
        look.characters = 1 + digits;                               // and the sign
        if (places > 0) {
            look.numberFormat = "#,##0." + std::string(std::size_t(places), '0');
            look.characters += (digits - 1) / 3 + 1 + places;
        }
        break;
    }
    }
    look.characters = std::max(look.characters, int(c.heading.size()));
    return look;
}

// Writes one export's cells and remembers why it stopped.
class SheetFiller {
public:
    SheetFiller(Session& t, const ExportSheet& declaration, SpreadsheetWriter& sheet)
        : t_(t)
        , d_(declaration)
        , sheet_(sheet) {}

    bool text(int row, int column, const std::string& value) {
        return written(sheet_.writeText(row, column, value));
    }
    bool text(int row, int column, const QString& value) { return text(row, column, value.toStdString()); }

    // The columns' widths and number formats, before the first row; the title among the workbook's
    // properties. Row 1 (the title, which runs over the empty cells beside it) and the vehicle headings
    // (alone on their rows) widen nothing.
    bool columnLooks() {
        sheet_.setTitle(d_.title);
        std::vector<ColumnLook> looks;
        for (const ExportColumn& c : d_.columns)
            looks.push_back(lookOf(c));
        if (d_.rangeCells) {
            looks.resize(std::max<std::size_t>(looks.size(), 2));
            looks[0].characters = std::max(looks[0].characters, int(QStringLiteral("From:").size()));
            looks[1].characters = std::max(looks[1].characters, dateCharacters());
        }
        for (std::size_t i = 0; i < looks.size(); ++i)
            if (!written(sheet_.setColumn(int(i) + 1, looks[i].characters, looks[i].numberFormat)))
                return false;
        return true;
    }

    bool fixedCells(const ExportRange& range) {
        if (!columnLooks()) return false;
        if (!text(1, 1, d_.title)) return false;
        if (d_.rangeCells) {
            if (!text(3, 1, QStringLiteral("From:")) || !text(3, 2, exportDateText(range.fromDate)) ||
                !text(4, 1, QStringLiteral("To:")) || !text(4, 2, exportDateText(range.toDate)))
                return false;
        }
        int column = 0;
        for (const ExportColumn& c : d_.columns)
            if (!text(d_.headingRow, ++column, c.heading)) return false;
        return true;
    }

    // Found: the looked-up table's buffer holds the record. A failed read ends the export. A code is read
    // once per workbook; its later records get the record as it was read then, which spares a file read
    // for nearly every row (a few stations or drivers serve thousands of records).
    bool lookUp(const ExportLookup& lookup, bool& found) {
        FileManager& table = tableOf(t_, *lookup.key);
        auto [known, first] = read_.try_emplace({lookup.key, lookup.from->text()});
        if (!first) {
            found = known->second.has_value();
            if (found)
                table.buffer().restore(*known->second);
            else
                table.buffer().clear();
            return true;
        }
        lookup.key->field() = *lookup.from;
        const int answer = table.Fetch(*lookup.key);
        found = answer == Level::Benign;
        if (found) known->second = table.buffer().image();
        if (answer == Level::Benign || answer == Level::Notify) return true;
        read_.erase(known);
        outcome.end = ExportOutcome::End::ReadFailed;
        return false;
    }

    bool recordRow(int row) {
        int column = 0;
        for (const ExportColumn& c : d_.columns) {
            ++column;
            if (c.lookup) {
                bool found = false;
                if (!lookUp(*c.lookup, found)) return false;
                if (!found) continue;
            }
            if (!written(cell(row, column, c))) return false;
        }
        return true;
    }

    ExportOutcome outcome;

private:
    CellWrite cell(int row, int column, const ExportColumn& c) {
        switch (c.kind) {
        case ExportCell::Text:
            return sheet_.writeText(row, column, paddedTo(c.field->text(), std::size_t(c.field->size())));
        case ExportCell::Date:
            return sheet_.writeText(row, column,
                                    exportDateText(c.day ? c.day() : std::int32_t(c.field->toInt())));
        case ExportCell::Number:
            return sheet_.writeNumber(row, column, c.field->decimal());
        }
        return CellWrite::Failed;
    }

    bool written(CellWrite result) {
        if (result == CellWrite::Written) return true;
        // Rows are checked against the sheet's end before they are begun, so this is a failure.
        outcome.end = ExportOutcome::End::SheetFailed;
        return false;
    }

    Session& t_;
    const ExportSheet& d_;
    SpreadsheetWriter& sheet_;
    std::map<std::pair<const Key*, std::string>, std::optional<RecordImage>> read_; // nullopt: none found
};

} // namespace

std::vector<const TableDef*> ExportSheet::tables() const {
    std::vector<const TableDef*> found;
    const auto add = [&found](const Key* key) {
        const TableDef* table = &key->field().owner().def();
        if (std::find(found.begin(), found.end(), table) == found.end()) found.push_back(table);
    };
    add(order);
    if (vehicleHeading) add(vehicleHeading->lookup.key);
    for (const ExportColumn& c : columns)
        if (c.lookup) add(c.lookup->key);
    return found;
}

ExportSheet groupedByVehicle(Session& t, QString title, const Key& order) {
    ExportSheet sheet;
    sheet.title = std::move(title);
    sheet.order = &order;
    sheet.vehicleHeading = VehicleHeading{{&t.UNI.KEYCLAVE, &order.field()}, &t.UNI.DESCRIPCION};
    return sheet;
}

std::string exportDateText(std::int32_t day) {
    const CivilDate date = civilDate(day).value_or(CivilDate{});
    return std::to_string(date.day) + "/" + std::to_string(date.month) + "/" + std::to_string(date.year);
}

ExportOutcome writeExportSheet(Session& t, const ExportSheet& declaration, const ExportRange& range,
                               SpreadsheetWriter& sheet) {
    SheetFiller filler(t, declaration, sheet);
    if (!filler.fixedCells(range)) return filler.outcome;

    FileManager& main = tableOf(t, *declaration.order);
    Field& code = declaration.order->field();
    main.buffer().clear();
    code = range.firstCode;
    main.Set(*declaration.order);
    main.SetQuickScan(true);
    std::string shownVehicle; // LOC:UNI: the code of the last vehicle heading written
    int row = declaration.rowsBefore;
    while (main.Next() == Level::Benign) {
        const std::string recordCode = code.text();
        if (compareKeys(recordCode, range.lastCode) > 0) break;
        if (compareKeys(recordCode, range.firstCode) < 0) continue;
        const bool newVehicle = declaration.vehicleHeading && compareKeys(recordCode, shownVehicle) != 0;
        if (row + (newVehicle ? 2 : 1) > SpreadsheetWriter::lastRow) {
            filler.outcome.end = ExportOutcome::End::SheetFull;
            break;
        }
        ++row;
        if (newVehicle) {
            const VehicleHeading& heading = *declaration.vehicleHeading;
            bool found = false;
            if (!filler.lookUp(heading.lookup, found)) break;
            if (found) {
                if (!filler.text(row, 1, paddedTo(heading.shows->text(), std::size_t(heading.shows->size()))))
                    break;
                shownVehicle = heading.lookup.key->field().text();
            }
            ++row;
        }
        if (!filler.recordRow(row)) break;
        ++filler.outcome.records;
        yieldSlice();
    }
    if (main.readFailed()) filler.outcome.end = ExportOutcome::End::ReadFailed;
    main.SetQuickScan(false);
    return filler.outcome;
}

} // namespace karvento::queries
