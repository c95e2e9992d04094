/*
 * Declares the customer list and its update form and hands them to runList and runForm. The list
 * browses CLIENTES by code only, with a Select button as well as view, insert, change and delete,
 * and opens UpdateClientes as its form. Unlike the creditor form, this one shows a viewed record
 * read-only and abandons changes on cancel without asking.
 */
#include "trips/customers.h"

#include "common/declared_form.h"
#include "common/list_window.h"
#include "common/window_look.h"
#include "dictionary/session.h"

namespace karvento {

void Clientes() {
    Session& t = session();
    ListDeclaration list{WindowSettings::list("Clientes", "Customers"), &t.Relate.CLIENTES};
    list.layout = {.design = {358, 198},
                   .tabs = {"By code"},
                   .view = true,
                   .row = {ListButton::Select, ListButton::View, ListButton::Insert, ListButton::Change,
                           ListButton::Delete}};
    // A single order for the single tab.
    list.browse.orders = {BrowseOrder::by(t.CLI.KEYCLAVE)};
    list.browse.columns = {BrowseColumn::of("Code", "@s10", t.CLI.CLAVE).sized(44),
                           BrowseColumn::of("Name", "@s50", t.CLI.NOMBRE).sized(80)};
    // Odd rows in the window's own colour.
    list.browse.colours = RowColours::Own;
    list.browse.own.oddBackground = WindowBackground;
    // Turned off here, as in the category list and the order lines.
    list.browse.popupEditItems = false;
    list.form = UpdateClientes;
    runList(std::move(list));
}

void UpdateClientes() {
    Session& t = session();
    WindowSettings window = WindowSettings::form("UpdateClientes", "Customers");
    window.designSize = QSize(280, 123);
    FormDeclaration form{window, FormSettings::of(t.Relate.CLIENTES)};
    form.form.codeEntryDisabledOnChange = true;
    form.form.historyKey = HistoryCtrlH;
    // Cancel drops the changes without asking to save, unlike the creditor form.
    form.form.cancel = CancelConfirmation::Abandon;
    // In view mode the entries can't be edited, where the creditor form leaves them editable.
    form.form.view = ViewMode::ReadOnly;
    form.tabs = {
        {"&1) General",
         {entry("Code:", t.CLI.CLAVE, "@s10").code().required(),
          entry("Name:", t.CLI.NOMBRE, "@s50").required(), entry("Address:", t.CLI.DIRECCION, "@s50"),
          entry("City:", t.CLI.CIUDAD, "@s30"), entry("Phone:", t.CLI.TELEFONOS, "@s30")}}};
    runForm(std::move(form));
}

} // namespace karvento
