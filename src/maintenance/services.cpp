#include "maintenance/services.h"

#include "catalogues/vehicles.h"
#include "common/declared_form.h"
#include "common/list_window.h"
#include "dictionary/session.h"
#include "maintenance/next_service.h"
#include "runtime/date.h"

namespace karvento {

namespace {

// Due from the warning days before the next service on, that day and every day after it: last service +
// interval <= today + warning days, in whole days (the two numbers have no places). Today is read afresh
// at every read of the list, so a list left open over midnight takes the new day.
ViewFilter dueServices() {
    const Session& t = session();
    const auto column = [](const Field& f) { return storage::columnSql(f.def()); };
    return {column(t.SER.ULTIMOSERVICIO) + " + " + column(t.SER.PERIODIIDAD) + " <= ? + " +
                column(t.SER.AVISAR),
            {std::int64_t{karvento::clock().today()}}};
}

BrowseColumn code(Session& t) {
    return BrowseColumn::of("Code", "@s10", t.SER.CLAVE).sized(44);
}

BrowseColumn vehicle(Session& t) {
    return BrowseColumn::of("Vehicle", "@s40", t.UNI.DESCRIPCION).sized(160);
}

// A service whose vehicle code no vehicle has still shows, its vehicle blank.
BrowseJoin itsVehicle(Session& t) {
    return {&t.Access.UNIDADES, &t.UNI.KEYCLAVE, &t.SER.UNIDAD};
}

} // namespace

void Servicios() {
    Session& t = session();
    ListDeclaration list{WindowSettings::list("Servicios", "Services schedule"), &t.Relate.SERVICIOS};
    list.layout = {.design = {405, 220}, .tabs = {"By code"}, .select = false}; // as wide as its columns
    list.browse.orders = {BrowseOrder::by(t.SER.KEYCLAVE)};
    list.browse.columns = {code(t), BrowseColumn::of("Description", "@s40", t.SER.DESCRIPCION).sized(167),
                           vehicle(t)};
    list.browse.joins = {itsVehicle(t)};
    list.form = UpdateServicios;
    runList(std::move(list));
}

void UpdateServicios() {
    Session& t = session();
    FormDeclaration form{WindowSettings::form("UpdateServicios", "Services schedule"),
                         FormSettings::of(t.Relate.SERVICIOS)};
    form.form.cancel = CancelConfirmation::Silent;
    // A service's code can be changed; another service's code is refused when the record is saved.
    form.tabs = {
        {"General",
         {entry("&Code:", t.SER.CLAVE, "@s10"),
          lookup("&Vehicle:", t.SER.UNIDAD, "@s10",
                 {.key = &t.UNI.KEYCLAVE, .shows = &t.UNI.DESCRIPCION, .list = BrowseUnidades}),
          entry("&Description:", t.SER.DESCRIPCION, "@s40"),
          spin("&To do each", t.SER.PERIODIIDAD, "@n3.0", 0, 999)
              .spokenAs(QStringLiteral("To do each, days")),
          entry("days or each", t.SER.KILOMETRAJE, "@n011.0")
              .onSameLine()
              .followedBy("miles")
              .spokenAs(QStringLiteral("Or each, miles")),
          dateEntry("&Last service:", t.SER.ULTIMOSERVICIO).calendarShows("lupa.gif"),
          entry("&Mileage:", t.SER.KILOMETROSSERVICIO, "@n011.0"),
          spin("&Alert", t.SER.AVISAR, "@n3.0", 0, 999).followedBy("days before")}},
    };
    runForm(std::move(form));
}

void Pendientes() {
    Session& t = session();
    ListDeclaration list{WindowSettings::list("Pendientes", "Services to do"), &t.Relate.SERVICIOS};
    list.layout = {.design = {420, 220},
                   .tabs = {"By code", "By vehicle"},
                   .edit = false,
                   .select = false}; // as wide as its columns
    list.browse.orders = {BrowseOrder::by(t.SER.KEYCLAVE).filteredBy(dueServices),
                          BrowseOrder::by(t.SER.KEYUNIDAD, LocatorKind::None)};
    list.browse.columns = {code(t), BrowseColumn::of("Description", "@s40", t.SER.DESCRIPCION).sized(132),
                           vehicle(t), nextServiceColumn()};
    list.browse.joins = {itsVehicle(t)};
    list.browse.headerSort = false;
    list.browse.popupEditItems = false;
    runList(std::move(list));
}

} // namespace karvento
