/*
 * Exercises the vehicles catalogue end to end. It covers the menu list with the names of the
 * highlighted vehicle, and the fuel-load, repair and service tabs that follow that vehicle. It
 * also covers the insert and change forms with their code lookups, drop lists, coverage grid and
 * picture box, the delete that takes fuel loads with it, and the two ways other forms select a
 * vehicle. SetUp opens every table the tests write. Each add helper clears its record buffer
 * before filling it, so earlier values never reach the next record. Stored data is read back
 * through readVehicle or vehiclesOf, and windows and widgets are found by title and object name.
 */
#include "catalogues/vehicles.h"
#include "common/picture_box.h"
#include "common/window_look.h"
#include "form_window_fixture.h"
#include "runtime/date.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QStatusBar>

namespace karvento {
namespace {

// Identifiers passed to pick: the menu entry and the toolbar entry that both open the vehicle
// list.
constexpr int VehiclesItem = -2, VehiclesTool = -100;

class Vehicles : public FormWindowTest {
protected:
    const QString listTitle = "Vehicles";
    const QString newForm = "New record";
    const QString changeForm = "Change record";

    void SetUp() override {
        FormWindowTest::SetUp();
        // Opens the vehicles table and each table the tests add to or read: fuel loads, repairs,
        // services, dealers, makers, stations and workshops.
        openData({&data->Access.UNIDADES, &data->Access.CARGAS, &data->Access.REPARACIONES,
                  &data->Access.SERVICIOS, &data->Access.AGENCIAS, &data->Access.FABRICANTES,
                  &data->Access.ESTACIONES, &data->Access.TALLERES});
    }

    // ---- fixtures
    struct VehicleRecord {
        // Only the code is needed; the other fields default to blank, so a record can be given as
        // {"V1"}.
        const char* code;
        const char* description = "";
        const char* driver = "";
        const char* insurer = "";
        const char* model = "";
        const char* type = "";
    };
    // more runs after the named fields are set and before the insert, to fill any other field of
    // the buffer, such as AGENCIA, FABRICANTE or TRASMICION.
    void addVehicle(const VehicleRecord& v, const std::function<void(UNIDADES&)>& more = {}) {
        data->UNI.clear();
        data->UNI.CLAVE = v.code;
        data->UNI.DESCRIPCION = v.description;
        data->UNI.CHOFER = v.driver;
        data->UNI.ASEGURADORA = v.insurer;
        data->UNI.MODELO = v.model;
        data->UNI.TIPO = v.type;
        if (more) more(data->UNI);
        ASSERT_EQ(data->Access.UNIDADES.Insert(), Level::Benign);
    }
    void addDealer(const char* code, const char* name) {
        data->AGE.clear();
        data->AGE.CLAVE = code;
        data->AGE.NOMBRE = name;
        ASSERT_EQ(data->Access.AGENCIAS.Insert(), Level::Benign);
    }
    void addMaker(const char* name) {
        data->FAB.clear();
        data->FAB.NOMBRE = name;
        ASSERT_EQ(data->Access.FABRICANTES.Insert(), Level::Benign);
    }
    void addStation(const char* code, const char* name) {
        data->EST.clear();
        data->EST.CLAVE = code;
        data->EST.NOMBRE = name;
        ASSERT_EQ(data->Access.ESTACIONES.Insert(), Level::Benign);
    }
    void addWorkshop(const char* code, const char* name) {
        data->TAL.clear();
        data->TAL.CLAVE = code;
        data->TAL.NOMBRE = name;
        ASSERT_EQ(data->Access.TALLERES.Insert(), Level::Benign);
    }
    // The date is a day number and defaults to 0 when the load's date does not matter.
    void addFuelLoad(const char* vehicle, const char* bill, const char* station, std::int32_t date = 0) {
        data->CAR.clear();
        data->CAR.UNIDAD = vehicle;
        data->CAR.REFERENCIA = bill;
        data->CAR.ESTACION = station;
        data->CAR.FECHA = std::int64_t{date};
        ASSERT_EQ(data->Access.CARGAS.Insert(), Level::Benign);
    }
    void addRepair(const char* vehicle, const char* description, const char* workshop) {
        data->REP.clear();
        data->REP.UNIDAD = vehicle;
        data->REP.DESCRIPCION = description;
        data->REP.TALLER = workshop;
        ASSERT_EQ(data->Access.REPARACIONES.Insert(), Level::Benign);
    }
    // days is the periodicity, and last is the day number of the last service, 0 when it was never
    // done.
    void addService(const char* code, const char* vehicle, const char* description, int days,
                    std::int32_t last) {
        data->SER.clear();
        data->SER.CLAVE = code;
        data->SER.UNIDAD = vehicle;
        data->SER.DESCRIPCION = description;
        data->SER.PERIODIIDAD = days;
        data->SER.ULTIMOSERVICIO = std::int64_t{last};
        ASSERT_EQ(data->Access.SERVICIOS.Insert(), Level::Benign);
    }
    // Fetches by the code key; on success the record stays in data->UNI for the field checks that
    // follow.
    bool readVehicle(const char* code) {
        data->UNI.CLAVE = code;
        return data->Access.UNIDADES.Fetch(data->UNI.KEYCLAVE) == Level::Benign;
    }
    // The vehicle codes of the records of a table that names them, in its vehicle key's order.
    std::vector<std::string> vehiclesOf(FileManager& table, const Key& key, const Field& vehicle,
                                        const Field& text) {
        // Returns vehicle|text strings such as V2|F-2, in the order of the key given.
        return stored(table, key, vehicle, text);
    }

