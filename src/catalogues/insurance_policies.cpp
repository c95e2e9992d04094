#include "catalogues/insurance_policies.h"

#include "common/list_window.h"
#include "dictionary/session.h"
#include "runtime/date.h"

#include <string>

namespace karvento {

namespace {

// Days since the row's policy expired (negative while it runs), against today as each read finds it;
// nothing for a vehicle without an expiry date.
std::string daysSinceExpiry() {
    const std::int64_t expires = session().UNI.VENCE_SEGURO.toInt();
    if (expires < firstDay) return {};
    return std::to_string(karvento::clock().today() - expires);
}

} // namespace

void Polizas() {
    Session& t = session();
    ListDeclaration list{WindowSettings::list("Polizas", "Insurance policies"), &t.Relate.UNIDADES};
    // Wider than its columns: the last one, the days, takes the rest and shows its heading and values whole.
    list.layout = {.design = {530, 256}, .tabs = {"By code"}, .edit = false, .select = false};
    list.browse.orders = {BrowseOrder::by(t.UNI.KEYCLAVE)};
    list.browse.columns = {BrowseColumn::of("Code", "@s10", t.UNI.CLAVE).sized(44),
                           BrowseColumn::of("Vehicle", "@s40", t.UNI.DESCRIPCION).sized(167),
                           BrowseColumn::of("Year", "@s4", t.UNI.MODELO).sized(28),
                           BrowseColumn::of("Insurance company", "@s40", t.ASE.NOMBRE).sized(146),
                           BrowseColumn::of("Expire date", "@d6", t.UNI.VENCE_SEGURO).sized(47),
                           BrowseColumn::computedBy("Days to expire", "@n-4.0", daysSinceExpiry)
                               .sized(16)
                               .alignedRight()
                               .inFull()
                               .sortedAs(t.UNI.VENCE_SEGURO, true)};
    list.browse.joins = {{&t.Access.ASEGURADORAS, &t.ASE.KEYCLAVE, &t.UNI.ASEGURADORA}};
    runList(std::move(list));
}

} // namespace karvento
