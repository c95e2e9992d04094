/*
 * Declares five trip reports over the VIAJES table, one description each. tripReport turns a
 * TripReport into a ReportDeclaration: the view's key, joins, filter and bound names, and a layout
 * whose page head, detail line, optional group and grand total are built from the columns. Each
 * column adds a heading to the page head and a field to the detail line at the same x and width.
 * The last two columns are summed by the group footer and by the grand total through amounts. Each
 * public Reporte… function runs its declaration with runReport.
 */
#include "reports/trip_reports.h"

#include "reports/engine/report_procedure.h"

#include <optional>

namespace karvento::reports {

namespace {

// A trip is in range when its start date lies between the two bound dates, both ends included; its
// end date plays no part.
constexpr const char* kDateFilter = "via:inicio>=glo:fecha1 and via:inicio<= glo:fecha2";

// One column of a trip line: its heading at the head of the page and the field it shows.
struct TripColumn {
    const char* heading;
    const char* field;
    const char* picture;
    // x and width place both the heading in the page head and the field in the detail line, so the
    // two stay aligned.
    int x;
    int width;
    // Applied to the heading and to the detail field alike.
    Align align = Align::Left;
};

// The group of a trip report: the field it breaks on, its header's caption and what it shows, and its
// footer's caption before the subtotals.
struct TripGroup {
    const char* field;
    int headerHeight;
    const char* caption;
    int captionX;
    // A field printed in the group header after the caption, such as the vehicle's description or
    // the city itself.
    const char* shows;
    const char* showsPicture;
    int showsX;
    int showsWidth;
    int footerHeight;
    const char* footerCaption;
    int footerCaptionX;
};

// Everything that sets one trip report apart; tripReport turns it into a declaration.
struct TripReport {
    const char* procedure;
    const char* title;
    // The VIAJES key the view reads in. Each group report names the key of its group field
    // (VIA:KEYCHOFER for VIA:CHOFER), so the trips of one code come in together.
    const char* key;
    const char* progressField;
    std::vector<ReportJoin> joins;
    // The view's filter expression; every global name it reads appears in boundNames.
    std::string filter;
    std::vector<std::string> boundNames;
    std::vector<TripColumn> columns; // the last two, the sales and the expenses, are summed
    std::optional<TripGroup> group;
    const char* grandTotalCaption;
};

// The trip's sales and expenses as a band sums them, under their columns.
std::vector<Control> amounts(const TripReport& r, const char* caption, int captionX) {
    std::vector<Control> controls{label(caption, {.x = captionX, .y = 31})};
    // Runs from the next-to-last column to the end: the sales and the expenses, each summed under
    // its own column with its own picture, on row 31 beside the caption.
    for (std::size_t i = r.columns.size() - 2; i < r.columns.size(); ++i) {
        const TripColumn& c = r.columns[i];
        controls.push_back(sum(c.field, c.picture, {.x = c.x, .y = 31, .width = c.width, .height = 167}));
    }
    return controls;
}

ReportDeclaration tripReport(const TripReport& r) {
    ReportDeclaration report;
    report.view.table = "VIAJES";
    report.view.key = r.key;
    report.view.joins = r.joins;
    report.view.filter = r.filter;
    report.view.boundNames = r.boundNames;
    report.view.progressField = r.progressField;

    ReportLayout& layout = report.layout;
    layout.procedureName = r.procedure;
    // The detail area starts at 1146, right under the header area (240 + 906), and is about as
    // wide.
    layout.detailArea = {.x = 250, .y = 1146, .width = 7740, .height = 7802};
    layout.headerArea = {.x = 240, .y = 240, .width = 7750, .height = 906};
    // A fixed page head 906 high: the company centred at the top, the title at 240 and the date
    // range at 458; the loop below adds the column headings at 698.
    layout.pageHeader = {
        "",
        906,
        {field("GLO:EMPRESA", "@s60", {.x = 1396, .y = 21, .width = 4969, .height = 167}, Align::Center),
         label(r.title, {.x = 0, .y = 240, .width = 7750, .height = 167}, Align::Center),
         field("GLO:FECHA1", "@d6", {.x = 3188, .y = 458, .width = 615, .height = 167}, Align::Right),
         label("-", {.x = 3854, .y = 458}),
         field("GLO:FECHA2", "@d6", {.x = 3948, .y = 458, .width = 615, .height = 167})}};
    // Each trip prints one line, 198 high, whose fields the loop adds.
    layout.detail = {"DETAIL", 198, {}};
    for (const TripColumn& c : r.columns) {
        layout.pageHeader.controls.push_back(
            label(c.heading, {.x = c.x, .y = 698, .width = c.width, .height = 167}, c.align));
        layout.detail.controls.push_back(
            field(c.field, c.picture, {.x = c.x, .y = 10, .width = c.width, .height = 167}, c.align));
    }
    // Only the reports by vehicle, driver and city have a group, and each has just one. Its header
    // shows the caption and the shown field, and its footer shows the subtotals from amounts.
    if (r.group) {
        const TripGroup& g = *r.group;
        layout.groups = {{g.field,
                          {"",
                           g.headerHeight,
                           {label(g.caption, {.x = g.captionX, .y = 31}),
                            field(g.shows, g.showsPicture,
                                  {.x = g.showsX, .y = 31, .width = g.showsWidth, .height = 167})}},
                          {"", g.footerHeight, amounts(r, g.footerCaption, g.footerCaptionX)}}};
    }
    // Printed once after the last trip: it closes the last group first.
    layout.grandTotal = Band{"", 250, amounts(r, r.grandTotalCaption, 5521)};
    return report;
}

// The columns of the trips by date, vehicle and driver, headed as the report heads them.
std::vector<TripColumn> tripColumns(const char* start, const char* end, const char* sales,
                                    const char* expenses) {
    // Sales and expenses come last, as amounts requires. The caller picks their headings and those
    // of the two dates, and the vehicle report passes English ones.
    return {{"Referencia", "VIA:REFERENCIA", "@s10", 73, 677},
            {start, "VIA:INICIO", "@d6", 802, 615, Align::Right},
            {end, "VIA:FIN", "@d6", 1469, 615, Align::Right},
            {"Origen", "VIA:ORIGEN", "@s30", 2135, 1875},
            {"Destino", "VIA:DESTRINO", "@s30", 4063, 1875},
            {sales, "VIA:TOTALENTREGAS", "@n-14.2", 5990, 813, Align::Right},
            {expenses, "VIA:TOTALGASTOS", "@n-14.2", 6875, 813, Align::Right}};
}

// The columns of the trips by city: the driver and the trip's other city in place of origin and
// destination.
std::vector<TripColumn> cityColumns(const char* otherHeading, const char* otherCity, const char* amount) {
    // The two amounts stay last here as well. The caller chooses the other city's heading and
    // field, and the picture that both amounts share.
    return {{"Referencia", "VIA:REFERENCIA", "@s10", 73, 677},
            {"Inicio", "VIA:INICIO", "@d6", 781, 615, Align::Right},
            {"Fin", "VIA:FIN", "@d6", 1438, 615, Align::Right},
            {"Chofer", "CHO:NOMBRE", "@s40", 2125, 1875},
            {otherHeading, otherCity, "@s30", 4104, 1875},
            {"Total entrega", "VIA:TOTALENTREGAS", amount, 6021, 813, Align::Right},
            {"Total gastos", "VIA:TOTALGASTOS", amount, 6854, 813, Align::Right}};
}

std::string codeAndDateFilter(const char* code) {
    // With code "unidad" the result is "via:unidad >= glo:clave1 and via:unidad <= glo:clave2 and
    // via:inicio>=glo:fecha1 and via:inicio<= glo:fecha2".
    const std::string field = std::string("via:") + code;
    return field + " >= glo:clave1 and " + field + " <= glo:clave2 and " + kDateFilter;
}

// The globals the two filters read: kDateAndCodeNames goes with codeAndDateFilter, and kDateNames
// goes with kDateFilter alone.
const std::vector<std::string> kDateNames{"glo:fecha1", "glo:fecha2"};
const std::vector<std::string> kDateAndCodeNames{"glo:fecha1", "glo:fecha2", "glo:clave1", "glo:clave2"};
// Joins each trip to its driver in CHOFERES, which gives CHO:NOMBRE to the driver group and to the
// driver column of the city reports.
const ReportJoin kDriver{"CHOFERES", "CHO:KEYCLAVE", "VIA:CHOFER"};

} // namespace

ReportDeclaration ReporteViajesFechaDeclaration() {
    // No group and no join: every trip in range, in vehicle-key order, with only the grand total.
    return tripReport({.procedure = "ReporteViajesFecha",
                       .title = "Reporte de viajes por fecha",
                       .key = "VIA:KEYUNIDAD",
                       .progressField = "VIA:UNIDAD",
                       .filter = kDateFilter,
                       .boundNames = kDateNames,
                       .columns = tripColumns("Inicio", "Fin", "Total entrega", "Total gastos"),
                       .grandTotalCaption = "Totales:"});
}

ReportDeclaration ReporteViajesUnidadDeclaration() {
    // Joins UNIDADES by VIA:UNIDAD so the group header can show UNI:DESCRIPCION; its captions and
    // headings are in English.
    return tripReport({.procedure = "ReporteViajesUnidad",
                       .title = "Travels bye vehicle",
                       .key = "VIA:KEYUNIDAD",
                       .progressField = "VIA:UNIDAD",
                       .joins = {{"UNIDADES", "UNI:KEYCLAVE", "VIA:UNIDAD"}},
                       .filter = codeAndDateFilter("unidad"),
                       .boundNames = kDateAndCodeNames,
                       .columns = tripColumns("Start", "End", "Sales", "Expenses"),
                       .group = TripGroup{.field = "VIA:UNIDAD",
                                          .headerHeight = 229,
                                          .caption = "Vehicle:",
                                          .captionX = 52,
                                          .shows = "UNI:DESCRIPCION",
                                          .showsPicture = "@s40",
                                          .showsX = 531,
                                          .showsWidth = 2667,
                                          .footerHeight = 229,
                                          .footerCaption = "Total:",
                                          .footerCaptionX = 5521},
                       .grandTotalCaption = "Total:"});
}

ReportDeclaration ReporteViajesChoferDeclaration() {
    // Groups by VIA:CHOFER in its own key; its longer footer caption starts at 4969, left of the
    // 5521 the grand total uses.
    return tripReport({.procedure = "ReporteViajesChofer",
                       .title = "Reporte de viajes por chofer",
                       .key = "VIA:KEYCHOFER",
                       .progressField = "VIA:CHOFER",
                       .joins = {kDriver},
                       .filter = codeAndDateFilter("chofer"),
                       .boundNames = kDateAndCodeNames,
                       .columns = tripColumns("Inicio", "Fin", "Total entrega", "Total gastos"),
                       .group = TripGroup{.field = "VIA:CHOFER",
                                          .headerHeight = 229,
                                          .caption = "Chofer:",
                                          .captionX = 52,
                                          .shows = "CHO:NOMBRE",
                                          .showsPicture = "@s40",
                                          .showsX = 531,
                                          .showsWidth = 2667,
                                          .footerHeight = 229,
                                          .footerCaption = "Totales por chofer:",
                                          .footerCaptionX = 4969},
                       .grandTotalCaption = "Totales:"});
}

// A trip whose city is blank is not in that city's key, so the city reports leave it out.
ReportDeclaration ReporteViajesDestinoDeclaration() {
    // The group header shows the destination itself; the amounts print with "@n14.2", where the
    // origin report uses "@n-14.2".
    return tripReport({.procedure = "ReporteViajesDestino",
                       .title = "Reporte de viajes por destino",
                       .key = "VIA:KEYDESTINO",
                       .progressField = "VIA:DESTRINO",
                       .joins = {kDriver},
                       .filter = kDateFilter,
                       .boundNames = kDateNames,
                       .columns = cityColumns("Origen", "VIA:ORIGEN", "@n14.2"),
                       .group = TripGroup{.field = "VIA:DESTRINO",
                                          .headerHeight = 188,
                                          .caption = "Destino:",
                                          .captionX = 94,
                                          .shows = "VIA:DESTRINO",
                                          .showsPicture = "@s30",
                                          .showsX = 521,
                                          .showsWidth = 2552,
                                          .footerHeight = 240,
                                          .footerCaption = "Totales por destino:",
                                          .footerCaptionX = 4927},
                       .grandTotalCaption = "Totales:"});
}

ReportDeclaration ReporteViajesOrigenDeclaration() {
    // Mirrors the destination report: it groups by origin in VIA:KEYORIGEN and shows the
    // destination as the other-city column.
    return tripReport({.procedure = "ReporteViajesOrigen",
                       .title = "Reporte de viajes por origen",
                       .key = "VIA:KEYORIGEN",
                       .progressField = "VIA:ORIGEN",
                       .joins = {kDriver},
                       .filter = kDateFilter,
                       .boundNames = kDateNames,
                       .columns = cityColumns("Destino", "VIA:DESTRINO", "@n-14.2"),
                       .group = TripGroup{.field = "VIA:ORIGEN",
                                          .headerHeight = 188,
                                          .caption = "Origen:",
                                          .captionX = 125,
                                          .shows = "VIA:ORIGEN",
                                          .showsPicture = "@s30",
                                          .showsX = 542,
                                          .showsWidth = 2552,
                                          .footerHeight = 240,
                                          .footerCaption = "Totales por origen:",
                                          .footerCaptionX = 4979},
                       .grandTotalCaption = "Totales:"});
}

// Each run builds its declaration anew and hands it to runReport.
void ReporteViajesFecha() {
    runReport(ReporteViajesFechaDeclaration());
}

void ReporteViajesUnidad() {
    runReport(ReporteViajesUnidadDeclaration());
}

void ReporteViajesChofer() {
    runReport(ReporteViajesChoferDeclaration());
}

void ReporteViajesDestino() {
    runReport(ReporteViajesDestinoDeclaration());
}

void ReporteViajesOrigen() {
    runReport(ReporteViajesOrigenDeclaration());
}

} // namespace karvento::reports
