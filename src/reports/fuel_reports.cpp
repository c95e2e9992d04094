/*
 * Declares five fuel-load reports over the CARGAS table and runs each one. loadReport sets the
 * shared view: joins to vehicles and stations, optionally fuel types, and the date-range filter.
 * frame builds the page areas, the page header's headings and the detail band from a column list.
 * rangeHead, groupLoads and grandTotal add the heading, the group bands and the totals.
 * Orientation must be set before frame and rangeHead, since both take the page width from it.
 */
#include "reports/fuel_reports.h"

#include "reports/engine/range_header.h"
#include "reports/engine/report_procedure.h"

namespace karvento::reports {

namespace {

// These are the page widths frame and rangeHead use for each orientation, and the height given to
// every column cell, title and range value.
constexpr int PortraitWidth = 7750;
constexpr int LandscapeWidth = 10500;
constexpr int ValueHeight = 177;

// A report that swaps in one of these filters also sets view.boundNames to the globals the new
// filter reads.
constexpr const char* DatesFilter = "car:fecha >=glo:fecha1 and car:fecha <= glo:fecha2";
constexpr const char* DatesAndVehiclesFilter = "car:fecha >= glo:fecha1 and car:fecha <= glo:fecha2 and "
                                               "car:unidad >= glo:clave1 and car:unidad <= glo:clave2";

// A column of a load report: its heading stands over its field, aligned as the field is (dates and
// numbers to the right).
struct Column {
    const char* heading;
    const char* field;
    const char* picture;
    // x and width place both the heading and the field, so the two line up.
    int x;
    int width;
};

// Only 'n' or 'd' as the picture's second character aligns right, so '@s40' is left-aligned and
// '@d6' right-aligned.
Align alignOf(const Column& column) {
    const char kind = column.picture[1];
    return kind == 'n' || kind == 'd' ? Align::Right : Align::Left;
}

Rect at(const Column& column, int y) {
    return {.x = column.x, .y = y, .width = column.width, .height = ValueHeight};
}

// The report over the loads, with the names of their vehicle and station (and fuel type) joined.
ReportDeclaration loadReport(const char* procedure, const char* key, const char* progressField,
                             bool fuelTypes) {
    // The key orders the loads and so decides where group breaks fall. The date-only filter and
    // bound names set here are replaced by the reports that also filter on codes.
    ReportDeclaration report;
    report.view.table = "CARGAS";
    report.view.key = key;
    report.view.joins = {{"UNIDADES", "UNI:KEYCLAVE", "CAR:UNIDAD"},
                         {"ESTACIONES", "EST:KEYCLAVE", "CAR:ESTACION"}};
    // The TIPGAS join is added only when fuelTypes is true.
    if (fuelTypes) report.view.joins.push_back({"TIPGAS", "TIP:KEYDESCRIPCION", "CAR:TIPOGASOLINA"});
    report.view.filter = DatesFilter;
    report.view.boundNames = {"glo:fecha1", "glo:fecha2"};
    report.view.progressField = progressField;
    report.layout.procedureName = procedure;
    return report;
}

int widthOf(const ReportLayout& layout) {
    return layout.orientation == Orientation::Landscape ? LandscapeWidth : PortraitWidth;
}

// The page areas, the page header as given with the column headings at its foot, and the detail band
// holding the columns' fields.
void frame(ReportLayout& layout, Band header, const std::vector<Column>& columns) {
    // The detail area runs from under the header down to the orientation's bottom. With
    // rangeHead's 833-high portrait header, the headings sit at y 625 and the detail area starts
    // at 1073 with height 9000 - 240 - 833 = 7927.
    const int bottom = layout.orientation == Orientation::Landscape ? 8260 : 9000;
    const int headingsY = header.height - 208;
    layout.headerArea = {.x = 240, .y = 240, .width = widthOf(layout), .height = header.height};
    layout.detailArea = {
        .x = 240, .y = 240 + header.height, .width = widthOf(layout), .height = bottom - 240 - header.height};
    layout.pageHeader = std::move(header);
    layout.detail = {"DETAIL", 188, {}};
    for (const Column& column : columns) {
        layout.pageHeader.controls.push_back(label(column.heading, at(column, headingsY), alignOf(column)));
        layout.detail.controls.push_back(field(column.field, column.picture, at(column, 0), alignOf(column)));
    }
}

// A 4969-wide box centred across the page, at x 1390 on portrait and 2765 on landscape.
Rect company(int width) {
    return {.x = (width - 4969) / 2, .y = 21, .width = 4969, .height = 156};
}

Control title(const char* text, int width) {
    return label(text, {.x = 0, .y = 208, .width = width, .height = ValueHeight}, Align::Center);
}

// The company, the title and "start - end" centred across the page.
Band rangeHead(const ReportLayout& layout, const char* text) {
    // With portrait's middle at 3875, the start box spans 3235 to 3850, the dash's box is centred
    // on 3875, and the end box starts at 3955.
    const int width = widthOf(layout);
    const int middle = width / 2;
    return rangeHeader({.height = 833,
                        .company = company(width),
                        .title = title(text, width),
                        .from = {.x = middle - 640, .y = 417, .width = 615, .height = ValueHeight},
                        .dash = {.x = middle - 52, .y = 417, .width = 104, .height = ValueHeight},
                        .to = {.x = middle + 80, .y = 417, .width = 615, .height = ValueHeight}});
}

Control caption(const char* text, int x, int y) {
    return label(text, {.x = x, .y = y});
}

Control sumOf(const Column& column, const char* picture, int y) {
    return sum(column.field, picture, at(column, y));
}

Band grandTotal(std::vector<Control> controls) {
    return {"", 250, std::move(controls)};
}

// The loads grouped on a code: the header names the group ("Station:" and the station's name), the
// footer sums the amounts under "Total", and the grand-total band sums them all with "Total:".
struct LoadGroup {
    const char* field;
    const char* caption;
    // Only this rect's width is kept; groupLoads sets its x to 833 and its y to 52.
    Control name;
    const char* footer;
    int captionsX; // where the footer's and the grand total's captions start
    const char* sumPicture;
    int grandTotalY;
};

// Replaces layout.groups with a single group. Its 281-high header has the caption at x 104 and the
// name at 833, both on y 52. Its 260-high footer puts the caption and the sum on y 42. The footer
// and grand-total sums both take the total column's place, so they stand under its heading.
void groupLoads(ReportLayout& layout, const Column& total, LoadGroup group) {
    group.name.rect = {.x = 833, .y = 52, .width = group.name.rect.width, .height = ValueHeight};
    layout.groups = {
        {group.field,
         {"", 281, {caption(group.caption, 104, 52), std::move(group.name)}},
         {"", 260, {caption(group.footer, group.captionsX, 42), sumOf(total, group.sumPicture, 42)}}}};
    layout.grandTotal = grandTotal({caption("Total:", group.captionsX, group.grandTotalY),
                                    sumOf(total, group.sumPicture, group.grandTotalY)});
}

} // namespace

// Ordered by the station key and limited by station codes as well as dates, so its filter and four
// bound names replace loadReport's date-only ones.
ReportDeclaration ReporteCargasEstacionDeclaration() {
    ReportDeclaration report = loadReport("ReporteCargasEstacion", "CAR:KEYESTACION", "CAR:ESTACION", true);
    report.view.filter =
        "car:fecha >=glo:fecha1 and car:fecha <= glo:fecha2 AND car:estacion >= glo:clave1 and "
        "car:estacion <= glo:clave2";
    report.view.boundNames = {"glo:fecha1", "glo:fecha2", "glo:clave1", "glo:clave2"};
    ReportLayout& layout = report.layout;
    layout.title = "Fuel fill report";
    // The total column is named once so the detail field, the heading, the footer sum and the
    // grand-total sum all share x 6700 and width 750.
    const Column total{"Total", "CAR:IMPORTE", "@n11.2", 6700, 750};
    frame(layout, rangeHead(layout, "Fuel fill by station report"),
          {{"Date", "CAR:FECHA", "@d6", 0, 615},
           {"Vehicle", "UNI:DESCRIPCION", "@s40", 698, 2500},
           {"MPG", "CAR:RENDIMIENTO", "@n12.2", 3250, 700},
           {"Fuel type", "TIP:DESCRIPCION", "@s20", 4050, 1300},
           {"Gallons", "CAR:LITROS", "@n7.2", 5400, 550},
           {"Price", "CAR:PRECIO_UNITARIO", "@n10.2", 6000, 650},
           total});
    // The sums use '@n-11.2', which by numberText's reading shows a minus on a negative total; the
    // column's '@n11.2' does not.
    groupLoads(layout, total,
               {.field = "CAR:ESTACION",
                .caption = "Station:",
                .name = field("EST:NOMBRE", "@s40", {.width = 2917}),
                .footer = "Station total:",
                .captionsX = 5400,
                .sumPicture = "@n-11.2",
                .grandTotalY = 52});
    return report;
}

// Has no groups, only a grand total, in date order. Landscape is set before frame and rangeHead,
// so both use the 10500 width and frame uses the 8260 bottom.
ReportDeclaration ReporteCargasFechaDeclaration() {
    ReportDeclaration report = loadReport("ReporteCargasFecha", "CAR:KEYFECHA", "CAR:FECHA", true);
    ReportLayout& layout = report.layout;
    layout.title = "Cargas Report";
    layout.orientation = Orientation::Landscape;
    const Column total{"Total", "CAR:IMPORTE", "@n11.2", 9250, 750};
    frame(layout, rangeHead(layout, "Fuel fill report"),
          {{"Date", "CAR:FECHA", "@d6", 0, 615},
           {"Vehicle", "UNI:DESCRIPCION", "@s40", 698, 2500},
           {"Station", "EST:NOMBRE", "@s40", 3250, 2500},
           {"MPG", "CAR:RENDIMIENTO", "@n12.2", 5800, 700},
           {"Fuel type", "TIP:DESCRIPCION", "@s20", 6650, 1300},
           {"Gallons", "CAR:LITROS", "@n7.2", 8000, 550},
           {"Price", "CAR:PRECIO_UNITARIO", "@n7.2", 8600, 550},
           total});
    // The caption starts under the Gallons column at 8000, and the sum sits under Total at 9250.
    layout.grandTotal = grandTotal({caption("Total:", 8000, 52), sumOf(total, "@n11.2", 52)});
    return report;
}

ReportDeclaration ReporteCargasFecha1Declaration() {
    // Grouped by the fuel option, not the fuel type; a load without one is not in the option's key.
    ReportDeclaration report =
        loadReport("ReporteCargasFecha1", "CAR:KEYCOMBUSTIBLE", "CAR:COMBUSTIBLE", true);
    ReportLayout& layout = report.layout;
    layout.title = "Fuel fill report";
    // The grand total is placed at y 42, the same y as the footers, with both captions at the
    // Gallons column's x of 5950.
    const Column total{"Total", "CAR:IMPORTE", "@n11.2", 7000, 750};
    frame(layout, rangeHead(layout, "Fuel fill by fuel type"),
          {{"Date", "CAR:FECHA", "@d6", 0, 615},
           {"Vehicle", "UNI:DESCRIPCION", "@s40", 698, 2250},
           {"Station", "EST:NOMBRE", "@s40", 3000, 2250},
           {"MPG", "CAR:RENDIMIENTO", "@n12.2", 5250, 650},
           {"Gallons", "CAR:LITROS", "@n7.2", 5950, 500},
           {"Price", "CAR:PRECIO_UNITARIO", "@n7.2", 6450, 500},
           total});
    // The grand total stands where the groups' totals do.
    groupLoads(layout, total,
               {.field = "CAR:COMBUSTIBLE",
                .caption = "Fuel:",
                .name = field("CAR:COMBUSTIBLE", "@s10", {.width = 800}),
                .footer = "Total:",
                .captionsX = 5950,
                .sumPicture = "@n11.2",
                .grandTotalY = 42});
    return report;
}

// Filtered on vehicle codes as well as dates. The vehicle moves from the columns to the group
// header, so Station takes its place at 698.
ReportDeclaration ReporteCargasUnidadDeclaration() {
    ReportDeclaration report = loadReport("ReporteCargasUnidad", "CAR:KEYUNIDAD", "CAR:UNIDAD", true);
    report.view.filter = DatesAndVehiclesFilter;
    report.view.boundNames = {"glo:fecha1", "glo:fecha2", "glo:clave1", "glo:Clave2"};
    ReportLayout& layout = report.layout;
    layout.title = "Fuel fill report";
    const Column total{"Total", "CAR:IMPORTE", "@n11.2", 6700, 750};
    frame(layout, rangeHead(layout, "Fuel fill by vehicle"),
          {{"Date", "CAR:FECHA", "@d6", 0, 615},
           {"Station", "EST:NOMBRE", "@s40", 698, 2500},
           {"MPG", "CAR:RENDIMIENTO", "@n12.2", 3250, 700},
           {"Fuel type", "TIP:DESCRIPCION", "@s20", 4050, 1300},
           {"Gallons", "CAR:LITROS", "@n7.2", 5400, 550},
           {"Price", "CAR:PRECIO_UNITARIO", "@n7.2", 6000, 550},
           total});
    groupLoads(layout, total,
               {.field = "CAR:UNIDAD",
                .caption = "Vehicle:",
                .name = field("UNI:DESCRIPCION", "@s40", {.width = 2917}),
                .footer = "Total by vehicle:",
                .captionsX = 5400,
                .sumPicture = "@n11.2",
                .grandTotalY = 52});
    return report;
}

ReportDeclaration ReporteRendimientosDeclaration() {
    // By date within each vehicle. The performance report names no fuel type.
    ReportDeclaration report = loadReport("ReporteRendimientos", "CAR:KEYUNIDAD", "CAR:UNIDAD", false);
    report.view.appendedOrder = {"CAR:FECHA"};
    report.view.filter = DatesAndVehiclesFilter;
    report.view.boundNames = {"glo:fecha1", "glo:fecha2", "glo:clave1", "glo:clave2"};
    ReportLayout& layout = report.layout;
    layout.pdf.programName = layout.pdf.subject = "RendimientosReporte";
    layout.progress = {.ownFont = false, .cancelIcon = false};
    // With middle at 3875, the 'Start:' and 'End:' labels begin at 3375 and their dates at 3775,
    // on y 417 and 604. The 1020-high head puts the column headings at 812.
    const int middle = PortraitWidth / 2;
    const Column gallons{"Gallons", "CAR:LITROS", "@n8.2", 3800, 600};
    const Column total{"Total", "CAR:IMPORTE", "@n-11.2", 5150, 750};
    // The range on two lines of its own, the headings under them.
    Band head{"",
              1020,
              {field("GLO:EMPRESA", "@s60", company(PortraitWidth), Align::Center),
               title("MPG report", PortraitWidth), label("Start:", {.x = middle - 500, .y = 417}),
               field("GLO:FECHA1", "@d6", {.x = middle - 100, .y = 417, .width = 615, .height = ValueHeight},
                     Align::Right),
               label("End:", {.x = middle - 500, .y = 604}),
               field("GLO:FECHA2", "@d6", {.x = middle - 100, .y = 604, .width = 615, .height = ValueHeight},
                     Align::Right)}};
    // Mileage uses '@n010': the leading zero gives width 10 with zero fill and no commas.
    frame(layout, std::move(head),
          {{"Date", "CAR:FECHA", "@d6", 0, 615},
           {"Station", "EST:NOMBRE", "@s40", 698, 2300},
           {"Fuel", "CAR:COMBUSTIBLE", "@s10", 3050, 700},
           gallons,
           {"Price", "CAR:PRECIO_UNITARIO", "@n10.2", 4450, 650},
           total,
           {"Mileage", "CAR:KILOMETRAJE_ACTUAL", "@n010", 5950, 750},
           {"MPG", "CAR:RENDIMIENTO", "@n8.2", 6750, 600}});
    // Built here rather than through groupLoads because the footer sums two columns and the header
    // shows the vehicle's description and model with no caption.
    layout.groups = {
        {"CAR:UNIDAD",
         {"",
          281,
          {field("UNI:DESCRIPCION", "@s40", {.x = 104, .y = 52, .width = 2604, .height = ValueHeight}),
           field("UNI:MODELO", "@s4", {.x = 2760, .y = 52, .width = 400, .height = ValueHeight})}},
         {"",
          260,
          {caption("Totales:", 3050, 42), sumOf(gallons, "@n10.2", 42), sumOf(total, "@n-11.2", 42)}}}};
    layout.grandTotal =
        grandTotal({caption("Total:", 3050, 52), sumOf(gallons, "@n10.2", 52), sumOf(total, "@n-11.2", 52)});
    return report;
}

// Each of these builds its declaration anew and hands it to runReport.
void ReporteCargasEstacion() {
    runReport(ReporteCargasEstacionDeclaration());
}

void ReporteCargasFecha() {
    runReport(ReporteCargasFechaDeclaration());
}

void ReporteCargasFecha1() {
    runReport(ReporteCargasFecha1Declaration());
}

void ReporteCargasUnidad() {
    runReport(ReporteCargasUnidadDeclaration());
}

void ReporteRendimientos() {
    runReport(ReporteRendimientosDeclaration());
}

} // namespace karvento::reports
