/*
 * Builds and runs three repair reports: the part lines of repairs by vehicle and category, the
 * repairs by workshop, and the repairs by vehicle. All three start from repairReport, which sets
 * the table, key, range filter, bound globals, progress field and procedure name. The part-line
 * report fills in its joins, two nested groups and layout directly. The workshop and vehicle
 * reports each describe themselves in a RepairLines value. repairLines turns that into one group
 * with a totals footer, a detail line ending in the three amounts, and a grand total. Each run
 * function builds its declaration afresh and hands it to runReport.
 */
#include "reports/repair_reports.h"

#include "reports/engine/range_header.h"
#include "reports/engine/report_procedure.h"

namespace karvento::reports {

namespace {

// Height of every box that box() makes, so all fields and sums on a line share one height.
constexpr int ValueHeight = 177;
// The four globals named in every filter text here; each report binds the same list, even the ones
// that use all four.
const std::vector<std::string> BoundNames{"glo:clave1", "glo:clave2", "glo:fecha1", "glo:fecha2"};

// A value box of fixed height ValueHeight: box(3208, 417, 615) is 615 wide and 177 tall, with its
// corner at (3208, 417).
Rect box(int x, int y, int width) {
    return {.x = x, .y = y, .width = width, .height = ValueHeight};
}

// Where a text starts when it runs as wide as it needs.
Rect point(int x, int y) {
    return {.x = x, .y = y};
}

// The headings of a repair report, each where its text starts, on the line at height y.
std::vector<Control> headings(int y, const std::vector<std::pair<const char*, int>>& texts) {
    std::vector<Control> controls;
    for (const auto& [text, x] : texts)
        controls.push_back(label(text, point(x, y)));
    return controls;
}

// The company name across the header at height y, 4969 wide.
Rect company(int y) {
    return {.x = 1396, .y = y, .width = 4969, .height = 156};
}

// The dash of the range, 104 by 208.
Rect dash(int x, int y) {
    return {.x = x, .y = y, .width = 104, .height = 208};
}

// Sets only what the three reports share; the caller still adds the appended order, the joins and
// all of the layout. The filter text may refer only to the names in BoundNames.
ReportDeclaration repairReport(const char* procedure, const char* table, const char* key,
                               const char* progressField, const char* filter) {
    ReportDeclaration report;
    report.view.table = table;
    report.view.key = key;
    report.view.filter = filter;
    report.view.boundNames = BoundNames;
    report.view.progressField = progressField;
    report.layout.procedureName = procedure;
    return report;
}

// The subtotal, taxes and total of the repairs, each at its place on the line at height y.
std::vector<Control> amounts(const char* picture, const int (&xs)[3], int y, bool sums) {
    // With sums set, each amount is a sum control, for a footer or the grand total; otherwise it
    // is a right-aligned field for the detail line. fields[i] goes at xs[i], so xs is subtotal,
    // taxes, total, each 677 wide.
    std::vector<Control> controls;
    const char* fields[] = {"REP:SUB_TOTAL", "REP:IVA", "REP:TOTAL"};
    for (int i = 0; i < 3; ++i)
        controls.push_back(sums ? sum(fields[i], picture, box(xs[i], y, 677))
                                : field(fields[i], picture, box(xs[i], y, 677), Align::Right));
    return controls;
}

// "Total:" and the three sums of the repairs in a footer or the grand-total band.
Band totals(int height, int labelX, const int (&xs)[3], int y) {
    // "Total:" at labelX, then the three sums with picture @n11.2, all on the line at height y.
    Band band{"", height, {label("Total:", point(labelX, y))}};
    for (Control& control : amounts("@n11.2", xs, y, true))
        band.controls.push_back(std::move(control));
    return band;
}

// The repairs by workshop and by vehicle: a line per repair, by date within a group on a code, its
// subtotal, taxes and total summed in each group's footer and once more at the end.
struct RepairLines {
    const char* procedure;
    const char* pdfName;
    const char* key;
    const char* code; // grouped on, and the progress field
    const char* filter;
    std::vector<ReportJoin> joins;
    // Its height is always overwritten with 917 by repairLines, so callers leave it out.
    RangeHeader header;
    std::vector<Control> groupHeader;
    std::vector<Control> line;
    // The x of the subtotal, taxes and total. The detail line, the group footer and the grand
    // total all use them, so the sums line up under the values they add.
    int amountsX[3];
    // Where "Total:" starts in the group footer and in the grand total.
    int totalX;
};

// Takes RepairLines by value so that its joins, header and control lists can be moved into the
// declaration. The records come in key order, then by REP:FECHA.
ReportDeclaration repairLines(RepairLines lines) {
    ReportDeclaration report =
        repairReport(lines.procedure, "REPARACIONES", lines.key, lines.code, lines.filter);
    report.view.appendedOrder = {"REP:FECHA"};
    report.view.joins = std::move(lines.joins);
    ReportLayout& layout = report.layout;
    // The PDF's program name and subject are both pdfName.
    layout.pdf.programName = layout.pdf.subject = lines.pdfName;
    layout.detailArea = {.x = 240, .y = 1156, .width = 7750, .height = 7844};
    layout.headerArea = {.x = 240, .y = 240, .width = 7750, .height = 917};
    // Kept equal to headerArea's height of 917.
    lines.header.height = 917;
    layout.pageHeader = rangeHeader(std::move(lines.header));
    layout.groups = {
        {lines.code, {"", 302, std::move(lines.groupHeader)}, totals(302, lines.totalX, lines.amountsX, 52)}};
    layout.detail = {"DETAIL", 188, std::move(lines.line)};
    // The caller's fields come first, then the three amounts at y 0 in the columns of the sums.
    for (Control& control : amounts("@n11.2", lines.amountsX, 0, false))
        layout.detail.controls.push_back(std::move(control));
    // Sums over every printed line, 250 high, with its line at y 31.
    layout.grandTotal = totals(250, lines.totalX, lines.amountsX, 31);
    return report;
}

} // namespace

// Reads part lines from PIEZAS in PIE:KEYUNIDAD order. Both the vehicle code and the part line's
// own date are filtered on the ranges.
ReportDeclaration ReporteReparacionCatDeclaration() {
    ReportDeclaration report =
        repairReport("ReporteReparacionCat", "PIEZAS", "PIE:KEYUNIDAD", "PIE:UNIDAD",
                     "pie:unidad >= glo:clave1 and pie:unidad <= glo:clave2 and pie:fecha >= glo:fecha1 and "
                     "pie:fecha <= glo:fecha2");
    // By vehicle and, within a vehicle, by category. The line's own date selects it; the repair's prints.
    report.view.appendedOrder = {"PIE:CATEGORIA"};
    // Each join names a table, its key and the PIEZAS field looked up in it. They supply the
    // category and vehicle names, the repair's date and the part's description.
    report.view.joins = {{"CATEGORIAREFACCION", "CAT:KEYCLAVE", "PIE:CATEGORIA"},
                         {"UNIDADES", "UNI:KEYCLAVE", "PIE:UNIDAD"},
                         {"REPARACIONES", "REP:KEYFOLIO", "PIE:FOLIO"},
                         {"REFACCIONES", "REF:KEYCLAVE", "PIE:PIEZA"}};
    ReportLayout& layout = report.layout;
    // Starts where the 833-high header area ends (240 + 833 = 1073) and runs down to 9000.
    layout.detailArea = {.x = 240, .y = 1073, .width = 7750, .height = 7927};
    layout.headerArea = {.x = 240, .y = 240, .width = 7750, .height = 833};
    layout.pageHeader = rangeHeader(
        {.height = 833,
         .company = company(21),
         .title = label("Repairs by category", point(3365, 208)),
         .from = box(3208, 417, 615),
         .dash = dash(3823, 417),
         .to = box(3938, 417, 615),
         .headings = headings(
             656, {{"Date", 417}, {"Description", 833}, {"Qty", 5708}, {"Price", 6583}, {"Total", 7344}})});
    // A new vehicle opens its category group anew, so the category's sum starts again.
    GroupBreak vehicle{
        "PIE:UNIDAD",
        {"", 281, {label("Vehicle:", point(104, 63)), field("UNI:DESCRIPCION", "@s40", box(833, 63, 2917))}},
        {"", 313, {label("Total:", point(6646, 63)), sum("PIE:IMPORTE", "@n10.2", box(6969, 63, 615))}}};
    GroupBreak category{
        "PIE:CATEGORIA",
        {"", 323, {label("Category:", point(104, 83)), field("CAT:CONCEPTO", "@s40", box(833, 83, 2708))}},
        {"", 260, {label("Total", point(6646, 42)), sum("PIE:IMPORTE", "@n10.2", box(6969, 42, 615))}}};
    // Vehicle comes first, so it is the outer group and category breaks nest inside it.
    layout.groups = {vehicle, category};
    layout.detail = {"DETAIL",
                     167,
                     {field("REP:FECHA", "@d6", box(31, 0, 615), Align::Right),
                      field("REF:DESCRIPCION", "@s40", box(833, 0, 2604)),
                      field("PIE:CANTIDAD", "@n10.2", box(5271, 0, 615), Align::Right),
                      field("PIE:PRECIO", "@n10.2", box(6219, 0, 615), Align::Right),
                      field("PIE:IMPORTE", "@n10.2", box(6969, 0, 615), Align::Right)}};
    // Sums PIE:IMPORTE over all printed lines, in a wider picture and box (6906, 677 wide) than
    // the group sums (6969, 615 wide).
    layout.grandTotal =
        Band{"", 250, {label("Total:", point(6646, 52)), sum("PIE:IMPORTE", "@n11.2", box(6906, 52, 677))}};
    return report;
}

// Groups repairs on REP:TALLER in REP:KEYTALLER order. TALLERES gives the workshop name for the
// group header, and UNIDADES gives each line's vehicle description.
ReportDeclaration ReporteReparacionTallerDeclaration() {
    return repairLines(
        {.procedure = "ReporteReparacionTaller",
         .pdfName = "ReportReparacionTal",
         .key = "REP:KEYTALLER",
         .code = "REP:TALLER",
         .filter = "rep:taller >=glo:clave1 and rep:taller <= glo:clave2 and rep:fecha >= "
                   "glo:fecha1 and rep:fecha <= glo:fecha2",
         .joins = {{"TALLERES", "TAL:KEYCLAVE", "REP:TALLER"}, {"UNIDADES", "UNI:KEYCLAVE", "REP:UNIDAD"}},
         .header = {.company = company(0),
                    .title = label("Repairs by workshop", point(3333, 156)),
                    .from = box(3156, 323, 615),
                    .dash = dash(3854, 344),
                    .to = box(3979, 323, 615),
                    .headings = headings(708, {{"Date", 417},
                                               {"Description", 719},
                                               {"Vehicle", 3333},
                                               {"Price", 6052},
                                               {"Taxes", 6729},
                                               {"Total", 7479}})},
         .groupHeader = {field("TAL:NOMBRE", "@s40", {.x = 83, .y = 104, .width = 2813, .height = 208})},
         .line = {field("REP:FECHA", "@d6", box(31, 0, 615), Align::Right),
                  field("REP:DESCRIPCION", "@s40", box(719, 0, 2604)),
                  field("UNI:DESCRIPCION", "@s40", box(3333, 0, 2188))},
         .amountsX = {5625, 6365, 7042},
         .totalX = 5302});
}

ReportDeclaration ReporteReparacionUnidadDeclaration() {
    // No workshop is joined: the workshop prints as its code.
    return repairLines({.procedure = "ReporteReparacionUnidad",
                        .pdfName = "ReportReparacionUni",
                        .key = "REP:KEYUNIDAD",
                        .code = "REP:UNIDAD",
                        .filter = "rep:unidad >=glo:clave1 and rep:unidad <= glo:clave2 and rep:fecha >= "
                                  "glo:fecha1 and rep:fecha <= glo:fecha2",
                        .joins = {{"UNIDADES", "UNI:KEYCLAVE", "REP:UNIDAD"}},
                        .header = {.company = company(31),
                                   .title = label("Repairs by vehicle report", point(3250, 177)),
                                   .from = box(3167, 344, 615),
                                   .dash = dash(3854, 344),
                                   .to = box(3979, 344, 615),
                                   .headings = headings(708, {{"Date", 510},
                                                              {"Description", 938},
                                                              {"Workshop", 4479},
                                                              {"Price", 5917},
                                                              {"Taxes", 6656},
                                                              {"Total", 7479}})},
                        .groupHeader = {field("UNI:DESCRIPCION", "@s40", box(208, 83, 2813)),
                                        field("UNI:MODELO", "@s4", box(3021, 83, 400))},
                        .line = {field("REP:FECHA", "@d6", box(125, 0, 615), Align::Right),
                                 field("REP:DESCRIPCION", "@s40", box(938, 0, 2604)),
                                 field("REP:TALLER", "@s10", box(4313, 0, 677))},
                        .amountsX = {5490, 6292, 7042},
                        .totalX = 5167});
}

// Each of the three run functions builds a new declaration on every call.
void ReporteReparacionCat() {
    runReport(ReporteReparacionCatDeclaration());
}

void ReporteReparacionTaller() {
    runReport(ReporteReparacionTallerDeclaration());
}

void ReporteReparacionUnidad() {
    runReport(ReporteReparacionUnidadDeclaration());
}

} // namespace karvento::reports