    // ---- the windows
    BrowseBox* openList() {
        pick(VehiclesItem);
        BrowseBox* b = vehicles();
        EXPECT_NE(b, nullptr);
        return b;
    }
    // Child lists are found by object name inside the vehicle window: BRW2 holds fuel loads, BRW3
    // repairs and BRW4 services.
    BrowseBox* childList(const QString& name) const { return named<BrowseBox>(listTitle, name); }
    BrowseBox* vehicles() const { return named<BrowseBox>(listTitle, "?Browse"); }
};

TEST_F(Vehicles, TheListShowsItsOwnColoursAndTheHighlightedVehiclesNames) {
    addDriver("C1", "Mario");
    addInsurer("A1", "Atlas");
    addVehicle({"V1", "Pickup roja", "C1", "A1", "2007", "Pickup"});
    // V2's driver ZZ has no driver record, and V3 has neither driver nor insurer, so their name
    // labels show blank when they are highlighted.
    addVehicle({"V2", "Torton", "ZZ", "A1", "2011", "Camion"});
    addVehicle({"V3", "Sedan"});
    BrowseBox* b = openList();
    ASSERT_NE(b, nullptr);
    // Picking the menu item and the toolbar entry again must bring the same window forward.
    pick(VehiclesItem);
    pick(VehiclesTool);
    EXPECT_EQ(windowsTitled(listTitle), 1) << "one running instance from the menu and the toolbar";
    EXPECT_EQ(QApplication::focusWidget(), button(listTitle, "&Insert")) << "the first field";
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(b->heading(c), (QStringList{"Code", "Driver", "Insurance", "Descripction"})[c]);
    EXPECT_EQ(column(b), (std::vector<QString>{"V1", "V2", "V3"}));
    // Backgrounds are compared cell by cell: row 0 column 0 and row 2 column 1 expect one value,
    // and row 1 column 3 expects another.
    EXPECT_EQ(b->cellBackground(0, 0), bgrColor(0x00D3F8DC));
    EXPECT_EQ(b->cellBackground(1, 3), bgrColor(0x00FFFFFF));
    EXPECT_EQ(b->cellBackground(2, 1), bgrColor(0x00D3F8DC));
    EXPECT_TRUE(button(listTitle, "&Select")->isVisible()) << "visible though nothing is selected";
    // The labels beside the list follow the highlighted row, here V1. The driver and insurer names
    // are looked up by code, and the year and type are shown as stored.
    EXPECT_EQ(label(listTitle, "CHO:NOMBRE"), "Mario");
    EXPECT_EQ(label(listTitle, "ASE:NOMBRE"), "Atlas");
    EXPECT_EQ(label(listTitle, "UNI:MODELO"), "2007");
    EXPECT_EQ(label(listTitle, "UNI:TIPO"), "Pickup");
    EXPECT_EQ(label(listTitle, "?CHO:NOMBRE:Prompt"), "Driver:");

    focus(b->table());
    key(Qt::Key_Down);
    EXPECT_EQ(label(listTitle, "CHO:NOMBRE"), "") << "a driver of no record shows blank";
    EXPECT_EQ(label(listTitle, "ASE:NOMBRE"), "Atlas");
    EXPECT_EQ(label(listTitle, "UNI:TIPO"), "Camion");
    key(Qt::Key_Down);
    EXPECT_EQ(label(listTitle, "ASE:NOMBRE"), "");

    clickHeader(b, 3);
    EXPECT_EQ(b->heading(3), "Descripction[+]");
    EXPECT_EQ(column(b, 3), (std::vector<QString>{"Pickup roja", "Sedan", "Torton"}));
}

TEST_F(Vehicles, TheChildTabsFollowTheHighlightedVehicle) {
    addStation("S1", "Shell Centro");
    addWorkshop("T1", "Taller Lopez");
    addVehicle({"V1", "Pickup"});
    addVehicle({"V2", "Torton"});
    addVehicle({"V3", "Sedan"});
    // V1's loads list F-100 before F-101 although F-101 is dated earlier, so the date sort below
    // visibly reverses them.
    addFuelLoad("V1", "F-100", "S1", dayNumber(2026, 1, 5));
    addFuelLoad("V2", "F-200", "S1", dayNumber(2026, 1, 7));
    // Station S9 has no record, so selecting this load blanks the station name.
    addFuelLoad("V1", "F-101", "S9", dayNumber(2026, 1, 3));
    addRepair("V1", "Frenos", "T1");
    addRepair("V2", "Clutch", "T1");
    addService("S1", "V2", "Afinacion", 90, dayNumber(2026, 1, 1));
    BrowseBox* b = openList();
    ASSERT_NE(b, nullptr);
    BrowseBox* fuel = childList("BRW2");
    ASSERT_NE(fuel, nullptr);
    EXPECT_EQ(window(listTitle)->findChild<QTabWidget*>()->tabText(1), "Gas fill");

    showTab(listTitle, 1);
    EXPECT_EQ(column(fuel, 1), (std::vector<QString>{"F-100", "F-101"})) << "V1's, in the key's order";
    EXPECT_EQ(label(listTitle, "EST:NOMBRE"), "Shell Centro");
    clickRow(fuel, 1);
    EXPECT_EQ(label(listTitle, "EST:NOMBRE"), "") << "a station of no record shows blank";
    clickHeader(fuel, 0);
    EXPECT_EQ(fuel->heading(0), "Date[+]");
    EXPECT_EQ(column(fuel, 1), (std::vector<QString>{"F-101", "F-100"}));

    // Back on the list tab, Down moves to V2, and the fuel tab then shows only V2's load.
    showTab(listTitle, 0);
    focus(b->table());
    key(Qt::Key_Down);
    showTab(listTitle, 1);
    EXPECT_EQ(column(fuel, 1), (std::vector<QString>{"F-200"}));
    EXPECT_EQ(label(listTitle, "EST:NOMBRE"), "Shell Centro");
    showTab(listTitle, 2);
    BrowseBox* repairs = childList("BRW3");
    EXPECT_EQ(column(repairs, 2), (std::vector<QString>{"Clutch"}));
    EXPECT_EQ(label(listTitle, "TAL:NOMBRE"), "Taller Lopez");
    clickHeader(repairs, 2);
    EXPECT_EQ(repairs->heading(2), "Description") << "the repairs can't be re-ordered";
    showTab(listTitle, 3);
    EXPECT_EQ(column(childList("BRW4")), (std::vector<QString>{"Afinacion"}));

    // Down again reaches V3, which has no fuel loads, repairs or services.
    showTab(listTitle, 0);
    focus(b->table());
    key(Qt::Key_Down);
    showTab(listTitle, 1);
    EXPECT_EQ(fuel->rowCount(), 0) << "V3 has no fuel loads";
    EXPECT_EQ(label(listTitle, "EST:NOMBRE"), "") << "nor a station";
}

TEST_F(Vehicles, TheNextServiceIsTheLastOnePlusItsPeriodicity) {
    addVehicle({"V1", "Pickup"});
    // The next date is the last service's day number plus the periodicity in days. 5 March 2026
    // plus 30 is 4 April, since March has 31 days, and 1 March 2027 plus 366 is 1 March 2028,
    // since February 2028 has 29 days. A periodicity of 0 gives the last date itself. A last date
    // of 0 plus 30 shows as 27/01/1801, while 0 plus 2 shows blank.
    const struct {
        const char* description;
        int days;
        std::int32_t last;
        const char* next;
    } cases[] = {
        {"Monthly", 30, dayNumber(2026, 3, 5), "4/04/2026"},
        {"Never done", 30, 0, "27/01/1801"},
        {"Never done, short", 2, 0, ""},
        {"Every time", 0, dayNumber(2026, 1, 10), "10/01/2026"},
        {"Yearly, leap", 366, dayNumber(2027, 3, 1), "1/03/2028"},
    };
    int n = 0;
    // Codes S1 to S5 follow the cases' order, and the loop below pairs row r with case r, relying
    // on the list showing them in that order.
    for (const auto& c : cases)
        addService(("S" + std::to_string(++n)).c_str(), "V1", c.description, c.days, c.last);
    openList();
    showTab(listTitle, 3);
    BrowseBox* services = childList("BRW4");
    ASSERT_EQ(services->rowCount(), int(std::size(cases)));
    EXPECT_EQ(services->heading(5), "Next service");
    for (int r = 0; r < services->rowCount(); ++r)
        EXPECT_EQ(services->cellText(r, 5).trimmed(), cases[r].next) << cases[r].description;
    // Sorting by periodicity ascending puts the 0-day service first.
    clickHeader(services, 1);
    EXPECT_EQ(services->heading(1), "Periodicity[+]") << "the service list sorts by its headings";
    EXPECT_EQ(services->cellText(0, 0).trimmed(), "Every time");
}

TEST_F(Vehicles, TheIncrementalLocatorShowsWhatWasTyped) {
    for (const char* code : {"A10", "B20", "B25", "C30", "C31"})
        addVehicle({code});
    BrowseBox* b = openList();
    ASSERT_NE(b, nullptr);
    QLineEdit* locator = field(listTitle, "?Locator");
    ASSERT_NE(locator, nullptr);
    EXPECT_EQ(label(listTitle, "?Locator:Prompt"), "&Localizar:");
    // typeInto sends the keys to the list, which echoes them into the locator entry; b2 finds B20,
    // the first code from B2 on, with case ignored.
    typeInto(b, "b2");
    EXPECT_EQ(locator->text(), "b2");
    EXPECT_EQ(highlighted(b), "B20");
    typeInto(b, "5");
    EXPECT_EQ(highlighted(b), "B25");
    // Backspace shortens the locator back to b2, and the highlight returns to B20.
    key(Qt::Key_Backspace);
    EXPECT_EQ(locator->text(), "b2");
    EXPECT_EQ(highlighted(b), "B20");
    typeIn(listTitle, "?Locator", "c31");
    EXPECT_EQ(highlighted(b), "C31") << "a text accepted in the entry positions the list";
}

TEST_F(Vehicles, AVehicleIsInsertedWithItsLookupsAndTabs) {
    addDriver("C1", "Mario");
    addDepartment("P1", "Ventas");
    addInsurer("A1", "Atlas");
    addDealer("G2", "Autos del Golfo");
    addDealer("G5", "Gallegos Motors");
    addMaker("Ford");
    addMaker("Nissan");
    addVehicle({"V1", "Pickup"});
    openList();
    click(listTitle, "&Insert");
    ASSERT_NE(window(newForm), nullptr);
    // The new form starts on the code entry.
    EXPECT_EQ(QApplication::focusWidget(), field(newForm, "UNI:CLAVE"));
    typeIn(newForm, "UNI:CLAVE", "V9");
    typeIn(newForm, "UNI:DESCRIPCION", "Camion Torton");
    typeIn(newForm, "UNI:MODELO", "2007");
    typeIn(newForm, "UNI:KILOMETRAJE", "125000");
    typeIn(newForm, "UNI:COLORCARROCERIA", "Blanco");
    typeIn(newForm, "UNI:CHOFER", "c1");
    typeIn(newForm, "UNI:DEPARTAMENTO", "P1");
    EXPECT_EQ(windowsTitled("Departments"), 0) << "codes found open no list";
    choose(newForm, "UNI:TRASMICION", "Standard");
    typeIn(newForm, "UNI:CILINDROS", "8");
    // G3 has no dealer, so the dealers list opens on G5, the first code after it (G2 < G3 < G5);
    // Select copies G5 back and fills the dealer name.
    typeIn(newForm, "UNI:AGENCIA", "G3");
    ASSERT_EQ(windowsTitled("Car sellers"), 1) << "a dealer of no record opens the dealers";
    EXPECT_EQ(highlighted(list("Car sellers")), "G5") << "at the next code";
    click("Car sellers", "&Select");
    EXPECT_EQ(text(newForm, "UNI:AGENCIA"), "G5");
    EXPECT_EQ(label(newForm, "AGE:NOMBRE"), "Gallegos Motors");
    // The maker is a drop list completed from what is typed, so ni matches Nissan.
    typeIn(newForm, "UNI:FABRICANTE", "ni");
    EXPECT_EQ(named<QComboBox>(newForm, "UNI:FABRICANTE")->currentText(), "Nissan") << "completed";
    typeIn(newForm, "UNI:KILOMETRAJECOMPRA", "1500");
    typeIn(newForm, "UNI:PRECIO_COMPRA", "350000");
    typeIn(newForm, "UNI:ASEGURADORA", "A1");
    EXPECT_EQ(label(newForm, "ASE:NOMBRE"), "Atlas");
    typeIn(newForm, "UNI:VENCE_SEGURO", "04/03/2027");
    choose(newForm, "UNI:FORMA_DE_PAGO", "Trimestral");
    // Grid entries are numbered from 1 on the form and stored from 0, so COBERTURA[1] lands in
    // COBERTURA[0].
    typeIn(newForm, "UNI:COBERTURA[1]", "Danos materiales");
    typeIn(newForm, "UNI:PRIMA[1]", "1234.5");
    // The notes entry sits on another tab, so that tab is shown before its text is set.
    auto* notes = named<QPlainTextEdit>(newForm, "UNI:Notas");
    showTabOf(newForm, notes);
    notes->setPlainText("Llantas nuevas");
    click(newForm, "&OK");
    EXPECT_EQ(window(newForm), nullptr);
    EXPECT_TRUE(boxes.shown.empty());

    ASSERT_TRUE(readVehicle("V9"));
    EXPECT_EQ(data->UNI.DESCRIPCION.text(), "Camion Torton");
    EXPECT_EQ(data->UNI.MODELO.text(), "2007") << "the year as text";
    // The mileage comes back as a decimal, while the year and the purchase mileage are stored as
    // text.
    EXPECT_EQ(data->UNI.KILOMETRAJE.decimal(), Decimal(125000));
    EXPECT_EQ(data->UNI.KILOMETRAJECOMPRA.text(), "1500") << "the purchase mileage as text";
    EXPECT_EQ(data->UNI.CHOFER.text(), "c1") << "as typed: the code key ignores case";
    EXPECT_EQ(data->UNI.DEPARTAMENTO.text(), "P1");
    EXPECT_EQ(data->UNI.AGENCIA.text(), "G5");
    EXPECT_EQ(data->UNI.ASEGURADORA.text(), "A1");
    EXPECT_EQ(data->UNI.FABRICANTE.text(), "Nissan");
    EXPECT_EQ(data->UNI.TRASMICION.text(), "Standard");
    EXPECT_EQ(data->UNI.FORMA_DE_PAGO.text(), "Trimestral");
    EXPECT_EQ(data->UNI.CILINDROS.toInt(), 8);
    EXPECT_EQ(data->UNI.VENCE_SEGURO.toInt(), dayNumber(2027, 3, 4));
    EXPECT_EQ(data->UNI.PRECIO_COMPRA.decimal(), Decimal(350000));
    EXPECT_EQ(data->UNI.COBERTURA[0].text(), "Danos materiales");
    // 1234.5 as typed comes back as 1234.50.
    EXPECT_EQ(data->UNI.PRIMA[0].decimal(), *Decimal::parse("1234.50"));
    EXPECT_EQ(data->UNI.COLORCARROCERIA.text(), "Blanco");
    EXPECT_EQ(data->UNI.NOTAS.text(), "Llantas nuevas");
    EXPECT_EQ(highlighted(vehicles()), "V9") << "the list stands on the new vehicle";
}

TEST_F(Vehicles, ChangingAVehicleKeepsItsCodeAndTheNamesFollowTheirCodes) {
    addInsurer("A1", "Atlas");
    addInsurer("B2", "Bupa");
    addDealer("G2", "Autos del Golfo");
    addDealer("G5", "Gallegos Motors");
    // V1 starts with dealer G2 and insurer A1; the end of the test checks that both are unchanged.
    addVehicle({"V1", "Pickup", "", "A1"}, [](UNIDADES& u) { u.AGENCIA = "G2"; });
    openList();
    click(listTitle, "&Change");
    ASSERT_NE(window(changeForm), nullptr);
    // The code is disabled on change, so the focus starts on the description.
    EXPECT_FALSE(field(changeForm, "UNI:CLAVE")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), field(changeForm, "UNI:DESCRIPCION"));
    EXPECT_EQ(label(changeForm, "AGE:NOMBRE"), "Autos del Golfo");
    EXPECT_EQ(label(changeForm, "ASE:NOMBRE"), "Atlas");
    // g5 in lower case still finds Gallegos Motors.
    typeIn(changeForm, "UNI:AGENCIA", "g5");
    EXPECT_EQ(label(changeForm, "AGE:NOMBRE"), "Gallegos Motors");
    typeIn(changeForm, "UNI:AGENCIA", "");
    EXPECT_EQ(label(changeForm, "AGE:NOMBRE"), "") << "a blank code is not looked up";
    EXPECT_EQ(windowsTitled("Car sellers"), 0);
    // The lookup button opens the insurers list at A1, and Down moves to B2 before Select copies
    // it back.
    press(changeForm, "?UNI:ASEGURADORA:Lookup");
    ASSERT_EQ(windowsTitled("Insurance companies"), 1);
    key(Qt::Key_Down);
    click("Insurance companies", "&Select");
    EXPECT_EQ(text(changeForm, "UNI:ASEGURADORA"), "B2");
    EXPECT_EQ(label(changeForm, "ASE:NOMBRE"), "Bupa");

