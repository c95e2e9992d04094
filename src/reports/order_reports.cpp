/*
 * Builds three reports of customers' orders from PEDIDOS, joined to customers, drivers and
 * vehicles, through one builder, orderReport. The builder takes the key, filter expression, title,
 * line height and column positions. Selection is by the view's filter expression over the bound
 * globals, so the runs need no per-record step. The by-driver and by-customer reports add a group
 * on their code, headed by a name. The by-date report is ungrouped.
 */
#include "reports/order_reports.h"

#include "reports/engine/range_header.h"
#include "reports/engine/report_procedure.h"

#include <algorithm>

namespace karvento::reports {

namespace {

// All the headings share this y in the header band, below the title at 208 and the range at 417.
constexpr int HeadingsY = 625;
// The number field's width is derived from this, so its right edge stays put. By driver, x 42
// gives width 833; by date, x 146 gives width 729.
constexpr int NumberEnd = 875; // where the order number's field ends, right-aligned

// Where the columns of an order report lie: the order number's field and heading, the date's heading, and
// the supplied box; the others are the same in the three.
struct OrderColumns {
    // The detail's number field starts here, and its width is `NumberEnd - numberField`.
    int numberField;
    int numberHeading;
    int dateHeading;
    // The x of the check box that shows PED:ENTREGADO, under the "Sup" heading.
    int supplied;
    const char* nameHeading; // of the third name: the customer or the driver
    const char* name;
    const char* namePicture;
};

// The key sets the read order. A grouped report's key must order by its group's code, so each
// group's orders come together.
ReportDeclaration orderReport(const char* procedure, const char* key, const char* progressField,
                              const char* filter, const char* title, int lineHeight,
                              const OrderColumns& columns) {
    ReportDeclaration report;
    report.view.table = "PEDIDOS";
    report.view.key = key;
    report.view.joins = {{"CLIENTES", "CLI:KEYCLAVE", "PED:CLIENTE"},
                         {"CHOFERES", "CHO:KEYCLAVE", "PED:CHOFER"},
                         {"UNIDADES", "UNI:KEYCLAVE", "PED:UNIDAD"}};
    report.view.filter = filter;
    // The globals that the filter expression refers to.
    report.view.boundNames = {"glo:fecha1", "glo:fecha2", "glo:clave1", "glo:clave2"};
    report.view.progressField = progressField;

    ReportLayout& layout = report.layout;
    layout.procedureName = procedure;
    layout.progress = ProgressLook::plain();
    layout.detailArea = {.x = 240, .y = 1073, .width = 7750, .height = 7927};
    layout.headerArea = {.x = 240, .y = 240, .width = 7750, .height = 833};
    // Every page ends with a footer that prints nothing.
    layout.footerArea = {.x = 1000, .y = 9000, .width = 6000, .height = 219};
    layout.pageFooter = Band{"", 219, {}};
    const auto heading = [](const char* text, int x) { return label(text, {.x = x, .y = HeadingsY}); };
    // The header shows the company, the title centred across the full 7750 width, and the GLO date
    // range split by a dash.
    layout.pageHeader = rangeHeader(
        {.height = 833,
         .company = {.x = 1396, .y = 21, .width = 4969, .height = 156},
         .title = label(title, {.x = 0, .y = 208, .width = 7750, .height = 177}, Align::Center),
         .from = {.x = 3208, .y = 417, .width = 615, .height = 177},
         .dash = {.x = 3823, .y = 417, .width = 104, .height = 177},
         .to = {.x = 3938, .y = 417, .width = 615, .height = 177},
         .headings = {heading("Number", columns.numberHeading), heading("Date", columns.dateHeading),
                      heading("Time", 1667), heading(columns.nameHeading, 2188), heading("Vehicle", 5104),
                      heading("Sup", 7375)}});
    // Fields are capped at 177 tall. With a line height of 219 they are 177 in a 219 band; with
    // 156 they are 156.
    const int height = std::min(lineHeight, 177);
    // Every detail field starts at the band's top with the capped height; only x and width vary.
    const auto at = [height](int x, int width) {
        return Rect{.x = x, .y = 0, .width = width, .height = height};
    };
    layout.detail = {"DETAIL",
                     lineHeight,
                     {field("PED:FOLIO", "@n010.0", at(columns.numberField, NumberEnd - columns.numberField),
                            Align::Right),
                      field("PED:FECHA", "@d6", at(938, 615), Align::Right),
                      field("PED:HORA", "@t7", at(1667, 521)),
                      field(columns.name, columns.namePicture, at(2188, 2813)),
                      field("UNI:DESCRIPCION", "@s40", at(5104, 2188)),
                      checkBox("PED:ENTREGADO", "", at(columns.supplied, 250))}};
    return report;
}

// A group on the driver's or the customer's code, headed by the name; there is no footer.
GroupBreak groupOn(const char* code, const char* name, const char* picture, int width) {
    // The header band is 281 tall, with the name at y 52. The empty footer band adds no space
    // after the group.
    return {code, {"", 281, {field(name, picture, {.x = 42, .y = 52, .width = width, .height = 177})}}, {}};
}

} // namespace

ReportDeclaration ReportePedidosChoferDeclaration() {
    ReportDeclaration report =
        orderReport("ReportePedidosChofer", "PED:KEYCHOFER", "PED:CHOFER",
                    "ped:fecha >= glo:fecha1 and ped:fecha <= glo:fecha2 and ped:chofer >= "
                    "glo:clave1 and ped:chofer <= glo:clave2",
                    "Orders by driver report", 219,
                    {.numberField = 42,
                     .numberHeading = 490,
                     .dateHeading = 938,
                     .supplied = 7354,
                     .nameHeading = "Customer",
                     .name = "CLI:NOMBRE",
                     .namePicture = "@s50"});
    // The driver's name, "@s40", gets 2604 of width. The customer's, "@s50", gets 3260.
    report.layout.groups = {groupOn("PED:CHOFER", "CHO:NOMBRE", "@s40", 2604)};
    return report;
}

ReportDeclaration ReportePedidosClienteDeclaration() {
    ReportDeclaration report =
        orderReport("ReportePedidosCliente", "PED:KEYCLIENTE", "PED:CLIENTE",
                    "ped:fecha >= glo:fecha1 and ped:fecha <= glo:fecha2 and ped:cliente >= "
                    "glo:clave1 and ped:cliente <= glo:clave2",
                    "Orders by customer report", 188,
                    {.numberField = 42,
                     .numberHeading = 490,
                     .dateHeading = 938,
                     .supplied = 7354,
                     .nameHeading = "Driver",
                     .name = "CHO:NOMBRE",
                     .namePicture = "@s40"});
    // Groups on the customer's code, matching the PED:KEYCLIENTE order.
    report.layout.groups = {groupOn("PED:CLIENTE", "CLI:NOMBRE", "@s50", 3260)};
    return report;
}

ReportDeclaration ReportePedidosFechaDeclaration() {
    // The code range is bound but not tested.
    ReportDeclaration report =
        orderReport("ReportePedidosFecha", "PED:KEYFECHA", "PED:FECHA",
                    "ped:fecha >= glo:fecha1 and ped:fecha <= glo:fecha2", "Orders by date report", 156,
                    {.numberField = 146,
                     .numberHeading = 438,
                     .dateHeading = 1323,
                     .supplied = 7375,
                     .nameHeading = "Customer",
                     .name = "CLI:NOMBRE",
                     .namePicture = "@s50"});
    report.view.boundNames = {"glo:fecha1", "glo:fecha2", "glo:Clave1", "glo:Clave2"};
    return report;
}

void ReportePedidosChofer() {
    // Runs with no look-ups or record test; the view's filter alone selects the orders.
    runReport(ReportePedidosChoferDeclaration());
}

void ReportePedidosCliente() {
    runReport(ReportePedidosClienteDeclaration());
}

void ReportePedidosFecha() {
    runReport(ReportePedidosFechaDeclaration());
}

} // namespace karvento::reports
