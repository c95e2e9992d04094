/*
 * Tests six spreadsheet export procedures against a recording export service and compares the
 * cells of each saved workbook with expected maps. The fixed-cell test opens each export with no
 * stored records, types a code range, saves, and checks several things: the title, the range and
 * heading rows, the column widths, the window's group boxes and its prompts. The parameterized
 * ExportRows suite first seeds the session tables with records. It then runs an export between a
 * first and last code and compares only the cells below the heading row. Expected rows are vectors
 * of optional cells numbered by column from 1, and sheetRows turns them into the CellAt-keyed map
 * that the recording sheet also holds.
 */
#include "export_fixture.h"
#include "export_records.h"
#include "queries/exports.h"

#include <QGroupBox>
#include <QLabel>
#include <optional>

namespace karvento::queries {
namespace {

using namespace testing;

using Row = std::vector<std::optional<RecordedCell>>; // columns from A; nullopt: left unwritten
// Lets a Row leave a column unwritten while later columns keep their positions.
constexpr std::nullopt_t none = std::nullopt;

RecordedCell text(std::string value) {
    return textCell(std::move(value));
}
RecordedCell number(const char* value) {
    return numberCell(value);
}
// Arguments come in day, month, year order and reach dayNumber reordered as year, month, day, so
// day(7, 3, 2007) matches the "7/3/2007" text the exports write.
std::int32_t day(int d, int m, int y) {
    return dayNumber(y, m, d);
}

// The first element of a Row goes to column 1, and a nullopt still advances the column, so {none,
// text("x")} writes only column 2. Rows that are not listed stay absent, which gives the empty
// rows the expected sheets depend on.
SheetCells sheetRows(std::initializer_list<std::pair<int, Row>> rows) {
    SheetCells cells;
    for (const auto& [row, values] : rows) {
        int column = 0;
        for (const std::optional<RecordedCell>& value : values) {
            ++column;
            if (value) cells[CellAt{row, column}] = *value;
        }
    }
    return cells;
}

// The cells below the headings.
SheetCells recordRows(const SheetCells& cells, int headingRow) {
    SheetCells rows;
    // The test is strictly greater, so the heading row, the range and the title are all dropped.
    for (const auto& [at, cell] : cells)
        if (at.row > headingRow) rows[at] = cell;
    return rows;
}

// ---- the fixed cells and the window of each export

struct FixedCase {
    // Used only for SCOPED_TRACE, so a failure names the export.
    const char* procedureName;
    void (*procedure)();
    SheetCells expected;
    // Group box titles, in the order findChildren returns them.
    std::vector<QString> groups;
    // Texts of the labels whose object names end in ":PROMPT".
    std::vector<QString> prompts;
};

std::vector<FixedCase> fixedCases() {
    // The From date echoes the "07/03/2007" typed into GLO:FECHA1. To stays "0/0/0" because
    // GLO.FECHA2 is reset to 0 and nothing is typed for it.
    const Row range[] = {{text("From:"), text("7/3/2007")}, {text("To:"), text("0/0/0")}};
    // Puts the title in row 1, the range in rows 3 and 4 and the headings in row 6, leaving rows 2
    // and 5 empty. ExcelServiciosPendientes does not use it and has its headings in row 3.
    const auto withRange = [&range](const char* title, Row headings) {
        return sheetRows({{1, {text(title)}}, {3, range[0]}, {4, range[1]}, {6, std::move(headings)}});
    };
    const std::vector<QString> dates = {"Dates:", "Vehicles:"};
    return {
        {"ExcelReparaciones",
         ExcelReparaciones,
         withRange("Reparaciones por unidad",
                   {text("Fecha"), text("Referencia"), text("Descripcion"), text("Taller"), text("Inicio"),
                    text("Fin"), text("Subtotal"), text("IVA"), text("Total")}),
         dates,
         {"Start:", "End:", "First:", "Last:"}},
        {"ExcelRendimiento",
         ExcelRendimiento,
         withRange("Rendimientos de combustible",
                   {text("Fecha"), text("Estacion"), text("Combustible"), text("Lts"), text("P. Unit."),
                    text("Importe"), text("Km"), text("Rendimiento")}),
         dates,
         {"Start:", "End:", "First:", "Last:"}},
        {"ExcelCargasUnidad",
         ExcelCargasUnidad,
         withRange("Cargas de combustible por unidad",
                   {text("Fecha"), text("Referencia"), text("Estacion"), text("Rendimiento"), text("Tipo"),
                    text("Lts"), text("Precio Unit"), text("Importe")}),
         dates,
         {"Start:", "End:", "First:", "Last:"}},
        {"ExcelServiciosPendientes",
         ExcelServiciosPendientes,
         sheetRows({{1, {text("Servicios pendientes")}},
                    {3, {text("Clave"), text("Descripcion"), text("Unidad"), text("Proximo servicio")}}}),
         {"Vehicles"},
         {"Start:", "End:"}},
        {"ExcelPedidosUnidades",
         ExcelPedidosUnidades,
         withRange("Pedidos por unidad", {text("Folio"), text("Fecha"), text("Cliente"), text("Chofer")}),
         dates,
         {"Start:", "End:", "Start:", "Last:"}},
        {"ExcelViajesUnidad",
         ExcelViajesUnidad,
         withRange("Vijes por unidad",
                   {text("Referencia"), text("Inicio"), text("Final"), text("Chofer"), text("Origen"),
                    text("Destino"), text("Kilometros"), text("Total entrega"), text("Total gastos")}),
         {"Dates:", "Vehicles"},
         {"Start:", "End:", "Start:", "End:"}},
    };
}

// With no record in the range each export writes its title, the range it was given and its headings; the
// window asks what its description asks.
TEST_F(ExportTest, EachExportWritesItsFixedCellsAndAsksForItsRange) {
    for (const FixedCase& c : fixedCases()) {
        SCOPED_TRACE(c.procedureName);
        // The globals are reset for each case so one export's dates don't carry into the next
        // export's range cells.
        GLO.FECHA1 = GLO.FECHA2 = 0;
        QWidget* window = open(c.procedure);
        ASSERT_NE(window, nullptr);
        std::vector<QString> groups, prompts;
        for (QGroupBox* box : window->findChildren<QGroupBox*>())
            groups.push_back(box->title());
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->objectName().endsWith(":PROMPT")) prompts.push_back(label->text());
        EXPECT_EQ(groups, c.groups);
        EXPECT_EQ(prompts, c.prompts);
        // The guard lets a window without a GLO:FECHA1 entry skip the date instead of failing.
        if (QLineEdit* from = entry(window, "GLO:FECHA1")) from->setText("07/03/2007");
        type(window, "GLO:CLAVE1", "U1");
        type(window, "GLO:CLAVE2", "U9");
        save(window);
        close(window);
        // ASSERT ends the whole test, so the remaining cases don't run once a Save produces no
        // workbook; back() is the workbook this Save made.
        ASSERT_FALSE(exports.workbooks.empty());
        EXPECT_EQ(exports.workbooks.back().title, c.expected.at(CellAt{1, 1}).text.c_str());
        EXPECT_EQ(exports.workbooks.back().sheet->cells, c.expected);
        // Every column is set, as wide as its heading at least; the title is the workbook's too.
        const RecordingSheet& sheet = *exports.workbooks.back().sheet;
        EXPECT_EQ(sheet.title.toStdString(), c.expected.at(CellAt{1, 1}).text);
        for (const auto& [at, cell] : c.expected) {
            if (at.row == 1) continue; // the title runs over the empty cells beside it
            // Every column written below the title needs a width entry at least as long as its
            // text, for example 11 for "Descripcion".
            ASSERT_TRUE(sheet.columns.count(at.column)) << at;
            EXPECT_GE(sheet.columns.at(at.column).first, int(QString::fromStdString(cell.text).size())) << at;
        }
    }
    // Each case opens its workbook through the shell once, so the count equals the six cases.
    EXPECT_EQ(shell.opened.size(), fixedCases().size()) << "every workbook was opened";
    // No export may show a message box, not even with an empty result.
    EXPECT_TRUE(boxes.shown.empty());
}

// ---- the record rows

struct RowsCase {
    const char* name;
    void (*procedure)();
    // Seeds the session tables before the export runs.
    std::function<void(Session&)> records;
    const char* first;
    const char* last;
    // Row of the headings; recordRows keeps only the rows after it.
    int headingRow;
    SheetCells expected;
};

// Gives gtest a readable printout of the parameter in failure messages.
std::ostream& operator<<(std::ostream& out, const RowsCase& c) {
    return out << c.name;
}

class ExportRows : public ExportTest, public ::testing::WithParamInterface<RowsCase> {};

TEST_P(ExportRows, WriteTheirCells) {
    const RowsCase& c = GetParam();
    // exported runs the procedure over the first and last codes and returns the written cells.
    c.records(*tables);
    EXPECT_EQ(recordRows(exported(c.procedure, c.first, c.last), c.headingRow), c.expected);
    EXPECT_TRUE(boxes.shown.empty());
}

void twoVehiclesAndAWorkshop(Session& t) {
    vehicle(t, "U1", "Truck");
    vehicle(t, "U2", "Van");
    workshop(t, "T1", "Taller Norte");
}

// Columns follow the ExcelReparaciones headings: the reference is padded to 20, the description
// and workshop to 40, dates stay text and amounts are numbers. A nullopt workshop leaves column D
// unwritten.
Row repairRow(const char* fecha, const char* ref, const char* description,
              std::optional<RecordedCell> workshop, const char* start, const char* end, const char* subtotal,
              const char* iva, const char* total) {
    return {text(fecha),         padded(ref, 20), padded(description, 40),
            std::move(workshop), text(start),     text(end),
            number(subtotal),    number(iva),     number(total)};
}

// Amounts are written as numbers, so the "50.50" stored for r2 appears as 50.5.
const Row r1 = repairRow("7/3/2007", "R-1", "Frenos", padded("Taller Norte", 40), "5/3/2007", "7/3/2007",
                         "100", "16", "116");
const Row r2 = repairRow("9/3/2007", "R-2", "Aceite", padded("Taller Norte", 40), "9/3/2007", "9/3/2007",
                         "50.5", "8.08", "58.58");
const Row r3 = repairRow("1/4/2007", "R-3", "Llantas", padded("Taller Norte", 40), "1/4/2007", "2/4/2007",
                         "200", "32", "232");

// The records of r1, r2 and r3 for a vehicle each.
void repairs(Session& t, const char* first, const char* second, const char* third) {
    // Records are inserted as r1, r3, r2, so the expected sheets show how the export groups them
    // rather than following insertion order.
    repair(t, {first, day(7, 3, 2007), "R-1", "Frenos", "T1", day(5, 3, 2007), day(7, 3, 2007), "100", "16",
               "116"});
    repair(t, {third, day(1, 4, 2007), "R-3", "Llantas", "T1", day(1, 4, 2007), day(2, 4, 2007), "200", "32",
               "232"});
    repair(t, {second, day(9, 3, 2007), "R-2", "Aceite", "T1", day(9, 3, 2007), day(9, 3, 2007), "50.50",
               "8.08", "58.58"});
}

void fuelLoads(Session& t) {
    vehicle(t, "U1", "Truck");
    station(t, "E1", "Gas Norte");
    load(t, {"U1", day(7, 3, 2007), "FAC-1", "E1", "Magna", "40", "8.50", "340", "12500", "11.25"});
    // A zero date and an unknown station E9 give "0/0/0" and an unwritten station column.
    load(t, {"U1", 0, "FAC-2", "E9", "Diesel", "50", "9", "450", "12900", "0"});
}

const RowsCase rowsCases[] = {
    {"RepairsOfTwoVehicles", ExcelReparaciones,
     [](Session& t) {
         // Each known vehicle opens its group with its description padded to 40. U1 gets r1 and r2
         // in rows 9–10, and U2 gets the Van row 11 and r3 row 12. Records start at row 8 because
         // row 7 after the headings stays empty.
         twoVehiclesAndAWorkshop(t);
         repairs(t, "U1", "U1", "U2");
     },
     "U1", "U2", 6, sheetRows({{8, {padded("Truck", 40)}}, {9, r1}, {10, r2}, {11, {padded("Van", 40)}}, {12, r3}})},
    {"AnUnknownVehicleGetsAnEmptyRowBeforeEachRecord", ExcelReparaciones,
     [](Session& t) {
         twoVehiclesAndAWorkshop(t);
         // X9 has no vehicle record, so each of its records follows an empty row (rows 10 and 12)
         // instead of a description. r3 precedes r2 here.
         repairs(t, "U1", "X9", "X9");
     },
     "U1", "X9", 6, sheetRows({{8, {padded("Truck", 40)}}, {9, r1}, {11, r3}, {13, r2}})},
    {"BlankCodesGiveTheBlankCodeRecordsWithoutAHeading", ExcelReparaciones,
     [](Session& t) {
         twoVehiclesAndAWorkshop(t);
         // A blank range keeps only the blank-code records r1 and r3, in rows 8 and 9, with no
         // description row.
         repairs(t, "", "U1", "");
     },
     "", "", 6, sheetRows({{8, r1}, {9, r3}})},
    {"AFirstCodeAfterTheLastGivesNoRecord", ExcelReparaciones,
     [](Session& t) {
         twoVehiclesAndAWorkshop(t);
         // A first code after the last one leaves nothing below the headings.
         repairs(t, "U1", "U1", "U2");
     },
     "U2", "U1", 6, {}},
    {"CodesAreWholeValuesCaseAndTrailingBlanksAside", ExcelReparaciones,
     [](Session& t) {
         twoVehiclesAndAWorkshop(t);
         // With the range "U" to "U1 ", "u1" matches U1 despite its case and the trailing blank of
         // the last code is ignored. U10 and U2 fall after U1 and are left out.
         repairs(t, "u1", "U10", "U2");
     },
     "U", "U1 ", 6, sheetRows({{8, {padded("Truck", 40)}}, {9, r1}})},
    {"BlankDatesAndAMissingWorkshop", ExcelReparaciones,
     [](Session& t) {
         twoVehiclesAndAWorkshop(t);
         // Zero dates print as "0/0/0", the unknown workshop T9 leaves column D unwritten, and
         // "1.60" and "11.60" come out as 1.6 and 11.6.
         repair(t, {"U1", 0, "R-9", "Revision", "T9", 0, 0, "10", "1.60", "11.60"});
     },
     "U1", "U1", 6,
     sheetRows({{8, {padded("Truck", 40)}},
                {9, repairRow("0/0/0", "R-9", "Revision", none, "0/0/0", "0/0/0", "10", "1.6", "11.6")}})},
    {"StoredTextsThatLookLikeFormulasStayTexts", ExcelReparaciones,
     [](Session& t) {
         twoVehiclesAndAWorkshop(t);
         // "+5" and "=1+1" are written as padded text cells, not as formulas or numbers.
         repair(t, {"U1", day(7, 3, 2007), "+5", "=1+1", "T1", day(5, 3, 2007), day(7, 3, 2007), "1", "0", "1"});
     },
     "U1", "U1", 6,
     sheetRows({{8, {padded("Truck", 40)}},
                {9, repairRow("7/3/2007", "+5", "=1+1", padded("Taller Norte", 40), "5/3/2007", "7/3/2007", "1", "0",
                              "1")}})},
    {"FuelPerformanceBeginsInRow11", ExcelRendimiento, fuelLoads, "U1", "U1", 6,
     sheetRows({{10, {padded("Truck", 40)}},
                {11,
                 {text("7/3/2007"), padded("Gas Norte", 40), padded("Magna", 10), number("40"), number("8.5"),
                  number("340"), number("12500"), number("11.25")}},
                {12,
                 {text("0/0/0"), none, padded("Diesel", 10), number("50"), number("9"), number("450"),
                  number("12900"), number("0")}}})},
    {"FuelLoadsBeginInRow9AndStationsRepeat", ExcelCargasUnidad,
     [](Session& t) {
         fuelLoads(t);
         // FAC-3 at E1 repeats the station name Gas Norte. FAC-4 at the unknown E9 leaves that
         // column unwritten in row 12.
         load(t, {"U1", day(9, 3, 2007), "FAC-3", "E1", "Magna", "30", "8.50", "255", "13300", "10"});
         load(t, {"U1", day(9, 3, 2007), "FAC-4", "E9", "Magna", "30", "8.50", "255", "13600", "10"});
     },
     "U1", "U1", 6,
     sheetRows({{8, {padded("Truck", 40)}},
                {9,
                 {text("7/3/2007"), padded("FAC-1", 20), padded("Gas Norte", 40), number("11.25"),
                  padded("Magna", 10), number("40"), number("8.5"), number("340")}},
                {10,
                 {text("0/0/0"), padded("FAC-2", 20), none, number("0"), padded("Diesel", 10), number("50"),
                  number("9"), number("450")}},
                {11,
                 {text("9/3/2007"), padded("FAC-3", 20), padded("Gas Norte", 40), number("10"),
                  padded("Magna", 10), number("30"), number("8.5"), number("255")}},
                {12,
                 {text("9/3/2007"), padded("FAC-4", 20), none, number("10"), padded("Magna", 10), number("30"),
                  number("8.5"), number("255")}}})},
    {"ServicesBeginInRow4WithTheirNextDate", ExcelServiciosPendientes,
     [](Session& t) {
         // Output is ordered S1, S2, S3 although S3 was stored before S2. S4 of U3 lies outside
         // U1–U2, and the unknown U2 leaves column C unwritten.
         vehicle(t, "U1", "Truck");
         service(t, {"S1", "U1", "Afinacion", 30, 0});
         service(t, {"S3", "U2", "Frenos", 90, day(1, 1, 2007)});
         service(t, {"S2", "U1", "Aceite", 3, 0});
         service(t, {"S4", "U3", "Llantas", 10, day(1, 1, 2007)});
     },
     "U1", "U2", 3,
     sheetRows({{4, {padded("S1", 10), padded("Afinacion", 40), padded("Truck", 40), text("27/1/1801")}},
                {5, {padded("S2", 10), padded("Aceite", 40), padded("Truck", 40), text("0/0/0")}},
                {6, {padded("S3", 10), padded("Frenos", 40), none, text("1/4/2007")}}})},
    {"OrdersShowTheirFolioAsANumber", ExcelPedidosUnidades,
     [](Session& t) {
         // The folio is a number cell. The blank customer and the unknown driver D9 leave columns
         // C and D of row 10 unwritten.
         vehicle(t, "U1", "Truck");
         customer(t, "C1", "Cliente Uno");
         driver(t, "D1", "Juan Perez");
         order(t, {123, "U1", day(7, 3, 2007), "C1", "D1"});
         order(t, {124, "U1", day(8, 3, 2007), "", "D9"});
     },
     "U1", "U1", 6,
     sheetRows({{8, {padded("Truck", 40)}},
                {9, {number("123"), text("7/3/2007"), padded("Cliente Uno", 50), padded("Juan Perez", 40)}},
                {10, {number("124"), text("8/3/2007")}}})},
    {"TripsBeginInRow9", ExcelViajesUnidad,
     [](Session& t) {
         // V-2 has a zero end date, giving "0/0/0", and a blank driver, leaving column D
         // unwritten; "320.50" is written as 320.5.
         vehicle(t, "U1", "Truck");
         driver(t, "D1", "Juan Perez");
         trip(t, {"V-1", "U1", day(1, 3, 2007), day(3, 3, 2007), "D1", "Monterrey", "Saltillo", "85", "1500",
                  "320.50"});
         trip(t, {"V-2", "U1", day(1, 1, 1990), 0, "", "Saltillo", "Monterrey", "85", "0", "0"});
     },
     "U1", "U1", 6,
     sheetRows({{8, {padded("Truck", 40)}},
                {9,
                 {padded("V-1", 10), text("1/3/2007"), text("3/3/2007"), padded("Juan Perez", 40),
                  padded("Monterrey", 30), padded("Saltillo", 30), number("85"), number("1500"), number("320.5")}},
                {10,
                 {padded("V-2", 10), text("1/1/1990"), text("0/0/0"), none, padded("Saltillo", 30),
                  padded("Monterrey", 30), number("85"), number("0"), number("0")}}})},
};

INSTANTIATE_TEST_SUITE_P(Exports, ExportRows, ::testing::ValuesIn(rowsCases),
                         [](const ::testing::TestParamInfo<RowsCase>& info) {
                             // Each case's name becomes the test name suffix, so names must be
                             // unique and valid gtest identifiers.
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace karvento::queries
