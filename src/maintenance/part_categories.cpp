/*
 * Declares the part categories (CATEGORIAREFACCION) windows: a list by code, also used to pick a
 * category on a part line, and a two-field form that the list opens for insert and change.
 */
#include "maintenance/part_categories.h"

#include "common/declared_form.h"
#include "common/list_window.h"
#include "dictionary/session.h"

namespace karvento {

void ElijaCategoria() {
    Session& t = session();
    ListDeclaration list{WindowSettings::list("ElijaCategoria", "Categories of repairs"),
                         &t.Relate.CATEGORIAREFACCION};
    list.layout = {.design = {250, 200}, .tabs = {"By code"}};
    // One order, by the code key, to match the single tab.
    list.browse.orders = {BrowseOrder::by(t.CAT.KEYCLAVE)};
    list.browse.columns = {BrowseColumn::of("Code", "@s10", t.CAT.CLAVE).sized(44),
                           BrowseColumn::of("Description", "@s40", t.CAT.CONCEPTO).sized(80)};
    list.form = UpdateCategoriaRefaccion;
    runList(std::move(list));
}

void UpdateCategoriaRefaccion() {
    Session& t = session();
    FormDeclaration form{WindowSettings::form("UpdateCategoriaRefaccion", "Categories of parts"),
                         FormSettings::of(t.Relate.CATEGORIAREFACCION)};
    // Once a category is stored, its code entry is disabled, so a change only touches the
    // description.
    form.form.codeEntryDisabledOnChange = true;
    form.tabs = {
        {"General",
         {entry("&Code:", t.CAT.CLAVE, "@s10").code(), entry("&Description:", t.CAT.CONCEPTO, "@s40")}}};
    runForm(std::move(form));
}

} // namespace karvento
