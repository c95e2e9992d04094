/*
 * Builds and runs the printed document for one customer's order. The order's record is read from
 * the current DATOSPEDIDO line, and its customer, driver, vehicle and product records are read
 * through it. The declaration bounds the loop to the single order number found in PED:FOLIO. A
 * group break on that number prints the order's head and the column headings once, above one
 * detail line per product line. The look-ups must run before the loop starts, so that the range
 * and the head's fields see the records they fill.
 */
#include "reports/imprime_pedido.h"

#include "dictionary/session.h"
#include "reports/engine/report_procedure.h"

namespace karvento::reports {

namespace {

// One line of the head and the height of each detail line; the product code sits 10 lower and 10
// shorter within that same line.
constexpr int LineHeight = 167;
constexpr int DetailX = 10; // the detail band stands this far into the page's printing area

// A caption of the order's head and what follows it on its line.
void headLine(Band& band, const char* caption, int y, std::vector<Control> values) {
    // Every caption starts at x 208 so the captions line up as a column; the caller places the
    // values on the same y.
    band.controls.push_back(label(caption, {.x = 208, .y = y}));
    for (Control& value : values)
        band.controls.push_back(std::move(value));
}

// The group header band is 1656 tall so it holds the head lines from y 104 to 1146 and the column
// headings at 1458.
Band orderHead() {
    Band head{"", 1656, {}};
    head.controls = {
        label("Number:", {.x = 208, .y = 104}),
        field("PED:FOLIO", "@n010.0", {.x = 1000, .y = 104, .width = 729, .height = LineHeight},
              Align::Right),
        label("Date:", {.x = 1979, .y = 104}),
        field("PED:FECHA", "@d6", {.x = 2375, .y = 104, .width = 729, .height = LineHeight}, Align::Right),
        label("Time:", {.x = 3458, .y = 104}),
        field("PED:HORA", "@t7", {.x = 3979, .y = 104, .width = 729, .height = LineHeight}),
    };
    headLine(head, "Vehicle:", 313,
             {field("PED:UNIDAD", "@s10", {.x = 1042, .y = 313, .width = 885, .height = LineHeight}),
              field("UNI:DESCRIPCION", "@s40", {.x = 1979, .y = 313, .width = 3333, .height = LineHeight})});
    headLine(head, "Driver:", 521,
             {field("PED:CHOFER", "@s10", {.x = 1042, .y = 521, .width = 885, .height = LineHeight}),
              field("CHO:NOMBRE", "@s40", {.x = 1979, .y = 521, .width = 2813, .height = LineHeight})});
    headLine(head, "Customer:", 729,
             {field("PED:CLIENTE", "@s10", {.x = 1042, .y = 729, .width = 885, .height = LineHeight}),
              field("CLI:NOMBRE", "@s50", {.x = 1979, .y = 729, .width = 3438, .height = LineHeight})});
    // The second address line has no caption; it sits one step of 208 below the first (938 + 208 =
    // 1146), like the other head lines.
    headLine(head, "Address:", 938,
             {field("PED:DOMICILIO_1", "@s40", {.x = 1042, .y = 938, .width = 3854, .height = LineHeight}),
              field("PED:DOMICILIO_2", "@s40", {.x = 1042, .y = 1146, .width = 3021, .height = LineHeight})});
    // Each heading stands over its detail column: for example "Code" at 125 equals DetailX + 115.
    // "Qty" at 7385 sits over the right end of the right-aligned quantity, which spans 6854 to
    // 7604.
    for (const auto& [heading, x] : {std::pair{"Code", 125}, {"Item", 844}, {"Unit", 6156}, {"Qty", 7385}})
        head.controls.push_back(label(heading, {.x = x, .y = 1458}));
    return head;
}

} // namespace

ReportDeclaration ImprimePedidoDeclaration() {
    ReportDeclaration report;
    ReportView& view = report.view;
    view.table = "DATOSPEDIDO";
    view.key = "DAT:KEYFOLIO";
    // The order's customer, driver and vehicle are read through the order.
    view.joins = {{"PEDIDOS", "PED:KEYFOLIO", "DAT:FOLIO"},
                  {"CLIENTES", "CLI:KEYCLAVE", "PED:CLIENTE"},
                  {"CHOFERES", "CHO:KEYCLAVE", "PED:CHOFER"},
                  {"UNIDADES", "UNI:KEYCLAVE", "PED:UNIDAD"},
                  {"PRODUCTO", "PROD:KEYCLAVE", "DAT:PRODUCTO"}};
    // The same field as both bounds makes the range a single order, for example 42..42, so only
    // that order's lines are read.
    view.rangeLow = view.rangeHigh = "PED:FOLIO";
    view.progressField = "DAT:FOLIO";

    ReportLayout& layout = report.layout;
    layout.procedureName = "ImprimePedido";
    layout.progress = ProgressLook::plain();
    layout.detailArea = {.x = 240, .y = 1719, .width = 7750, .height = 7281};
    layout.headerArea = {.x = 229, .y = 240, .width = 7760, .height = 469};
    layout.footerArea = {.x = 1000, .y = 9000, .width = 6000, .height = 219};
    layout.pageHeader = {
        "",
        469,
        {field("GLO:EMPRESA", "@s60", {.x = 1823, .y = 31, .width = 4104, .height = 177}, Align::Center),
         inFont(label("Order", {.x = 3542, .y = 198}), {.face = "Arial", .points = 14, .bold = true})}};
    // The empty footer has the footer area's 219 height, so each page keeps that space blank at
    // its foot.
    layout.pageFooter = Band{"", 219, {}};
    // The group has an empty footer, and the range holds one order number, so the head prints once
    // for the whole document.
    layout.groups = {GroupBreak{"DAT:FOLIO", orderHead(), Band{}}};
    layout.detail = {
        "DETAIL",
        LineHeight,
        {field("DAT:PRODUCTO", "@s10",
               {.x = DetailX + 115, .y = 10, .width = 700, .height = LineHeight - 10}),
         field("PROD:DESCRIPCION", "@s40", {.x = DetailX + 833, .y = 0, .width = 3542, .height = LineHeight}),
         field("PROD:UNIDAD_DE_VENTA", "@s10",
               {.x = DetailX + 6146, .y = 0, .width = 700, .height = LineHeight}),
         field("DAT:CANTIDAD", "@n12.2", {.x = DetailX + 6844, .y = 0, .width = 750, .height = LineHeight},
               Align::Right)}};
    return report;
}

ReportRun::LookUps ImprimePedidoLookUps(Session& t) {
    // The returned function keeps a reference to `t`, so the session must outlive the report run.
    return [&t] {
        // A fetch that finds nothing leaves that record blank.
        t.PED.FOLIO = t.DAT.FOLIO.decimal();
        t.Access.PEDIDOS.Fetch(t.PED.KEYFOLIO);
        // The customer, driver and vehicle codes come from the order just fetched, so the order
        // must be fetched first; the product code comes from the line itself.
        t.CLI.CLAVE = t.PED.CLIENTE;
        t.Access.CLIENTES.Fetch(t.CLI.KEYCLAVE);
        t.CHO.CLAVE = t.PED.CHOFER;
        t.Access.CHOFERES.Fetch(t.CHO.KEYCLAVE);
        t.UNI.CLAVE = t.PED.UNIDAD;
        t.Access.UNIDADES.Fetch(t.UNI.KEYCLAVE);
        t.PROD.CLAVE = t.DAT.PRODUCTO;
        t.Access.PRODUCTO.Fetch(t.PROD.KEYCLAVE);
    };
}

void ImprimePedido() {
    // Only look-ups are given, with no per-record test: the single-order range alone decides which
    // lines print.
    runReport(ImprimePedidoDeclaration(), {.lookUps = ImprimePedidoLookUps(session())});
}

} // namespace karvento::reports
