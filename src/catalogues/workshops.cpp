/*
 * Builds the repair-workshop list window and its edit form from the shared list and form
 * declarations. The list shows code and name on one tab, ordered by the code key, and opens
 * UpdateTalleres for a row. The form edits one workshop's fields on a single General tab.
 */
#include "catalogues/workshops.h"

#include "common/declared_form.h"
#include "common/list_window.h"
#include "dictionary/session.h"

namespace karvento {

void BrowseTalleres() {
    Session& t = session();
    ListDeclaration list{WindowSettings::list("BrowseTalleres", "Repair shop"), &t.Relate.TALLERES};
    list.layout = {.design = {250, 200}, .tabs = {"By code"}, .view = true};
    // The only ordering is by the key field, which matches the single "By code" tab declared
    // above.
    list.browse.orders = {BrowseOrder::by(t.TAL.KEYCLAVE)};
    list.browse.columns = {BrowseColumn::of("Code", "@s10", t.TAL.CLAVE).sized(44),
                           BrowseColumn::of("Name", "@s40", t.TAL.NOMBRE).sized(80)};
    list.browse.selectVisible = true;
    // Inserting or changing a row from the list opens this form on the TALLERES file.
    list.form = UpdateTalleres;
    runList(std::move(list));
}

void UpdateTalleres() {
    Session& t = session();
    FormDeclaration form{WindowSettings::form("UpdateTalleres", "Repair shop"),
                         FormSettings::of(t.Relate.TALLERES)};
    // The entry marked with .code() below is the one this setting concerns.
    form.form.codeEntryDisabledOnChange = true;
    form.tabs = {{"General",
                  {entry("&Code:", t.TAL.CLAVE, "@s10").code(), entry("&Name:", t.TAL.NOMBRE, "@s40"),
                   entry("&Address:", t.TAL.DIRECCION, "@s40"), entry("&City:", t.TAL.CIUDAD, "@s40"),
                   entry("&Phone:", t.TAL.TELEFONOS, "@s40"), entry("&Owner:", t.TAL.PROPIETARIO, "@s40"),
                   entry("&Speciality:", t.TAL.ESPECIALIDAD, "@s40")}}};
    runForm(std::move(form));
}

} // namespace karvento
