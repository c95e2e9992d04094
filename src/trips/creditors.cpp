/*
 * Declares the creditor list and its update form, each built as a declaration and handed to
 * runList or runForm to run. The list browses ACREEDORES by code or by name and opens
 * UpdateAcreedores for its view, insert, change and delete buttons. The form edits one creditor on
 * a single General tab.
 */
#include "trips/creditors.h"

#include "common/declared_form.h"
#include "common/list_window.h"
#include "dictionary/session.h"

namespace karvento {

void Acreedores() {
    Session& t = session();
    // The list works on the ACREEDORES relation, the same one the form below edits.
    ListDeclaration list{WindowSettings::list("Acreedores", "Acreedores"), &t.Relate.ACREEDORES};
    list.layout = {.design = {358, 256},
                   .tabs = {"By code", "Por nombre"},
                   .view = true,
                   .viewText = "&Ver",
                   .row = {ListButton::View, ListButton::Insert, ListButton::Change, ListButton::Delete}};
    // Two orders for the two tabs, KEYCLAVE first and KEYNOMBRE second, in the same sequence as
    // layout.tabs.
    list.browse.orders = {BrowseOrder::by(t.ACR.KEYCLAVE), BrowseOrder::by(t.ACR.KEYNOMBRE)};
    list.browse.columns = {BrowseColumn::of("Clave", "@s10", t.ACR.CLAVE).sized(44),
                           BrowseColumn::of("Nombre", "@s40", t.ACR.NOMBRE).sized(80)};
    list.form = UpdateAcreedores;
    runList(std::move(list));
}

// In view mode the entries stay editable; OK stores nothing.
void UpdateAcreedores() {
    Session& t = session();
    WindowSettings window = WindowSettings::form("UpdateAcreedores", "Creditors");
    window.designSize = QSize(233, 114);
    FormDeclaration form{window, FormSettings::of(t.Relate.ACREEDORES)};
    // On change the code entry, the one marked code(), can't be retyped, so an existing creditor
    // keeps its CLAVE.
    form.form.codeEntryDisabledOnChange = true;
    form.form.historyKey = HistoryApostrophe;
    // Cancelling asks whether to save, where the customer form abandons and the category form
    // cancels silently.
    form.form.cancel = CancelConfirmation::AskToSave;
    form.form.view = ViewMode::Editable;
    form.tabs = {
        {"General",
         {entry("Code:", t.ACR.CLAVE, "@s10").code().required(),
          entry("Name:", t.ACR.NOMBRE, "@s40").required(), entry("A&ddress:", t.ACR.DIRECCION, "@s40"),
          entry("City:", t.ACR.CIUDAD, "@s40"), entry("&Phone:", t.ACR.TELEFONOS, "@s40")}}};
    runForm(std::move(form));
}

} // namespace karvento