    // ZZ matches no dealer, so the list opens; closing it without a choice leaves the code in
    // place and the name blank.
    typeIn(changeForm, "UNI:AGENCIA", "ZZ");
    ASSERT_EQ(windowsTitled("Car sellers"), 1);
    click("Car sellers", "&Close");
    EXPECT_EQ(QApplication::focusWidget(), field(changeForm, "UNI:AGENCIA")) << "the focus stays in the code";
    EXPECT_EQ(label(changeForm, "AGE:NOMBRE"), "");
    // OK repeats the lookup of ZZ, and closing the list again leaves the form open with nothing
    // saved.
    click(changeForm, "&OK");
    ASSERT_EQ(windowsTitled("Car sellers"), 1) << "OK looks the code up again";
    click("Car sellers", "&Close");
    EXPECT_NE(window(changeForm), nullptr) << "nothing saved";
    click(changeForm, "&Cancel");
    EXPECT_EQ(window(changeForm), nullptr);
    EXPECT_TRUE(boxes.shown.empty()) << "cancel closes silently";
    // Cancel discarded every edit, so the stored dealer and insurer are the originals.
    ASSERT_TRUE(readVehicle("V1"));
    EXPECT_EQ(data->UNI.AGENCIA.text(), "G2");
    EXPECT_EQ(data->UNI.ASEGURADORA.text(), "A1");
}

TEST_F(Vehicles, TheMakerComesFromTheMakersAndAStoredOneIsKept) {
    const char* longest = "Mercedes-Benz Camiones y Buses"; // thirty characters
    addMaker("Ford");
    // Makers are inserted with mixed case, so the list order shows that case is ignored.
    addMaker(longest);
    addMaker("nissan");
    // Tatra is not among the makers, yet the form must still show and store it.
    addVehicle({"V1", "Pickup"}, [](UNIDADES& u) { u.FABRICANTE = "Tatra"; });
    openList();
    click(listTitle, "&Change");
    auto* maker = named<QComboBox>(changeForm, "UNI:FABRICANTE");
    ASSERT_NE(maker, nullptr);
    QStringList rows;
    for (int i = 0; i < maker->count(); ++i)
        rows << maker->itemText(i);
    EXPECT_EQ(rows, (QStringList{"Ford", longest, "nissan"})) << "by name, case ignored";
    EXPECT_EQ(maker->currentText(), "Tatra") << "a stored maker the makers lack is shown";
    // Only the description changes, so the save leaves the stored maker untouched.
    typeIn(changeForm, "UNI:DESCRIPCION", "Volteo");
    click(changeForm, "&OK");
    ASSERT_TRUE(readVehicle("V1"));
    EXPECT_EQ(data->UNI.FABRICANTE.text(), "Tatra") << "and kept";

    click(listTitle, "&Change");
    // A maker outside the list is refused: the entry is emptied and keeps the focus.
    typeIn(changeForm, "UNI:FABRICANTE", "Skoda");
    maker = named<QComboBox>(changeForm, "UNI:FABRICANTE");
    EXPECT_TRUE(hasFocus(maker)) << "an unknown maker keeps the focus";
    EXPECT_EQ(maker->currentText(), "") << "and is cleared";
    // mer completes to the longest maker, and the entry must be wide enough to show it whole.
    typeIn(changeForm, "UNI:FABRICANTE", "mer");
    EXPECT_EQ(maker->currentText(), longest);
    QFontMetrics metrics(maker->font());
    EXPECT_GE(maker->lineEdit()->width(), metrics.horizontalAdvance(longest)) << "the whole name shows";
    click(changeForm, "&OK");
    ASSERT_TRUE(readVehicle("V1"));
    EXPECT_EQ(data->UNI.FABRICANTE.text(), longest) << "never cut";
}

TEST_F(Vehicles, TheCoverageGridIsStoredRowByRowAndRefusesAmountsTooLong) {
    openList();
    click(listTitle, "&Insert");
    typeIn(newForm, "UNI:CLAVE", "V1");
    // A grid row is concept, deductible, maximum limit and premium. The focus runs along a row
    // before moving to the next, so PRIMA[1] leads to COBERTURA[2].
    typeIn(newForm, "UNI:COBERTURA[1]", "Danos");
    EXPECT_EQ(QApplication::focusWidget(), field(newForm, "UNI:DEDUCIBLE[1]"))
        << "row by row, concept to premium";
    // The form's object names spell the limit with accents, while the record member is
    // LIMITE_MAXIMO.
    for (const char* name : {"UNI:DEDUCIBLE[1]", "UNI:LÍMITE_MÁXIMO[1]", "UNI:PRIMA[1]"})
        EXPECT_NE(field(newForm, name), nullptr) << name;
    typeIn(newForm, "UNI:DEDUCIBLE[1]", "5");
    typeIn(newForm, "UNI:LÍMITE_MÁXIMO[1]", "450000");
    typeIn(newForm, "UNI:PRIMA[1]", "8200.5");
    EXPECT_EQ(QApplication::focusWidget(), field(newForm, "UNI:COBERTURA[2]"));
    // Row 2 is left empty while row 3 and row 10's premium are filled, to show that each row is
    // stored at its own index.
    typeIn(newForm, "UNI:COBERTURA[3]", "Robo total");
    typeIn(newForm, "UNI:DEDUCIBLE[3]", "10");
    typeIn(newForm, "UNI:PRIMA[10]", "99");

    // Amounts beyond their field's digits are refused as they are typed, never stored cut.
    const struct {
        const char* name;
        const char* typed;
        const char* kept;
    } tooLong[] = {{"UNI:DEDUCIBLE[2]", "123456", "0.00"},
                   {"UNI:LÍMITE_MÁXIMO[2]", "12345678", "0.00"},
                   {"UNI:PRIMA[1]", "10000000", "8,200.50"}};
    // Each refused value leaves the entry focused with its previous text: 0.00 for the untouched
    // row 2, and 8,200.50 for the premium already typed.
    for (const auto& c : tooLong) {
        typeIn(newForm, c.name, c.typed);
        EXPECT_EQ(QApplication::focusWidget(), field(newForm, c.name)) << c.name;
        EXPECT_EQ(text(newForm, c.name), c.kept) << c.name;
        EXPECT_FALSE(statusLine().isEmpty()) << "the reason, in the status bar";
    }
    click(newForm, "&OK");
    EXPECT_EQ(window(newForm), nullptr);
    ASSERT_TRUE(readVehicle("V1"));
    // Form row n is stored at index n-1: row 3 goes to COBERTURA[2] and row 10's premium to
    // PRIMA[9]. The skipped row 2 stays blank and zero.
    EXPECT_EQ(data->UNI.COBERTURA[0].text(), "Danos");
    EXPECT_EQ(data->UNI.DEDUCIBLE[0].decimal(), Decimal(5));
    EXPECT_EQ(data->UNI.LIMITE_MAXIMO[0].decimal(), Decimal(450000));
    EXPECT_EQ(data->UNI.PRIMA[0].decimal(), *Decimal::parse("8200.50"));
    EXPECT_EQ(data->UNI.COBERTURA[1].text(), "");
    EXPECT_EQ(data->UNI.DEDUCIBLE[1].decimal(), Decimal(0));
    EXPECT_EQ(data->UNI.COBERTURA[2].text(), "Robo total");
    EXPECT_EQ(data->UNI.DEDUCIBLE[2].decimal(), Decimal(10));
    EXPECT_EQ(data->UNI.PRIMA[9].decimal(), Decimal(99));

    // The history key brings back the last vehicle's description, never a coverage row.
    click(listTitle, "&Insert");
    QLineEdit* firstConcept = field(newForm, "UNI:COBERTURA[1]");
    showTabOf(newForm, firstConcept);
    focus(firstConcept);
    // Ctrl+' is the history key; on the first coverage concept it fills nothing.
    key(Qt::Key_Apostrophe, Qt::ControlModifier);
    EXPECT_EQ(text(newForm, "UNI:COBERTURA[1]"), "");
    showTab(newForm, 0);
    focus(field(newForm, "UNI:CLAVE"));
    // On the code entry the same key fills V1, the code of the vehicle just saved.
    key(Qt::Key_Apostrophe, Qt::ControlModifier);
    EXPECT_EQ(text(newForm, "UNI:CLAVE"), "V1");
    click(newForm, "&Cancel");
    EXPECT_EQ(window(newForm), nullptr);
}

TEST_F(Vehicles, TheDropListsStoreOnlyWhatIsChosenAndKeepAStoredText) {
    // Manual is stored directly; the form must show it and save it back unchanged.
    addVehicle({"V1", "Pickup"}, [](UNIDADES& u) { u.TRASMICION = "Manual"; });
    openList();
    click(listTitle, "&Change");
    auto* transmission = named<QComboBox>(changeForm, "UNI:TRASMICION");
    ASSERT_NE(transmission, nullptr);
    EXPECT_EQ(transmission->currentText(), "Manual");
    auto* payment = named<QComboBox>(changeForm, "UNI:FORMA_DE_PAGO");
    EXPECT_EQ(payment->currentIndex(), -1) << "nothing chosen";
    typeIn(changeForm, "UNI:DESCRIPCION", "Pickup 4x4");
    click(changeForm, "&OK");
    ASSERT_TRUE(readVehicle("V1"));
    EXPECT_EQ(data->UNI.TRASMICION.text(), "Manual");
    EXPECT_EQ(data->UNI.FORMA_DE_PAGO.text(), "");

    // A new vehicle saved without touching either drop list stores both blank.
    click(listTitle, "&Insert");
    typeIn(newForm, "UNI:CLAVE", "V2");
    click(newForm, "&OK");
    ASSERT_TRUE(readVehicle("V2"));
    EXPECT_EQ(data->UNI.TRASMICION.text(), "") << "no transmission the user did not choose";
    EXPECT_EQ(data->UNI.FORMA_DE_PAGO.text(), "");
}

TEST_F(Vehicles, DeletingAVehicleDeletesItsFuelLoadsAndNothingElse) {
    addVehicle({"V1", "Pickup"});
    addVehicle({"V2", "Torton"});
    addFuelLoad("V1", "F-1", "");
    addFuelLoad("V2", "F-2", "");
    // V1 gets two fuel loads, a repair and a service; only the fuel loads should go with it.
    addFuelLoad("V1", "F-3", "");
    addRepair("V1", "Frenos", "");
    addService("S1", "V1", "Afinacion", 90, 0);
    openList();
    // The queued Yes answers the delete confirmation, which this list shows instead of a delete
    // form.
    boxes.answers = {ButtonYes};
    click(listTitle, "&Delete");
    EXPECT_EQ(titles(), (std::vector<std::string>{"Confirmar Borrado"}));
    EXPECT_EQ(window("Delete record"), nullptr) << "the form never opens";
    EXPECT_FALSE(readVehicle("V1"));
    EXPECT_TRUE(readVehicle("V2"));
    // Fuel loads F-1 and F-3 went with V1, and V2's load stays.
    EXPECT_EQ(vehiclesOf(data->Access.CARGAS, data->CAR.KEYUNIDAD, data->CAR.UNIDAD, data->CAR.REFERENCIA),
              (std::vector<std::string>{"V2|F-2"}));
    EXPECT_EQ(
        vehiclesOf(data->Access.REPARACIONES, data->REP.KEYUNIDAD, data->REP.UNIDAD, data->REP.DESCRIPCION),
        (std::vector<std::string>{"V1|Frenos"}));
    EXPECT_EQ(
        vehiclesOf(data->Access.SERVICIOS, data->SER.KEYUNIDAD, data->SER.UNIDAD, data->SER.DESCRIPCION),
        (std::vector<std::string>{"V1|Afinacion"}));
    EXPECT_EQ(column(vehicles()), (std::vector<QString>{"V2"}));
}

TEST_F(Vehicles, SelectUnidadesPicksForAFormAndEnterNeverPicks) {
    addVehicle({"V1", "Pickup", "", "", "2007"});
    addVehicle({"V3", "Torton", "", "", "2011"});
    // The caller is a fuel-load form whose vehicle code is looked up through SelectUnidades.
    openCaller([]() -> RelationManager& { return session().Relate.CARGAS; },
               []() -> Field& { return session().CAR.UNIDAD; },
               []() -> const Key& { return session().UNI.KEYCLAVE; }, SelectUnidades);
    const QString select = "Select vehicle";
    // V2 has no vehicle, so the selection list opens on V3, the next code.
    type(callerTitle, "&Code:", "V2");
    ASSERT_NE(window(select), nullptr);
    BrowseBox* b = list(select);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(b->heading(c), (QStringList{"Code", "Description", "Year"})[c]);
    EXPECT_EQ(highlighted(b), "V3") << "at the next code";
    EXPECT_EQ(QApplication::focusWidget(), b->table()) << "the list is the first field";
    EXPECT_TRUE(button(select, "&Select")->isVisible());
    // The first Enter moves the focus off the table and the second lands on the Select button;
    // neither press closes the window.
    key(Qt::Key_Return);
    EXPECT_NE(window(select), nullptr) << "Enter moves on, it never selects";
    EXPECT_NE(QApplication::focusWidget(), b->table());
    key(Qt::Key_Return); // on the Select button now
    EXPECT_NE(window(select), nullptr);
    typeInto(b, "v");
    EXPECT_EQ(highlighted(b), "V1") << "a step locator";
    // Sorting by year ascending keeps V1 (2007) highlighted, and Select returns it to the caller.
    clickHeader(b, 2);
    EXPECT_EQ(b->heading(2), "Year[+]");
    click(select, "&Select");
    EXPECT_EQ(window(select), nullptr);
    EXPECT_EQ(shown(callerTitle, "&Code:"), "V1");
}

TEST_F(Vehicles, TheVehicleListSelectsForAFormBesideTheMenusCopy) {
    addVehicle({"V1", "Pickup"});
    addVehicle({"V5", "Torton"});
    addFuelLoad("V5", "F-5", "");
    openList();
    // Here the lookup uses BrowseUnidades, the full vehicle list, from a service form.
    openCaller([]() -> RelationManager& { return session().Relate.SERVICIOS; },
               []() -> Field& { return session().SER.UNIDAD; },
               []() -> const Key& { return session().UNI.KEYCLAVE; }, BrowseUnidades);
    // V4 is missing, so a second vehicle window opens on V5, and its fuel-load tab works as in the
    // registered list.
    type(callerTitle, "&Code:", "V4");
    ASSERT_EQ(windowsTitled(listTitle), 2) << "a selection list beside the registered one";
    BrowseBox* b = vehicles();
    EXPECT_EQ(highlighted(b), "V5");
    showTab(listTitle, 1);
    EXPECT_EQ(column(childList("BRW2"), 1), (std::vector<QString>{"F-5"}));
    showTab(listTitle, 0);
    // Select closes only the selection copy and returns V5.
    click(listTitle, "&Select");
    EXPECT_EQ(windowsTitled(listTitle), 1);
    EXPECT_EQ(shown(callerTitle, "&Code:"), "V5");
}

// Pictures of every kind are fitted into the box with their proportions kept, or leave it empty; none
// holds the form up.
TEST_F(Vehicles, APictureIsFittedIntoItsBoxOrLeavesItEmpty) {
    // Writes a solid PNG of the given size into the test directory and returns its path.
    auto picture = [this](const char* name, int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    };
    // A file with a picture's extension but text content, which must load as no picture.
    const QString broken = dir.filePath("notes.jpg");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no picture at all");
    file.close();
    addVehicle({"V1", "Pickup"});
    openList();
    click(listTitle, "&Change");
    auto* box = named<PictureBox>(changeForm, "?UNI:FOTO:Picture");
    ASSERT_NE(box, nullptr);
    showTabOf(changeForm, box);
    const QSize room = box->size();
    // The box is 362 by 154 dialog units, converted through its own font.
    EXPECT_EQ(room, DialogUnits(box->font()).size(QSize(362, 154)));
    const struct {
        QString path;
        QSize natural; // empty: no picture
    } cases[] = {
        {picture("large.png", 3000, 1000), {3000, 1000}},
        {picture("small.png", 60, 40), {60, 40}},
        {picture("tiny.png", 1, 1), {1, 1}},
        {broken, {}},
        {dir.path(), {}},
        {"/dev/zero", {}},
    };
    // Each path is queued as the file dialog's answer and stored whatever it holds. A loadable
    // picture must meet the box on one side, stay inside it and keep its width-to-height ratio
    // within 0.05, so the 60 by 40 and 1 by 1 pictures grow until a side reaches the box.
    for (const auto& c : cases) {
        dialogs.answers = {c.path};
        press(changeForm, "?UNI:FOTO:File");
        EXPECT_EQ(text(changeForm, "UNI:FOTO"), c.path);
        const QSize shown = box->shownSize();
        // The text file, the directory and /dev/zero all leave the box empty.
        if (c.natural.isEmpty()) {
            EXPECT_TRUE(shown.isEmpty()) << c.path.toStdString();
            continue;
        }
        EXPECT_TRUE(shown.width() == room.width() || shown.height() == room.height()) << c.path.toStdString();
        EXPECT_LE(shown.width(), room.width());
        EXPECT_LE(shown.height(), room.height());
        EXPECT_NEAR(double(shown.width()) / shown.height(), double(c.natural.width()) / c.natural.height(),
                    0.05)
            << c.path.toStdString();
    }

    const QString kept = picture("kept.png", 300, 200);
    // Only one answer is queued, so the second press is the cancelled choice.
    dialogs.answers = {kept};
    press(changeForm, "?UNI:FOTO:File");
    press(changeForm, "?UNI:FOTO:File"); // cancelled
    EXPECT_EQ(text(changeForm, "UNI:FOTO"), kept) << "a cancelled choice keeps the path";
    EXPECT_FALSE(box->shownSize().isEmpty()) << "and the picture";
    // A typed path is stored as typed but not loaded into the box.
    typeIn(changeForm, "UNI:FOTO", broken);
    EXPECT_FALSE(box->shownSize().isEmpty()) << "a typed path shows nothing new until the form opens again";
    click(changeForm, "&OK");
    ASSERT_TRUE(readVehicle("V1"));
    EXPECT_EQ(data->UNI.FOTO.text(), broken.toStdString()) << "stored as typed";

    // Reopened with the broken path stored, the box is empty, and typing the good path does not
    // load it; it shows only after saving and reopening.
    click(listTitle, "&Change");
    box = named<PictureBox>(changeForm, "?UNI:FOTO:Picture");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->hasPicture());
    typeIn(changeForm, "UNI:FOTO", kept);
    EXPECT_FALSE(box->hasPicture());
    click(changeForm, "&OK");
    click(listTitle, "&Change");
    box = named<PictureBox>(changeForm, "?UNI:FOTO:Picture");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->hasPicture()) << "the stored picture when the form opens";
    click(changeForm, "&Cancel");
}

