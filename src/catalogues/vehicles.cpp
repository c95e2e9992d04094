/*
 * Declares the vehicles' list, its selection list and its four-tab form. The list shows each
 * vehicle's driver and insurer names by joining their files on the codes stored in the vehicle,
 * and three child tabs under it list the fuel loads, repairs and services ranged on the current
 * vehicle's code. The form looks codes up in the driver, department, dealer and insurer lists of
 * the other catalogue files, and the services tab takes its last column from the maintenance code.
 */
#include "catalogues/vehicles.h"

#include "catalogues/car_dealers.h"
#include "catalogues/departments.h"
#include "catalogues/drivers.h"
#include "catalogues/insurers.h"
#include "common/declared_form.h"
#include "common/list_window.h"
#include "common/window_look.h"
#include "dictionary/session.h"
#include "maintenance/next_service.h"

namespace karvento {

namespace {

// Background of the whole vehicle form window, set on its WindowSettings.
constexpr std::uint32_t FormBackground = 0x00DBF5F7;

// The vehicle list's own colours: black on pale green and white, the highlighted row white on blue.
constexpr OwnColours VehicleRows{0x00000000, 0x00D3F8DC, 0x00FFFFFF, 0x00FFFFFF, 0x00FF0000};

// Fuel-loads tab: its "Station:" display shows EST.NOMBRE, which the join below fills by reading
// the station whose code is in CAR.ESTACION; the last argument names the tab's browse control.
ChildListTab fuelLoads(Session& t) {
    ChildListTab tab{"Gas fill", &t.Relate.CARGAS, {}, {{"Station:", &t.EST.NOMBRE, "@s40"}}, "BRW2"};
    // Ranged on UNI.CLAVE, the tab holds only the loads whose vehicle key equals the code of the
    // vehicle highlighted in the list.
    tab.browse.orders = {BrowseOrder::by(t.CAR.KEYUNIDAD).rangedOn(t.UNI.CLAVE)};
    tab.browse.spoken = QStringLiteral("Fuel loads of the vehicle");
    // Eight columns whose widths add up to 49+86+46+84+43+49+44+48 = 449 units.
    tab.browse.columns = {
        BrowseColumn::of("Date", "@d6", t.CAR.FECHA).sized(49),
        BrowseColumn::of("Bill", "@s20", t.CAR.REFERENCIA).sized(86),
        BrowseColumn::of("Fuel", "@s10", t.CAR.COMBUSTIBLE).sized(46),
        BrowseColumn::of("Fuel type", "@s20", t.CAR.TIPOGASOLINA).sized(84),
        BrowseColumn::of("Gallons", "@n10.2", t.CAR.LITROS).sized(43).alignedRight(),
        BrowseColumn::of("Unit price", "@n10.2", t.CAR.PRECIO_UNITARIO).sized(49).alignedRight(),
        BrowseColumn::of("Total", "@n-11.2", t.CAR.IMPORTE).sized(44).alignedRight(),
        BrowseColumn::of("MPG", "@n12.2", t.CAR.RENDIMIENTO).sized(48).alignedRight()};
    tab.browse.joins = {{&t.Access.ESTACIONES, &t.EST.KEYCLAVE, &t.CAR.ESTACION}};
    return tab;
}

// Repairs tab, built like the fuel loads: ranged on the vehicle code through REP.KEYUNIDAD, with
// the workshop name joined from TALLERES on REP.TALLER for its display; its headers do not sort.
ChildListTab repairs(Session& t) {
    ChildListTab tab{"Repairs", &t.Relate.REPARACIONES, {}, {{"Taller:", &t.TAL.NOMBRE, "@s40"}}, "BRW3"};
    tab.browse.orders = {BrowseOrder::by(t.REP.KEYUNIDAD).rangedOn(t.UNI.CLAVE)};
    tab.browse.spoken = QStringLiteral("Repairs of the vehicle");
    tab.browse.columns = {BrowseColumn::of("Bill", "@n010", t.REP.FOLIO).sized(50),
                          BrowseColumn::of("Date", "@d6", t.REP.FECHA).sized(48),
                          BrowseColumn::of("Description", "@s40", t.REP.DESCRIPCION).sized(164),
                          BrowseColumn::of("Start", "@d6", t.REP.INICIO).sized(47),
                          BrowseColumn::of("End", "@d6", t.REP.FIN).sized(40),
                          BrowseColumn::of("Total", "@n10.2", t.REP.TOTAL).sized(40).alignedRight()};
    tab.browse.joins = {{&t.Access.TALLERES, &t.TAL.KEYCLAVE, &t.REP.TALLER}};
    tab.browse.headerSort = false;
    return tab;
}

// Services tab: no display and no join, only the vehicle's services ranged on its code; its sixth
// column, the next service, comes from nextServiceColumn.
ChildListTab services(Session& t) {
    ChildListTab tab{"Services schedule", &t.Relate.SERVICIOS, {}, {}, "BRW4"};
    tab.browse.orders = {BrowseOrder::by(t.SER.KEYUNIDAD).rangedOn(t.UNI.CLAVE)};
    tab.browse.spoken = QStringLiteral("Services of the vehicle");
    tab.browse.columns = {
        BrowseColumn::of("Description", "@s40", t.SER.DESCRIPCION).sized(165),
        BrowseColumn::of("Periodicity", "@n04.0", t.SER.PERIODIIDAD).sized(45),
        BrowseColumn::of("Miles service", "@n011.0", t.SER.KILOMETROSSERVICIO).sized(63).alignedRight(),
        BrowseColumn::of("Mileage", "@n011.0", t.SER.KILOMETRAJE).sized(56),
        BrowseColumn::of("Last service", "@d6", t.SER.ULTIMOSERVICIO).sized(55),
        nextServiceColumn()};
    return tab;
}

} // namespace

// The vehicles' main list: its rows open UpdateUnidades, and the child tabs are built from the
// same session, so their ranges and joins point at its UNI, CAR, REP and SER records.
void BrowseUnidades() {
    Session& t = session();
    ListDeclaration list{WindowSettings::list("BrowseUnidades", "Vehicles"), &t.Relate.UNIDADES};
    // As wide as the fuel loads' eight columns.
    list.layout = {.design = {490, 256},
                   .tabs = {"By code"},
                   .row = {ListButton::Insert, ListButton::Change, ListButton::Delete, ListButton::Select},
                   .locator = "&Localizar:",
                   .displays = {{"Driver:", &t.CHO.NOMBRE, "@s40"},
                                {"Year:", &t.UNI.MODELO, "@s4"},
                                {"Insurance:", &t.ASE.NOMBRE, "@s40"},
                                {"Type:", &t.UNI.TIPO, "@s20"}},
                   .first = ControlRole::Insert};
    list.browse.orders = {BrowseOrder::by(t.UNI.KEYCLAVE, LocatorKind::Incremental)};
    list.browse.columns = {BrowseColumn::of("Code", "@s10", t.UNI.CLAVE).sized(44),
                           BrowseColumn::of("Driver", "@s10", t.UNI.CHOFER).sized(45),
                           BrowseColumn::of("Insurance", "@s10", t.UNI.ASEGURADORA).sized(47),
                           BrowseColumn::of("Descripction", "@s40", t.UNI.DESCRIPCION).sized(165)};
    // These joins fill CHO.NOMBRE and ASE.NOMBRE for the Driver and Insurance displays of the
    // layout, from the codes in UNI.CHOFER and UNI.ASEGURADORA; the Driver and Insurance columns
    // show those codes themselves.
    list.browse.joins = {{&t.Access.CHOFERES, &t.CHO.KEYCLAVE, &t.UNI.CHOFER},
                         {&t.Access.ASEGURADORAS, &t.ASE.KEYCLAVE, &t.UNI.ASEGURADORA}};
    list.browse.colours = RowColours::Own;
    list.browse.own = VehicleRows;
    list.browse.selectVisible = true;
    list.form = UpdateUnidades;
    // The order here is the order of the tabs under the list: fuel loads, repairs, services.
    list.childTabs = {fuelLoads(t), repairs(t), services(t)};
    runList(std::move(list));
}

// Selection list of vehicles: three columns, one order by code, and no editing buttons, since edit
// is off.
void SelectUnidades() {
    Session& t = session();
    ListDeclaration list{WindowSettings::list("SelectUnidades", "Select vehicle"), &t.Relate.UNIDADES};
    list.window.enter = EnterMode::Plain; // Enter moves on; it never picks
    list.layout = {.design = {270, 200}, .tabs = {"By code"}, .edit = false};
    list.browse.orders = {BrowseOrder::by(t.UNI.KEYCLAVE)};
    list.browse.columns = {BrowseColumn::of("Code", "@s10", t.UNI.CLAVE).sized(45),
                           BrowseColumn::of("Description", "@s40", t.UNI.DESCRIPCION).sized(165),
                           BrowseColumn::of("Year", "@s4", t.UNI.MODELO).sized(28)};
    runList(std::move(list));
}

// The vehicle form; on a change its code entry is locked, and cancelling asks nothing.
void UpdateUnidades() {
    Session& t = session();
    WindowSettings window = WindowSettings::form("UpdateUnidades", "Vehicles");
    window.background = bgrColor(FormBackground);
    FormDeclaration form{window, FormSettings::of(t.Relate.UNIDADES)};
    form.form.codeEntryDisabledOnChange = true;
    form.form.cancel = CancelConfirmation::Silent;
    // The names under the dealer and the insurer are read again at every refresh: dealer, department,
    // insurer, driver.
    const LookupOf driver{.key = &t.CHO.KEYCLAVE, .list = BrowseChoferes, .refreshOrder = 4};
    // The driver and department lookups name no shown field, unlike the dealer and the insurer,
    // whose names are shown below their entries.
    const LookupOf department{.key = &t.DEP.KEYCLAVE, .list = BrowseDeptos, .refreshOrder = 2};
    const LookupOf dealer{.key = &t.AGE.KEYCLAVE,
                          .shows = &t.AGE.NOMBRE,
                          .list = AgenciasAutom,
                          .below = true,
                          .refreshOrder = 1};
    const LookupOf insurer{.key = &t.ASE.KEYCLAVE,
                           .shows = &t.ASE.NOMBRE,
                           .list = BrowseAseguradoras,
                           .below = true,
                           .refreshOrder = 3};
    // Each group's count matches the entries that follow it: Color 2 (bodywork, interior), Motor 4
    // (serial, liter, cylinders, fuel injection), Tyres 3 (number, size, pounds) and Purchase 7,
    // from the date down to the total; Motor starts the next column.
    form.tabs = {
        {"Vehicle data",
         {entry("&Code:", t.UNI.CLAVE, "@s10").code(), entry("&Descripction:", t.UNI.DESCRIPCION, "@s40"),
          entry("Yea&r:", t.UNI.MODELO, "@n04.0"), entry("Type:", t.UNI.TIPO, "@s20"),
          entry("Mileage:", t.UNI.KILOMETRAJE, "@n011.0"), group("Color:", 2),
          entry("Bodywork:", t.UNI.COLORCARROCERIA, "@s20"),
          entry("Interior:", t.UNI.COLORINTERIORES, "@s20"), entry("Chassis:", t.UNI.CHASIS, "@s25"),
          entry("Number plate:", t.UNI.PLACAS, "@s10"), entry("Capacity:", t.UNI.CAPACIDAD, "@s20"),
          lookup("Dri&ver:", t.UNI.CHOFER, "@s10", driver), entry("Tank:", t.UNI.TANQUE, "@s20"),
          dropList("Transmission:", t.UNI.TRASMICION, {QStringLiteral("Automática"), "Standard"}),
          entry("&Doors:", t.UNI.PUERTAS, "@s5"),
          lookup("De&partment:", t.UNI.DEPARTAMENTO, "@s10", department),
          check("Out of service", t.UNI.FUERADESERVICIO), group("Motor:", 4).inNextColumn(),
          entry("Seria&l:", t.UNI.NUMERO_MOTOR, "@s25"), entry("Liter:", t.UNI.LITROS, "@s20"),
          entry("C&ylinders:", t.UNI.CILINDROS, "@n-3.0"), check("Fuel Inyection", t.UNI.FUELINYECTION),
          group("Tyres:", 3), entry("Number:", t.UNI.NUMERO, "@n-3.0"), entry("Size:", t.UNI.MEDIDA, "@s20"),
          entry("Lbs:", t.UNI.LIBRAS, "@s20"), group("Purchase:", 7),
          entry("Da&te:", t.UNI.FECHA_DE_COMPRA, "@d6"), lookup("Seller:", t.UNI.AGENCIA, "@s10", dealer),
          // As wide as the maker's field, so that no maker is cut.
          dropCombo("&Ma&ke:", t.UNI.FABRICANTE, "@s30", {.shown = &t.FAB.NOMBRE}),
          entry("Mileage:", t.UNI.KILOMETRAJECOMPRA, "@n011.0"),
          entry("Price", t.UNI.PRECIO_COMPRA, "@n-14.2"), entry("Ta&xes:", t.UNI.IMPUESTO_COMPRA, "@n-14.2"),
          entry("Total:", t.UNI.TOTAL_COMPRA, "@n-14.2")}},
        {"Insurance",
         {lookup("Compan&y:", t.UNI.ASEGURADORA, "@s10", insurer), entry("Policy:", t.UNI.POLIZA, "@s20"),
          entry("Start:", t.UNI.INICIO_SEGURO, "@d6"), entry("Ex&pire:", t.UNI.VENCE_SEGURO, "@d6"),
          dropList("&Payment:", t.UNI.FORMA_DE_PAGO,
                   {"Mensual", "Bimestral", "Trimestral", "Semestral", "Anual"})}},
        {"Coverage",
         {grid({gridColumn("Concept", t.UNI.COBERTURA, "@s20"),
                gridColumn("% Deductible", t.UNI.DEDUCIBLE, "@n-10.2"),
                gridColumn("Limit", t.UNI.LIMITE_MAXIMO, "@n-13.2"),
                gridColumn("Premium", t.UNI.PRIMA, "@n-13.2")})
              .noHistory()}},
        {"Notes / pictures",
         {memo("Notes:", t.UNI.NOTAS, 4), fileEntry("Picture:", t.UNI.FOTO, "@s255"),
          picture(t.UNI.FOTO).at(QRect(39, 76, 362, 154)).shownWhenChosen()}},
    };
    // All four tabs go to runForm together: the vehicle data, the insurance, the coverage grid
    // without history, and the notes with the picture, which sits in a fixed rectangle and is
    // shown only once a file is chosen.
    runForm(std::move(form));
}

} // namespace karvento
