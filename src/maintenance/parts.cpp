/*
 * Declares the parts catalogue (REFACCIONES) windows: a list by code or by description, also used
 * to pick the part on a repair line, and a two-field form that the list opens for insert and
 * change.
 */
#include "maintenance/parts.h"

#include "common/declared_form.h"
#include "common/list_window.h"
#include "dictionary/session.h"

namespace karvento {

void Refacciones() {
    Session& t = session();
    ListDeclaration list{WindowSettings::list("Refacciones", "Parts"), &t.Relate.REFACCIONES};
    list.layout = {.design = {250, 200},
                   .tabs = {"By code", "By description"},
                   .row = {ListButton::Insert, ListButton::Change, ListButton::Delete, ListButton::Select}};
    // One order per tab, in the tabs' sequence: code first, then description.
    list.browse.orders = {BrowseOrder::by(t.REF.KEYCLAVE), BrowseOrder::by(t.REF.KEYDESCRIPCION)};
    list.browse.columns = {BrowseColumn::of("Code", "@s10", t.REF.CLAVE).sized(44),
                           BrowseColumn::of("Description", "@s40", t.REF.DESCRIPCION).sized(160)};
    list.browse.selectVisible = true; // browsing, it closes the list
    list.form = UpdateRefacciones;
    runList(std::move(list));
}

void UpdateRefacciones() {
    Session& t = session();
    FormDeclaration form{WindowSettings::form("UpdateRefacciones", "Parts"),
                         FormSettings::of(t.Relate.REFACCIONES)};
    // A stored part keeps its code; only its description can change.
    form.form.codeEntryDisabledOnChange = true;
    form.tabs = {
        {"General",
         {entry("&Code:", t.REF.CLAVE, "@s10").code(), entry("&Description:", t.REF.DESCRIPCION, "@s40")}}};
    runForm(std::move(form));
}

} // namespace karvento
