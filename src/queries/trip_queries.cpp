/*
 * Builds four read-only trip windows. By vehicle and by driver list the parent's trips that
 * started inside the program-wide date range, built through tripsOf, with expense and sales
 * totals. By destination and by origin go through tripsByCity, where a city drop combo filters the
 * trips and each choice reads the list again.
 */
#include "queries/trip_queries.h"

#include "dictionary/session.h"
#include "platform/program_globals.h"
#include "queries/query_window.h"
#include "runtime/text.h"

namespace karvento::queries {

namespace {

// Totals are held exactly and shown wider than a total of one window can ever need.
constexpr const char* TotalPicture = "@n-25.2";

// Takes the column by value, so a column built inline can be wrapped and returned right-aligned.
BrowseColumn right(BrowseColumn column) {
    return column.alignedRight();
}

// The trips of the parent's highlighted row that started within the date range; a key typed on the list
// locates nothing (every trip of the list has the parent's code).
BrowseSettings tripsOf(const Key& key, const Field& parent, Decimal& expenses, Decimal& sales) {
    // Only the order and the totals are set here. The callers add the columns, joins and other
    // settings to the result.
    Session& t = session();
    BrowseSettings trips;
    trips.orders = {
        BrowseOrder::by(key, LocatorKind::None).rangedOn(parent).filteredBy(inDateRange(t.VIA.INICIO))};
    // Both totals follow the rows the list reads, so they cover only the trips inside the range.
    trips.totals = {BrowseTotal::into(t.VIA.TOTALGASTOS, expenses),
                    BrowseTotal::into(t.VIA.TOTALENTREGAS, sales)};
    return trips;
}

// The trips whose destination (origin) is the city chosen in the combo, blank when the window opens.
void tripsByCity(const char* procedure, const char* title, const char* tab, const char* cityPrompt,
                 const Field& city, BrowseColumn otherEnd) {
    Session& t = session();
    // The combo's variable and the filter both refer to this local. It must stay alive while
    // runQuery uses them.
    FixedText<40> chosen; // LOC:DESTINO, LOC:ORIGEN: blank when the window opens
    QueryDeclaration query{WindowSettings::list(procedure, title)};
    query.window.designSize = {470, 256};
    query.window.rememberGeometry = false; // opens at its designed place and size every time
    query.tables = {{&t.Relate.CIUDADES, false}, {&t.Relate.VIAJES, true}};

    BrowseSettings trips;
    // A trip keeps the first 30 characters of its cities: a longer name chosen finds those.
    const std::string column = storage::columnSql(city.def());
    const std::size_t kept = static_cast<std::size_t>(city.size());
    // A city named is found through the city's key, which holds every trip with a city.
    trips.orders = {BrowseOrder::by(t.VIA.KEYREFERENCIA).filteredBy([&chosen, column, kept] {
        const std::string name(rightTrimmed(cutTo(chosen.text(), kept)));
        // With nothing chosen, the filter is "column = ''", so the window opens listing only trips
        // with a blank city. With a city chosen, say "Monterrey", it becomes "column <> '' AND
        // column = ?" bound to "Monterrey".
        return ViewFilter{name.empty() ? column + " = ?" : column + " <> '' AND " + column + " = ?", {name}};
    })};
    trips.columns = {BrowseColumn::of("Reference", "@s10", t.VIA.REFERENCIA).sized(44),
                     right(BrowseColumn::of("Start", "@d6", t.VIA.INICIO).sized(46)),
                     right(BrowseColumn::of("End", "@d6", t.VIA.FIN).sized(46)), std::move(otherEnd)};
    trips.joins = {{&t.Access.CHOFERES, &t.CHO.KEYCLAVE, &t.VIA.CHOFER},
                   {&t.Access.UNIDADES, &t.UNI.KEYCLAVE, &t.VIA.UNIDAD}};

    WindowDropComboSettings cities;
    cities.order = &t.CIU.KEYNOMBRE;
    cities.columns = {BrowseColumn::of("Nombre", "@s40", t.CIU.NOMBRE).sized(160)};
    cities.variable = TextVariable::of(chosen);
    cities.picture = "@s40"; // the whole name shows

    // The destination field gives the combo the name LOC:DESTINO, and any other field gives
    // LOC:ORIGEN.
    const QString name =
        city.def().name == "DESTRINO" ? QStringLiteral("LOC:DESTINO") : QStringLiteral("LOC:ORIGEN");
    query.controls = {
        list("BRW1", t.Access.VIAJES, std::move(trips), {8, 40, 283, 190}),
        sheet(tab, {4, 4, 462, 230}),
        prompt(cityPrompt, {10, 23, 34, 10}),
        combo(name, std::move(cities), {46, 21, 169, 12}, [](QueryWindow& w) { w.list(0).ResetQueue(); }),
        text("Vehicle:", {300, 42, 80, 10}),
        value(t.UNI.DESCRIPCION, "@s40", {300, 52, 160, 10}),
        text("Driver:", {300, 68, 80, 10}),
        value(t.CHO.NOMBRE, "@s40", {300, 78, 160, 10}),
        text("Mileage:", {300, 94, 80, 10}),
        value(t.VIA.KILOMETROS, "@n011.0", {300, 104, 60, 10}),
        text("Expenses:", {300, 120, 80, 10}),
        value(t.VIA.TOTALGASTOS, "@n-14.2", {300, 130, 70, 10}),
        text("Sales:", {300, 146, 80, 10}),
        value(t.VIA.TOTALENTREGAS, "@n-14.2", {300, 156, 70, 10}),
        closeButton({417, 238, 45, 14}),
    };
    runQuery(std::move(query));
}

} // namespace

// Lists the vehicles, with an incremental locator on their code. Under them it lists the trips of
// the highlighted vehicle inside the date range, with totals of expenses and sales.
void ConsultaViajesUnidad() {
    Session& t = session();
    Decimal LOC_TOTALGASTOS, LOC_TOTALENTREGAS;
    QueryDeclaration query{WindowSettings::list("ConsultaViajesUnidad", "Travels by vehicle")};
    query.window.designSize = {511, 256};
    query.tables = {{&t.Relate.UNIDADES, true}, {&t.Relate.VIAJES, true}};

    BrowseSettings vehicles;
    vehicles.orders = {BrowseOrder::by(t.UNI.KEYCLAVE, LocatorKind::Incremental)};
    vehicles.columns = {BrowseColumn::of("Code", "@s10", t.UNI.CLAVE).sized(44),
                        BrowseColumn::of("Description", "@s40", t.UNI.DESCRIPCION).sized(165),
                        BrowseColumn::of("Year", "@s4", t.UNI.MODELO).sized(16)};
    vehicles.spoken = QStringLiteral("Vehicles");

    // The trip columns read only VIA fields, so no join is needed.
    BrowseSettings trips = tripsOf(t.VIA.KEYUNIDAD, t.UNI.CLAVE, LOC_TOTALGASTOS, LOC_TOTALENTREGAS);
    trips.columns = {BrowseColumn::of("Reference", "@s10", t.VIA.REFERENCIA).sized(45),
                     BrowseColumn::of("Start", "@d6", t.VIA.INICIO).sized(48),
                     BrowseColumn::of("End", "@d6", t.VIA.FIN).sized(47),
                     BrowseColumn::of("From", "@s30", t.VIA.ORIGEN).sized(84),
                     BrowseColumn::of("To", "@s30", t.VIA.DESTRINO).sized(92),
                     BrowseColumn::of("Mileage", "@n011.0", t.VIA.KILOMETROS).sized(55),
                     right(BrowseColumn::of("Expenses", "@n-14.2", t.VIA.TOTALGASTOS).sized(53)),
                     right(BrowseColumn::of("Sales", "@n-14.2", t.VIA.TOTALENTREGAS).sized(56))};
    trips.headerSort = false;
    trips.spoken = QStringLiteral("Trips of the vehicle");

    // The sheet is declared first here. This is harmless to the ranging, because the vehicles list
    // still comes before the trips list.
    query.controls = {
        sheet("By code", {4, 4, 503, 230}),
        list("BRW1", t.Access.UNIDADES, std::move(vehicles), {8, 20, 301, 106}),
        prompt("Start:", {318, 23, 24, 10}),
        dateEntry(GLO.FECHA1, "GLO:FECHA1", {344, 22, 50, 11}),
        calendar(GLO.FECHA1, "GLO:FECHA1", {398, 21, 14, 13}),
        calendar(GLO.FECHA2, "GLO:FECHA2", {398, 38, 14, 13}),
        prompt("End:", {318, 40, 24, 10}),
        dateEntry(GLO.FECHA2, "GLO:FECHA2", {344, 39, 50, 11}),
        list("BRW5", t.Access.VIAJES, std::move(trips), {8, 132, 492, 89}),
        text("Total:", {270, 224, 30, 10}),
        // Each ends under its column; a long total may reach over the column before.
        value("LOC:TOTALGASTOS", LOC_TOTALGASTOS, TotalPicture, {302, 224, 130, 10})
            .spokenAs("Expenses total"),
        value("LOC:TOTALENTREGAS", LOC_TOTALENTREGAS, TotalPicture, {376, 224, 112, 10})
            .spokenAs("Sales total"),
        closeButton({458, 238, 45, 14}),
    };
    runQuery(std::move(query));
}

// Lists the drivers and, under them, the trips of the highlighted driver inside the date range. It
// shows the trip's vehicle and totals of expenses and sales.
void ConsultaViajesChofer() {
    Session& t = session();
    Decimal LOC_TOTALGASTOS, LOC_TOTALENTREGAS;
    QueryDeclaration query{WindowSettings::list("ConsultaViajesChofer", "Trips by driver")};
    query.window.designSize = {516, 256};
    query.tables = {{&t.Relate.CHOFERES, false}, {&t.Relate.VIAJES, true}};

    BrowseSettings drivers;
    drivers.orders = {BrowseOrder::by(t.CHO.KEYCLAVE)};
    drivers.columns = {BrowseColumn::of("Code", "@s10", t.CHO.CLAVE).sized(44),
                       BrowseColumn::of("Name", "@s40", t.CHO.NOMBRE).sized(80)};
    drivers.headerSort = false;
    drivers.spoken = QStringLiteral("Drivers");

    BrowseSettings trips = tripsOf(t.VIA.KEYCHOFER, t.CHO.CLAVE, LOC_TOTALGASTOS, LOC_TOTALENTREGAS);
    trips.columns = {right(BrowseColumn::of("Start", "@d6", t.VIA.INICIO).sized(45)),
                     right(BrowseColumn::of("End", "@d6", t.VIA.FIN).sized(46)),
                     BrowseColumn::of("From", "@s30", t.VIA.ORIGEN).sized(118),
                     BrowseColumn::of("To", "@s30", t.VIA.DESTRINO).sized(116),
                     BrowseColumn::of("Mileage", "@n011.0", t.VIA.KILOMETROS).sized(52),
                     right(BrowseColumn::of("Expenses", "@n-14.2", t.VIA.TOTALGASTOS).sized(54)),
                     right(BrowseColumn::of("Sales", "@n-14.2", t.VIA.TOTALENTREGAS).sized(56))};
    // The vehicle join lets the "Vehicle:" value show the highlighted trip's vehicle.
    trips.joins = {{&t.Access.UNIDADES, &t.UNI.KEYCLAVE, &t.VIA.UNIDAD}};
    trips.spoken = QStringLiteral("Trips of the driver");

    query.controls = {
        list("BRW1", t.Access.CHOFERES, std::move(drivers), {8, 20, 313, 110}),
        sheet("By code", {4, 4, 508, 232}),
        dateRows({330, 22}),
        text("Vehicle:", {330, 70, 80, 10}),
        value(t.UNI.DESCRIPCION, "@s40", {330, 80, 176, 10}),
        list("BRW8", t.Access.VIAJES, std::move(trips), {8, 136, 497, 90}),
        // Each ends under its column; a long total may reach over the column before.
        value("LOC:TOTALGASTOS", LOC_TOTALGASTOS, TotalPicture, {300, 226, 139, 10})
            .spokenAs("Expenses total"),
        value("LOC:TOTALENTREGAS", LOC_TOTALENTREGAS, TotalPicture, {383, 226, 112, 10})
            .spokenAs("Sales total"),
        closeButton({463, 240, 45, 14}),
    };
    runQuery(std::move(query));
}

// Filters on the destination field and shows the origin as the other end of each trip.
void ConsultaViajesDestino() {
    Session& t = session();
    tripsByCity("ConsultaViajesDestino", "Travels by destinations", "Por referencia",
                "&Destino:", t.VIA.DESTRINO, BrowseColumn::of("From", "@s30", t.VIA.ORIGEN).sized(80));
}

// Filters on the origin field and shows the destination as the other end of each trip.
void ConsultaViajesOrigen() {
    Session& t = session();
    tripsByCity("ConsultaViajesOrigen", "Travels by origin", "By reference", "&Origin:", t.VIA.ORIGEN,
                BrowseColumn::of("To", "@s30", t.VIA.DESTRINO).sized(120));
}

} // namespace karvento::queries