// The form's four tabs open wholly inside the frame at its first size, every control inside its tab.
TEST_F(Vehicles, TheFormFitsTheFrameAndItsTabs) {
    openList();
    click(listTitle, "&Insert");
    QWidget* form = window(newForm);
    ASSERT_NE(form, nullptr);
    // Both the form and the list must lie within the rectangle from area() at their first size.
    EXPECT_TRUE(area()->rect().contains(form->geometry())) << "the form within the frame";
    QWidget* own = window(listTitle);
    EXPECT_TRUE(area()->rect().contains(own->geometry())) << "the list within the frame";
    auto* tabs = named<QTabWidget>(newForm, "?CurrentTab");
    EXPECT_EQ(tabs->count(), 4);
    // Each tab is shown before its page's direct children are compared against the page's
    // rectangle.
    for (int i = 0; i < tabs->count(); ++i) {
        QWidget* page = tabs->widget(i);
        showTab(newForm, i);
        for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(page->rect().contains(w->geometry())) << w->objectName().toStdString();
    }
    for (const char* name : {"?Group:Color", "?Group:Motor", "?Group:Tyres", "?Group:Purchase"})
        EXPECT_NE(named<QGroupBox>(newForm, name), nullptr) << name;
    // The purchase total must sit inside the purchase group, and the engine number must sit to the
    // right of the description.
    EXPECT_TRUE(named<QGroupBox>(newForm, "?Group:Purchase")
                    ->geometry()
                    .contains(named<QWidget>(newForm, "UNI:TOTAL_COMPRA")->geometry()));
    EXPECT_GT(named<QWidget>(newForm, "UNI:NUMERO_MOTOR")->x(),
              named<QWidget>(newForm, "UNI:DESCRIPCION")->geometry().right())
        << "the engine, tyres and purchase in a column of their own";
    click(newForm, "&Cancel");
}

} // namespace
} // namespace karvento
