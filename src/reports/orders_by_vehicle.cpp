/*
 * Builds and runs one report of customers' orders in vehicle order. The view's filter expression
 * keeps the orders whose date and vehicle code fall within the GLO ranges. The four range globals
 * are bound so the expression can read them. A group on PED:UNIDAD heads each vehicle's orders,
 * and the detail columns are placed under the page header's headings.
 */
#include "reports/orders_by_vehicle.h"

#include "reports/engine/report_procedure.h"

namespace karvento::reports {

ReportDeclaration ReportePedidosUnidadDeclaration() {
    ReportDeclaration report;
    report.view.table = "PEDIDOS";
    // Reading in vehicle order keeps each vehicle's orders together, which the group on PED:UNIDAD
    // relies on.
    report.view.key = "PED:KEYUNIDAD";
    report.view.joins = {{"CLIENTES", "CLI:KEYCLAVE", "PED:CLIENTE"},
                         {"CHOFERES", "CHO:KEYCLAVE", "PED:CHOFER"},
                         {"UNIDADES", "UNI:KEYCLAVE", "PED:UNIDAD"}};
    // Both bounds are inclusive, so an order dated GLO:FECHA1 or GLO:FECHA2 is kept.
    report.view.filter =
        "ped:fecha >= glo:fecha1 and ped:fecha <= glo:fecha2 and ped:unidad >= glo:clave1 and "
        "ped:unidad<= glo:clave2";
    // These names must cover every global the filter expression uses.
    report.view.boundNames = {"glo:fecha1", "glo:fecha2", "glo:clave1", "glo:clave2"};
    // Progress follows the vehicle code, the key's order.
    report.view.progressField = "PED:UNIDAD";

    ReportLayout& layout = report.layout;
    layout.procedureName = "ReportePedidosUnidad";
    layout.detailArea = {.x = 240, .y = 1073, .width = 7750, .height = 7927};
    layout.headerArea = {.x = 240, .y = 240, .width = 7750, .height = 833};
    layout.pageHeader = {
        "",
        833,
        {field("GLO:EMPRESA", "@s60", {.x = 1396, .y = 21, .width = 4969, .height = 167}, Align::Center),
         label("Orders by vehicle", {.x = 3427, .y = 229}),
         field("GLO:FECHA1", "@d6", {.x = 3188, .y = 417, .width = 615, .height = 167}, Align::Right),
         label("-", {.x = 3854, .y = 417}),
         field("GLO:FECHA2", "@d6", {.x = 3958, .y = 417, .width = 615, .height = 167}),
         label("Number", {.x = 104, .y = 625}), label("Date", {.x = 938, .y = 625}),
         label("Time", {.x = 1667, .y = 625}), label("Customer", {.x = 2188, .y = 625}),
         label("Driver", {.x = 5104, .y = 625}), label("Sup", {.x = 7375, .y = 625})}};
    // The model field at 2729 starts just past the description's end (42 + 2604 = 2646). The group
    // has no footer.
    layout.groups = {{"PED:UNIDAD",
                      {"",
                       281,
                       {field("UNI:DESCRIPCION", "@s40", {.x = 42, .y = 52, .width = 2604, .height = 167}),
                        field("UNI:MODELO", "@s4", {.x = 2729, .y = 52, .width = 302, .height = 167})}},
                      {}}};
    // Each field starts at its heading's x (938, 1667, 2188, 5104, 7375). The number field is the
    // exception: it is right-aligned, starting at 104 and ending at 844.
    layout.detail = {
        "DETAIL",
        167,
        {field("PED:FOLIO", "@n010.0", {.x = 104, .y = 0, .width = 740, .height = 167}, Align::Right),
         field("PED:FECHA", "@d6", {.x = 938, .y = 0, .width = 615, .height = 167}, Align::Right),
         field("PED:HORA", "@t7", {.x = 1667, .y = 0, .width = 521, .height = 167}),
         field("CLI:NOMBRE", "@s50", {.x = 2188, .y = 0, .width = 2813, .height = 167}),
         field("CHO:NOMBRE", "@s40", {.x = 5104, .y = 0, .width = 2188, .height = 167}),
         checkBox("PED:ENTREGADO", "", {.x = 7375, .y = 0, .width = 250, .height = 167})}};
    return report;
}

void ReportePedidosUnidad() {
    // Runs the declaration with no look-ups or per-record step.
    runReport(ReportePedidosUnidadDeclaration());
}

} // namespace karvento::reports
