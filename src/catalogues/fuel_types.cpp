#include "catalogues/fuel_types.h"

#include "common/list_window.h"
#include "dictionary/session.h"

namespace karvento {

// Its View button has no form to open: it stays visible, disabled, as in every list edited in place.
void BrowseGasolina() {
    Session& t = session();
    ListDeclaration list{WindowSettings::list("BrowseGasolina", "Fuel types"), &t.Relate.TIPGAS};
    list.layout = {.design = {180, 200}, .tabs = {"By description"}, .view = true};
    list.browse.orders = {BrowseOrder::by(t.TIP.KEYDESCRIPCION)};
    list.browse.columns = {BrowseColumn::of("Descripcion", "@s20", t.TIP.DESCRIPCION).sized(80).editing()};
    list.browse.headerSort = false;
    list.browse.popupEditItems = false;
    list.browse.editInPlace = true;
    runList(std::move(list));
}

} // namespace karvento
