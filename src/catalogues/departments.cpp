/*
 * Declares the departments' list and the form it opens. The list's two tabs pair with its two
 * orders, by code and then by description, and its rows are added or changed through
 * UpdateDepartamentos.
 */
#include "catalogues/departments.h"

#include "common/declared_form.h"
#include "common/list_window.h"
#include "dictionary/session.h"

namespace karvento {

void BrowseDeptos() {
    Session& t = session();
    ListDeclaration list{WindowSettings::list("BrowseDeptos", "Departments"), &t.Relate.DEPARTAMENTOS};
    list.layout = {.design = {250, 200}, .tabs = {"By code", "Por description"}};
    list.browse.orders = {BrowseOrder::by(t.DEP.KEYCLAVE), BrowseOrder::by(t.DEP.KEYDESCRIPCION)};
    list.browse.columns = {BrowseColumn::of("Code", "@s10", t.DEP.CLAVE).sized(44),
                           BrowseColumn::of("Description", "@s40", t.DEP.DESCRIPCION).sized(80)};
    list.form = UpdateDepartamentos;
    runList(std::move(list));
}

void UpdateDepartamentos() {
    Session& t = session();
    FormDeclaration form{WindowSettings::form("UpdateDepartamentos", "Departments"),
                         FormSettings::of(t.Relate.DEPARTAMENTOS)};
    // On a change the code entry is disabled, so a stored department keeps the code it was filed
    // under; cancelling asks nothing.
    form.form.codeEntryDisabledOnChange = true;
    form.form.cancel = CancelConfirmation::Silent;
    form.tabs = {
        {"General",
         {entry("&Code:", t.DEP.CLAVE, "@s10").code(), entry("&Description:", t.DEP.DESCRIPCION, "@s40")}}};
    runForm(std::move(form));
}

} // namespace karvento
