/*
 * Builds the car makers' list, whose single column of names is edited in its rows; no form is
 * attached to it, so the list itself is where a maker is added or changed.
 */
#include "catalogues/car_makers.h"

#include "common/list_window.h"
#include "dictionary/session.h"

namespace karvento {

void BrowseFabricantes() {
    Session& t = session();
    ListDeclaration list{WindowSettings::list("BrowseFabricantes", "Car makers"), &t.Relate.FABRICANTES};
    list.layout = {.design = {180, 200}, .tabs = {"By name"}};
    list.browse.orders = {BrowseOrder::by(t.FAB.KEYNOMBRE)};
    list.browse.columns = {BrowseColumn::of("Name", "@s30", t.FAB.NOMBRE).sized(80).editing()};
    // These five own colours hold the same values as the vehicle list's rows.
    list.browse.colours = RowColours::Own;
    list.browse.own = {.text = 0x00000000,
                       .oddBackground = 0x00D3F8DC,
                       .evenBackground = 0x00FFFFFF,
                       .selectedText = 0x00FFFFFF,
                       .selectedBackground = 0x00FF0000};
    list.browse.headerSort = false;
    list.browse.editInPlace = true;
    runList(std::move(list));
}

} // namespace karvento
