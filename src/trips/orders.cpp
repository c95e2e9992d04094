/*
 * Declares the order list, the order form and the order-line form. The list shows each order with
 * its vehicle and driver names joined in by code, and under it the lines of the order on the
 * current row. The order form embeds the same lines as a six-row child list whose form is
 * UpDatosPedido. Both line lists start from orderLines, which ranges DAT:KEYFOLIO on PED.FOLIO and
 * joins each line to its product. UpDatosPedido runs through LineForm, so a line always carries
 * the FOLIO of the order in PED.
 */
#include "trips/orders.h"

#include "catalogues/drivers.h"
#include "catalogues/vehicles.h"
#include "common/declared_form.h"
#include "common/list_window.h"
#include "common/window_look.h"
#include "dictionary/session.h"
#include "reports/imprime_pedido.h"
#include "trips/customers.h"
#include "trips/products.h"

namespace karvento {

namespace {

// Passed through bgrColor as the order form's background.
constexpr std::uint32_t FormBackground = 0x00DBF5F7;

// An order's lines in the order of DAT:KEYFOLIO, each with its product's description and unit.
BrowseSettings orderLines(Session& t) {
    BrowseSettings lines;
    // rangedOn limits the lines to those whose FOLIO equals the order number currently held in
    // PED.FOLIO.
    lines.orders = {BrowseOrder::by(t.DAT.KEYFOLIO).rangedOn(t.PED.FOLIO)};
    // Each line's PRODUCTO is looked up on PROD:KEYCLAVE, which is what lets the Item and Unit
    // columns show PROD fields.
    lines.joins = {{&t.Access.PRODUCTO, &t.PROD.KEYCLAVE, &t.DAT.PRODUCTO}};
    return lines;
}

// The line form takes the order from the order form's record, whatever the line held.
class LineForm : public DeclaredForm {
public:
    using DeclaredForm::DeclaredForm;

protected:
    void afterOpen() override {
        Session& t = session();
        // Set before the base afterOpen runs, so that step already sees the line tied to the order
        // being edited.
        t.DAT.FOLIO = t.PED.FOLIO;
        DeclaredForm::afterOpen();
    }
};

} // namespace

void Pedidos() {
    Session& t = session();
    ListDeclaration list{WindowSettings::list("Pedidos", "Orders"), &t.Relate.PEDIDOS};
    // No Select button: this list is opened to manage orders, not to pick one.
    list.layout = {.design = {512, 256}, .tabs = {"By number"}, .select = false};
    list.browse.orders = {BrowseOrder::by(t.PED.KEYFOLIO)};
    list.browse.columns = {BrowseColumn::of("Number", "@n010.0", t.PED.FOLIO).sized(51),
                           BrowseColumn::of("Date", "@d6", t.PED.FECHA).sized(47).alignedRight(),
                           BrowseColumn::of("Time", "@t7", t.PED.HORA).sized(38).alignedRight(),
                           BrowseColumn::of("Vehicle", "@s40", t.UNI.DESCRIPCION).sized(160),
                           BrowseColumn::of("Driver", "@s40", t.CHO.NOMBRE).sized(160)};
    // CHOFER and UNIDAD are looked up by code so the Driver and Vehicle columns can show CHO and
    // UNI names.
    list.browse.joins = {{&t.Access.CHOFERES, &t.CHO.KEYCLAVE, &t.PED.CHOFER},
                         {&t.Access.UNIDADES, &t.UNI.KEYCLAVE, &t.PED.UNIDAD}};
    list.form = UpdatePedidos;

    // The lines of the current order, shown under the list as BRW5, the same name the print entry
    // below refers to.
    ChildListBelow lines{&t.Relate.DATOSPEDIDO, orderLines(t), "BRW5", {321, 74}};
    lines.browse.columns = {BrowseColumn::of("Code", "@s10", t.DAT.PRODUCTO).sized(47),
                            BrowseColumn::of("Item", "@s40", t.PROD.DESCRIPCION).sized(165),
                            BrowseColumn::of("Unit", "@s10", t.PROD.UNIDAD_DE_VENTA).sized(44),
                            BrowseColumn::of("Qty", "@n12.2", t.DAT.CANTIDAD).sized(48).alignedRight()};
    lines.browse.popupEditItems = false;
    lines.browse.spoken = QStringLiteral("Order lines");
    list.below = lines;
    // Printing runs ImprimePedido, tied to the BRW5 lines list.
    list.print = {reports::ImprimePedido, "BRW5"};
    runList(std::move(list));
}

void UpdatePedidos() {
    Session& t = session();
    WindowSettings window = WindowSettings::form("UpdatePedidos", "Orders");
    window.background = bgrColor(FormBackground);
    window.designSize = QSize(373, 228); // wide enough for the four columns of the lines
    FormDeclaration form{window, FormSettings::of(t.Relate.PEDIDOS)};
    // Shown in place of the default insert and change words for this form.
    form.form.insertWord = "Nuevo pedido";
    form.form.changeWord = "Modificaciones";

    // Here the lines are a child list inside the form, opening UpDatosPedido for each line;
    // enterPresses is on, and BRW9 keeps it apart from the list's BRW5.
    ChildListOf lines{.table = &t.Access.DATOSPEDIDO,
                      .browse = orderLines(t),
                      .form = UpDatosPedido,
                      .rows = 6,
                      .name = "BRW9",
                      .enterPresses = true};
    lines.browse.columns = {BrowseColumn::of("Item", "@s10", t.DAT.PRODUCTO).sized(44),
                            BrowseColumn::of("Description", "@s40", t.PROD.DESCRIPCION).sized(179),
                            BrowseColumn::of("Unit", "@s10", t.PROD.UNIDAD_DE_VENTA).sized(51),
                            BrowseColumn::of("Qty", "@n12.2", t.DAT.CANTIDAD).sized(48).alignedRight()};
    lines.browse.spoken = QStringLiteral("Order lines");
    // The names beside the codes are read again at every refresh: customer, driver, vehicle.
    const LookupOf vehicle{
        .key = &t.UNI.KEYCLAVE, .shows = &t.UNI.DESCRIPCION, .list = BrowseUnidades, .refreshOrder = 3};
    const LookupOf driver{
        .key = &t.CHO.KEYCLAVE, .shows = &t.CHO.NOMBRE, .list = BrowseChoferes, .refreshOrder = 2};
    // A chosen customer gives its code only: the delivery address stays as typed.
    const LookupOf customer{
        .key = &t.CLI.KEYCLAVE, .shows = &t.CLI.NOMBRE, .list = Clientes, .refreshOrder = 1};
    form.tabs = {
        {"General",
         {display("&Number:", t.PED.FOLIO, "@n010.0"), entry("&Date:", t.PED.FECHA, "@d6"),
          entry("&Time:", t.PED.HORA, "@t7"), entry("&Invoice:", t.PED.FACTURA, "@n_10"),
          lookup("&Vehicle:", t.PED.UNIDAD, "@s10", vehicle),
          lookup("&Driver:", t.PED.CHOFER, "@s10", driver),
          lookup("&Customer:", t.PED.CLIENTE, "@s10", customer),
          entry("&Address:", t.PED.DOMICILIO_1, "@s40"),
          entry("", t.PED.DOMICILIO_2, "@s40").spokenAs(QStringLiteral("Address, second line")),
          entry("&Made by:", t.PED.ELABORO, "@s40"), check("&Supplied", t.PED.ENTREGADO), childList(lines)}},
        // The field history keeps the order's fields, not its notes.
        {"Notes", {memo("&Notes:", t.PED.OBSERVACIONES, 6).noHistory()}},
    };
    runForm(std::move(form));
}

void UpDatosPedido() {
    Session& t = session();
    WindowSettings window = WindowSettings::form("UpDatosPedido", "Order");
    window.designSize = QSize(235, 105);
    FormDeclaration form{window, FormSettings::of(t.Relate.DATOSPEDIDO)};
    form.form.cancel = CancelConfirmation::Silent;
    form.tabs = {
        {"General",
         {lookup("&Item:", t.DAT.PRODUCTO, "@s10", {.key = &t.PROD.KEYCLAVE, .list = Productos}),
          display("Description:", t.PROD.DESCRIPCION, "@s40"),
          display("Unit:", t.PROD.UNIDAD_DE_VENTA, "@s10"), spin("&Qty:", t.DAT.CANTIDAD, "@n12.2")}}};
    // A LineForm instead of runForm, so its afterOpen sets the line's FOLIO before the form is
    // used.
    LineForm ThisWindow(std::move(form));
    ThisWindow.Run();
}

} // namespace karvento
