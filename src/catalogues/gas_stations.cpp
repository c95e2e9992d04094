/*
 * Declares the gas stations' list and its form: one tab ordered by code, a View button and a
 * visible Select button. The list's rows open UpdateEstaciones.
 */
#include "catalogues/gas_stations.h"

#include "common/declared_form.h"
#include "common/list_window.h"
#include "dictionary/session.h"

namespace karvento {

void BrowseEstaciones() {
    Session& t = session();
    ListDeclaration list{WindowSettings::list("BrowseEstaciones", "Gas station file"), &t.Relate.ESTACIONES};
    list.layout = {.design = {250, 200}, .tabs = {"By code"}, .view = true};
    list.browse.orders = {BrowseOrder::by(t.EST.KEYCLAVE)};
    list.browse.columns = {BrowseColumn::of("Code", "@s10", t.EST.CLAVE).sized(44),
                           BrowseColumn::of("Name", "@s40", t.EST.NOMBRE).sized(80)};
    // Select stays visible so that a station can be picked from this list.
    list.browse.selectVisible = true;
    list.form = UpdateEstaciones;
    runList(std::move(list));
}

void UpdateEstaciones() {
    Session& t = session();
    FormDeclaration form{WindowSettings::form("UpdateEstaciones", "Gas station file"),
                         FormSettings::of(t.Relate.ESTACIONES)};
    // Only the code entry is locked on a change; cancel and delete keep the form's defaults, since
    // neither is set here.
    form.form.codeEntryDisabledOnChange = true;
    form.tabs = {{"General",
                  {entry("&Code:", t.EST.CLAVE, "@s10").code(), entry("&Name:", t.EST.NOMBRE, "@s40"),
                   entry("&Address:", t.EST.DIRECCION, "@s40"), entry("&City:", t.EST.CIUDAD, "@s40"),
                   entry("&Phone:", t.EST.TELEFONOS, "@s40")}}};
    runForm(std::move(form));
}

} // namespace karvento
