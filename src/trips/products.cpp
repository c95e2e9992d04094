/*
 * Declares the product list and the product form, both handed to the shared list and form runners.
 * The list browses PRODUCTO in code-key order with its own odd-row colour and names Updateproducto
 * as its form. The form edits the code, two descriptions and the price, and the code and the first
 * description are required.
 */
#include "trips/products.h"

#include "common/declared_form.h"
#include "common/list_window.h"
#include "dictionary/session.h"

namespace karvento {

namespace {

// Background of the list's odd rows. It takes effect only because the list's colours are set to
// its own rather than the standard ones.
constexpr std::uint32_t OddRowGreen = 0x00D0E8A6;

} // namespace

void Productos() {
    Session& t = session();
    ListDeclaration list{WindowSettings::list("Productos", "Items"), &t.Relate.PRODUCTO};
    list.layout = {.design = {358, 198},
                   .tabs = {"By code"},
                   .view = true,
                   .row = {ListButton::Select, ListButton::View, ListButton::Insert, ListButton::Change,
                           ListButton::Delete}};
    list.browse.orders = {BrowseOrder::by(t.PROD.KEYCLAVE)};
    list.browse.columns = {BrowseColumn::of("Code", "@s10", t.PROD.CLAVE).sized(44),
                           BrowseColumn::of("Description", "@s40", t.PROD.DESCRIPCION).sized(80)};
    list.browse.colours = RowColours::Own;
    list.browse.own.oddBackground = OddRowGreen;
    list.browse.headerSort = false;
    list.browse.popupEditItems = false;
    list.form = Updateproducto;
    runList(std::move(list));
}

void Updateproducto() {
    Session& t = session();
    WindowSettings window = WindowSettings::form("Updateproducto", "Items");
    window.designSize = QSize(252, 105);
    FormDeclaration form{window, FormSettings::of(t.Relate.PRODUCTO)};
    form.form.viewWord = "Consulta";
    form.form.insertWord = "Altas";
    form.form.changeWord = "Modificaciones";
    // A stored product's code stays as it is: its entry is disabled when the form changes a
    // record.
    form.form.codeEntryDisabledOnChange = true;
    form.form.historyKey = HistoryCtrlH;
    form.form.cancel = CancelConfirmation::Silent;
    form.form.view = ViewMode::ReadOnly;
    form.tabs = {{"&1) General",
                  {entry("Code:", t.PROD.CLAVE, "@s10").code().required(),
                   entry("Description:", t.PROD.DESCRIPCION, "@s40").required(),
                   entry("Description 2:", t.PROD.DESCRIPCION_2, "@s40"),
                   entry("&Price:", t.PROD.PRECIO_1, "@n-15.2")}}};
    runForm(std::move(form));
}

} // namespace karvento
