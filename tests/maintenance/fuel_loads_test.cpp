/*
 * Exercises the fuel load list and its new and change forms against the CARGAS table, including
 * how saving a load writes the vehicle's odometer in UNIDADES. Vehicles, stations, fuel types and
 * loads are seeded straight into the data session's buffers. openList and insert open the windows,
 * and typeIn, visit, setFull and chooseFuel drive the entries as a user would. vehicle(),
 * readLoad() and loads() read results back by fetching into the shared buffers, so each replaces
 * what an earlier read left there. Write failures can be injected per table, and boxes.answers
 * scripts the replies to questions.
 */
#include "catalogues/form_window_fixture.h"
#include "common/option_group.h"
#include "common/requests.h"
#include "common/window_look.h"
#include "maintenance/fuel_loads.h"
#include "runtime/date.h"
#include "runtime/storage/table_file.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPointer>

namespace karvento {
namespace {

// Command identifiers handed to pick(). The first two both reach the fuel list; the third opens
// the vehicle list.
constexpr int GasFillingItem = -18, GasFillingTool = -101, VehiclesItem = -2;

class FuelLoads : public FormWindowTest {
protected:
    const QString listTitle = "Fuel fill";
    // window() with this title finds the newest new-record form, which several tests rely on when
    // forms are stacked.
    const QString newForm = "New record";
    const QString changeForm = "Change record";

    // Opens the four tables every test seeds or reads, before any window is opened.
    void SetUp() override {
        FormWindowTest::SetUp();
        openData(
            {&data->Access.UNIDADES, &data->Access.CARGAS, &data->Access.ESTACIONES, &data->Access.TIPGAS});
    }
    void TearDown() override {
        // Injected faults are cleared before the base teardown, so one a test left unused cannot
        // fail writes in a later test.
        storage::clearInjectedWriteFaults();
        FormWindowTest::TearDown();
    }

    // ---- fixtures
    void addVehicle(const char* code, const char* description, int odometer) {
        data->UNI.clear();
        data->UNI.CLAVE = code;
        data->UNI.DESCRIPCION = description;
        // The odometer a first visit to the reading before copies, and that saving a load with a
        // reading after replaces.
        data->UNI.KILOMETRAJE = odometer;
        ASSERT_EQ(data->Access.UNIDADES.Insert(), Level::Benign);
    }
    void addStation(const char* code, const char* name) {
        data->EST.clear();
        data->EST.CLAVE = code;
        data->EST.NOMBRE = name;
        ASSERT_EQ(data->Access.ESTACIONES.Insert(), Level::Benign);
    }
    void addFuelType(const char* name) {
        data->TIP.clear();
        data->TIP.DESCRIPCION = name;
        ASSERT_EQ(data->Access.TIPGAS.Insert(), Level::Benign);
    }
    // A load to seed, filled with designated initializers. Anything not named is blank or zero,
    // and gallons and price must parse as decimals.
    struct Load {
        const char* vehicle = "";
        const char* station = "";
        const char* fuel = "";
        const char* type = "";
        const char* gallons = "0";
        const char* price = "0";
        int before = 0;
        int after = 0;
        std::int32_t date = 0;
    };
    // Numbered as the table numbers a record added without a form.
    void addLoad(const Load& l) {
        data->CAR.clear();
        data->CAR.UNIDAD = l.vehicle;
        data->CAR.ESTACION = l.station;
        data->CAR.COMBUSTIBLE = l.fuel;
        data->CAR.TIPOGASOLINA = l.type;
        data->CAR.LITROS = *Decimal::parse(l.gallons);
        data->CAR.PRECIO_UNITARIO = *Decimal::parse(l.price);
        // The readings before and after. Only the one before appears in the list's Mileage column.
        data->CAR.KILOMETRAJE_ANTERIOR = l.before;
        data->CAR.KILOMETRAJE_ACTUAL = l.after;
        data->CAR.FECHA = std::int64_t{l.date};
        ASSERT_EQ(data->Access.CARGAS.Insert(), Level::Benign);
    }
    // The vehicle as stored: "description|odometer".
    std::string vehicle(const char* code) {
        data->UNI.CLAVE = code;
        // "none" when no vehicle has that code, so a comparison against a description fails
        // visibly.
        if (data->Access.UNIDADES.Fetch(data->UNI.KEYCLAVE) != Level::Benign) return "none";
        return data->UNI.DESCRIPCION.text() + "|" + data->UNI.KILOMETRAJE.text();
    }
    // The fuel load of that number as stored, in the data session's buffer; false when there is none.
    bool readLoad(int number) {
        data->CAR.FOLIO = number;
        return data->Access.CARGAS.Fetch(data->CAR.KEYFOLIO) == Level::Benign;
    }
    // Every stored fuel load by number: "number|vehicle|invoice".
    std::vector<std::string> loads() {
        std::vector<std::string> rows;
        // Each row from stored begins with the load number up to the first bar. That number is
        // used to fetch the whole load and append its invoice, giving for example "1|V3|" for a
        // load of V3 with no invoice.
        for (const std::string& row :
             stored(data->Access.CARGAS, data->CAR.KEYFOLIO, data->CAR.FOLIO, data->CAR.UNIDAD)) {
            const std::size_t bar = row.find('|');
            // readLoad overwrites data->CAR on every row, so the buffer ends holding the last
            // load.
            readLoad(std::stoi(row.substr(0, bar)));
            rows.push_back(row + "|" + data->CAR.REFERENCIA.text());
        }
        return rows;
    }

    // ---- the windows
    BrowseBox* openList() {
        pick(GasFillingItem);
        BrowseBox* b = named<BrowseBox>(listTitle, "?Browse");
        EXPECT_NE(b, nullptr);
        return b;
    }
    void insert() {
        click(listTitle, "&Insert");
        ASSERT_NE(window(newForm), nullptr);
    }
    // Gives the entry the focus, as a click or Tab would.
    void visit(const QString& title, const QString& name) {
        QWidget* w = named<QWidget>(title, name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        focus(w);
    }
    void setFull(const QString& title, bool full) {
        auto* box = named<QCheckBox>(title, "CAR:TANQUELLENO");
        ASSERT_NE(box, nullptr);
        // Presses only when the state differs, so asking for the current state changes nothing and
        // raises no event.
        if (box->isChecked() != full) press(title, "CAR:TANQUELLENO");
    }
    void chooseFuel(const QString& title, int option) {
        auto* group = named<OptionGroup>(title, "CAR:COMBUSTIBLE");
        ASSERT_NE(group, nullptr);
        group->option(option)->click();
        // Runs the work the click queued before the next step reads the form.
        dispatchPending();
    }
    QWidget* focused() const { return QApplication::focusWidget(); }
    // Empties the status bar, so statusLine() afterwards shows only what the next entry reports.
    void clearStatus() const { static_cast<QMainWindow*>(frameWindow())->statusBar()->clearMessage(); }
};

// Three loads are seeded in number order, and the first one's whole row is checked cell by cell.
TEST_F(FuelLoads, TheListShowsTheLoadsByNumberWithTheReadingBefore) {
    addLoad({.vehicle = "V2",
             .station = "S1",
             .fuel = "Diesel",
             .gallons = "10.5",
             .price = "3.25",
             .before = 1200,
             .after = 1500,
             .date = dayNumber(2026, 1, 5)});
    addLoad({.vehicle = "V1", .station = "S2", .fuel = "Gasoline", .before = 300, .after = 420});
    addLoad({.vehicle = "V3", .fuel = "Gas", .before = 7, .after = 9});
    BrowseBox* b = openList();
    ASSERT_NE(b, nullptr);
    // Picking the toolbar tool while the list is open must reuse that list.
    pick(GasFillingTool);
    EXPECT_EQ(windowsTitled(listTitle), 1) << "one running instance from the menu and the toolbar";
    EXPECT_EQ(QApplication::focusWidget(), b->table());
    const QStringList headings{"Bill", "Date",    "Vehicle",    "Station",
                               "Fuel", "Gallons", "Unit price", "Mileage"};
    for (int c = 0; c < headings.size(); ++c)
        EXPECT_EQ(b->heading(c), headings[c]);
    // Bill numbers are zero-padded to ten digits.
    EXPECT_EQ(column(b), (std::vector<QString>{"0000000001", "0000000002", "0000000003"}));
    const std::vector<QString> first{"0000000001", "5/01/2026", "V2",   "S1",
                                     "Diesel",     "10.50",     "3.25", "0000001200"};
    for (int c = 0; c < int(first.size()); ++c)
        EXPECT_EQ(b->cellText(0, c).trimmed(), first[std::size_t(c)]) << headings[c].toStdString();
    // The Mileage column shows the reading before, so load 1 shows 1200, not 1500.
    EXPECT_EQ(column(b, 7), (std::vector<QString>{"0000001200", "0000000300", "0000000007"}))
        << "the reading before the load";
    EXPECT_EQ(b->cellBackground(0, 0), bgrColor(0x00E7F2D5));
    EXPECT_EQ(b->cellBackground(1, 0), bgrColor(0x00FFFFFF));
    EXPECT_EQ(window(listTitle)->findChild<QTabWidget*>()->tabText(0), "Por folio");
    for (const char* text : {"&Insert", "&Change", "&Delete", "&Close"})
        EXPECT_NE(button(listTitle, text), nullptr) << text;
    for (const char* text : {"&Select", "&View"}) {
        QPushButton* absent = button(listTitle, text);
        // Select and View are either missing or hidden.
        EXPECT_TRUE(!absent || !absent->isVisible()) << text;
    }

    // Typing "3" steps the highlight to the load whose number matches.
    typeInto(b, "3");
    EXPECT_EQ(highlighted(b), "0000000003") << "a step locator on the number";
    clickHeader(b, 2);
    // Sorting by a heading marks it with [+].
    EXPECT_EQ(b->heading(2), "Vehicle[+]");
    EXPECT_EQ(column(b, 2), (std::vector<QString>{"V1", "V2", "V3"}));
}

// The amount is quantity × unit price and the performance (after − before) ÷ quantity on a full tank, each
// rounded half away from zero to two places; a reading after below the one before is kept as it gives.
TEST_F(FuelLoads, TheAmountAndThePerformanceRoundHalfAwayFromZero) {
    // Worked cases. 10.25 × 2.50 = 25.625 rounds to 25.63, and (1100 − 1000) ÷ 10.25 = 9.756…
    // rounds to 9.76. 0.05 × 0.50 = 0.025 rounds up to 0.03. (999 − 1000) ÷ 8 = −0.125 rounds away
    // from zero to −0.13. Without Full or without a quantity the performance is 0.00. 9999.99 ×
    // 99.99 = 999,899.0001 shows as 999,899.00.
    const struct {
        const char* what;
        const char* gallons;
        const char* price;
        bool full;
        const char* before;
        const char* after;
        const char* amount;
        const char* performance;
    } cases[] = {
        {"the amount's half", "10.25", "2.50", true, "1000", "1100", "25.63", "9.76"},
        {"a product's half", "0.05", "0.50", true, "0", "1", "0.03", "20.00"},
        {"below the half", "12.34", "5.67", true, "0", "100", "69.97", "8.10"},
        {"the performance's half", "8", "1", true, "1000", "1001", "8.00", "0.13"},
        {"after below before", "8", "1", true, "1000", "999", "8.00", "-0.13"},
        {"not full", "8", "1", false, "1000", "1300", "8.00", "0.00"},
        {"no quantity", "0", "2.50", true, "1000", "1300", "0.00", "0.00"},
        {"a large amount", "9999.99", "99.99", true, "0", "50000", "999,899.00", "5.00"},
    };
    openList();
    insert();
    // All cases share one form, so each one sets every value it depends on before checking.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setFull(newForm, c.full);
        typeIn(newForm, "CAR:LITROS", c.gallons);
        typeIn(newForm, "CAR:PRECIO_UNITARIO", c.price);
        EXPECT_EQ(label(newForm, "CAR:IMPORTE"), c.amount);
        typeIn(newForm, "CAR:KILOMETRAJE_ANTERIOR", c.before);
        typeIn(newForm, "CAR:KILOMETRAJE_ACTUAL", c.after);
        EXPECT_EQ(label(newForm, "CAR:RENDIMIENTO"), c.performance);
    }
    // The saved load gives 8 × 2.5 = 20 and (999 − 1000) ÷ 8 = −0.125, stored as −0.13.
    typeIn(newForm, "CAR:KILOMETRAJE_ANTERIOR", "1000");
    typeIn(newForm, "CAR:KILOMETRAJE_ACTUAL", "999");
    typeIn(newForm, "CAR:LITROS", "8");
    typeIn(newForm, "CAR:PRECIO_UNITARIO", "2.5");
    setFull(newForm, true);
    click(newForm, "&OK");
    EXPECT_EQ(window(newForm), nullptr);
    ASSERT_TRUE(readLoad(1));
    EXPECT_EQ(data->CAR.LITROS.decimal(), Decimal(8));
    EXPECT_EQ(data->CAR.IMPORTE.decimal(), Decimal(20));
    EXPECT_EQ(data->CAR.KILOMETRAJE_ANTERIOR.decimal(), Decimal(1000));
    EXPECT_EQ(data->CAR.RENDIMIENTO.decimal(), *Decimal::parse("-0.13")) << "a negative performance is kept";
    EXPECT_EQ(data->CAR.TANQUELLENO.toInt(), 1);
}

// A change of the quantity or of "Full" waits for the reading after to be accepted again, but OK stores
// the performance of what the form holds then.
TEST_F(FuelLoads, OKStoresThePerformanceOfTheFinalValues) {
    openList();
    insert();
    setFull(newForm, true);
    typeIn(newForm, "CAR:KILOMETRAJE_ANTERIOR", "1000");
    typeIn(newForm, "CAR:KILOMETRAJE_ACTUAL", "1080");
    EXPECT_EQ(label(newForm, "CAR:RENDIMIENTO"), "0.00") << "no quantity yet";
    typeIn(newForm, "CAR:LITROS", "8");
    // Typing the quantity after the readings leaves the shown performance unchanged.
    EXPECT_EQ(label(newForm, "CAR:RENDIMIENTO"), "0.00") << "not again before the reading after";
    click(newForm, "&OK");
    ASSERT_TRUE(readLoad(1));
    // OK recomputes (1080 − 1000) ÷ 8 = 10.
    EXPECT_EQ(data->CAR.RENDIMIENTO.decimal(), Decimal(10));

    click(listTitle, "&Change");
    ASSERT_NE(window(changeForm), nullptr);
    setFull(changeForm, false);
    // Unchecking Full leaves 10.00 showing until the reading after is entered again, yet OK stores
    // 0.
    EXPECT_EQ(label(changeForm, "CAR:RENDIMIENTO"), "10.00");
    click(changeForm, "&OK");
    ASSERT_TRUE(readLoad(1));
    EXPECT_EQ(data->CAR.RENDIMIENTO.decimal(), Decimal(0)) << "not full";
    EXPECT_EQ(data->CAR.TANQUELLENO.toInt(), 0);
}

// Goes through a full new load, checks that OK moves only its own vehicle's odometer, then changes
// and deletes the load.
TEST_F(FuelLoads, ANewLoadTakesTheOdometerAndSavingItMovesTheVehicles) {
    addVehicle("V1", "Pickup", 980);
    addVehicle("V2", "Torton", 5000);
    addStation("S1", "Shell Centro");
    addStation("S2", "Pemex Norte");
    addFuelType("Magna");
    addFuelType("Premium");
    addLoad({.vehicle = "V2", .before = 4000, .after = 5000});
    openList();
    insert();
    // One load already exists, so the prepared record is number 2.
    EXPECT_EQ(label(newForm, "CAR:FOLIO"), "0000000002") << "numbered when it was prepared";
    EXPECT_EQ(focused(), field(newForm, "CAR:FECHA")) << "the focus starts on the date";
    typeIn(newForm, "CAR:FECHA", "5/03/2026");
    typeIn(newForm, "CAR:REFERENCIA", "F-1001");
    typeIn(newForm, "CAR:UNIDAD", "v1");
    EXPECT_EQ(windowsTitled("Select vehicle"), 0) << "a code found opens no list";
    EXPECT_EQ(label(newForm, "UNI:DESCRIPCION"), "Pickup");
    typeIn(newForm, "CAR:ESTACION", "S1");
    EXPECT_EQ(label(newForm, "EST:NOMBRE"), "Shell Centro");
    press(newForm, "?CAR:ESTACION:Lookup");
    ASSERT_EQ(windowsTitled("Gas station file"), 1);
    // The station list opens on the code already in the form, and Down moves it to S2.
    EXPECT_EQ(highlighted(list("Gas station file")), "S1") << "at the form's code";
    key(Qt::Key_Down);
    click("Gas station file", "&Select");
    EXPECT_EQ(text(newForm, "CAR:ESTACION"), "S2");
    EXPECT_EQ(label(newForm, "EST:NOMBRE"), "Pemex Norte");
    chooseFuel(newForm, 2);
    typeIn(newForm, "CAR:TIPOGASOLINA", "pre");
    // Typing "pre" completes to the stored type Premium.
    EXPECT_EQ(named<QComboBox>(newForm, "CAR:TIPOGASOLINA")->currentText(), "Premium");
    setFull(newForm, true);
    typeIn(newForm, "CAR:LITROS", "10");
    typeIn(newForm, "CAR:PRECIO_UNITARIO", "2.5");
    EXPECT_EQ(label(newForm, "CAR:IMPORTE"), "25.00");

    visit(newForm, "CAR:KILOMETRAJE_ANTERIOR");
    // The first visit copies V1's odometer, 980, zero-padded to eleven digits.
    EXPECT_EQ(text(newForm, "CAR:KILOMETRAJE_ANTERIOR"), "00000000980") << "the vehicle's odometer";
    typeIn(newForm, "CAR:KILOMETRAJE_ANTERIOR", "985");
    visit(newForm, "CAR:LITROS");
    visit(newForm, "CAR:KILOMETRAJE_ANTERIOR");
    EXPECT_EQ(text(newForm, "CAR:KILOMETRAJE_ANTERIOR"), "00000000985") << "later visits keep what was typed";
    typeIn(newForm, "CAR:KILOMETRAJE_ACTUAL", "995");
    // (995 − 985) ÷ 10 = 1.00.
    EXPECT_EQ(label(newForm, "CAR:RENDIMIENTO"), "1.00");
    EXPECT_EQ(vehicle("V1"), "Pickup|980") << "nothing written before OK";
    click(newForm, "&OK");
    EXPECT_EQ(window(newForm), nullptr);
    EXPECT_TRUE(boxes.shown.empty());

    // OK wrote V1's odometer from the reading after, 995, and left V2 alone.
    EXPECT_EQ(vehicle("V1"), "Pickup|995");
    EXPECT_EQ(vehicle("V2"), "Torton|5000");
    ASSERT_TRUE(readLoad(2));
    EXPECT_EQ(data->CAR.FECHA.toInt(), dayNumber(2026, 3, 5));
    EXPECT_EQ(data->CAR.REFERENCIA.text(), "F-1001");
    EXPECT_EQ(data->CAR.UNIDAD.text(), "v1") << "as typed: the key ignores case";
    EXPECT_EQ(data->CAR.ESTACION.text(), "S2");
    EXPECT_EQ(data->CAR.COMBUSTIBLE.text(), "Diesel");
    EXPECT_EQ(data->CAR.TIPOGASOLINA.text(), "Premium");
    EXPECT_EQ(data->CAR.LITROS.decimal(), Decimal(10));
    EXPECT_EQ(data->CAR.PRECIO_UNITARIO.decimal(), *Decimal::parse("2.5"));
    EXPECT_EQ(data->CAR.IMPORTE.decimal(), Decimal(25));
    EXPECT_EQ(data->CAR.KILOMETRAJE_ANTERIOR.decimal(), Decimal(985));
    EXPECT_EQ(data->CAR.KILOMETRAJE_ACTUAL.decimal(), Decimal(995));
    EXPECT_EQ(data->CAR.RENDIMIENTO.decimal(), Decimal(1));
    EXPECT_EQ(data->CAR.TANQUELLENO.toInt(), 1);
    BrowseBox* b = named<BrowseBox>(listTitle, "?Browse");
    EXPECT_EQ(highlighted(b), "0000000002") << "the list stands on the new load";
    EXPECT_EQ(highlighted(b, 7), "0000000985");

    // Changing or deleting a load never touches the vehicle; a changed load takes no reading from it.
    click(listTitle, "&Change");
    ASSERT_NE(window(changeForm), nullptr);
    EXPECT_EQ(label(changeForm, "UNI:DESCRIPCION"), "Pickup");
    EXPECT_EQ(label(changeForm, "EST:NOMBRE"), "Pemex Norte");
    EXPECT_EQ(named<OptionGroup>(changeForm, "CAR:COMBUSTIBLE")->value(), "Diesel");
    visit(changeForm, "CAR:KILOMETRAJE_ANTERIOR");
    // The change form keeps the stored reading before, 985, rather than taking the vehicle's
    // current 995.
    EXPECT_EQ(text(changeForm, "CAR:KILOMETRAJE_ANTERIOR"), "00000000985");
    typeIn(changeForm, "CAR:KILOMETRAJE_ACTUAL", "2000");
    // (2000 − 985) ÷ 10 = 101.50.
    EXPECT_EQ(label(changeForm, "CAR:RENDIMIENTO"), "101.50");
    click(changeForm, "&OK");
    EXPECT_EQ(window(changeForm), nullptr);
    EXPECT_EQ(vehicle("V1"), "Pickup|995");
    boxes.answers = {ButtonYes};
    click(listTitle, "&Delete");
    EXPECT_EQ(titles(), (std::vector<std::string>{"Confirmar Borrado"}));
    EXPECT_EQ(window("Delete record"), nullptr) << "the form never opens";
    EXPECT_FALSE(readLoad(2));
    EXPECT_EQ(vehicle("V1"), "Pickup|995");
}

// A vehicle picked through its list; a load without a vehicle or without a reading after moves no
// odometer, and one without a vehicle takes no reading before.
TEST_F(FuelLoads, OnlyAVehicleAndAReadingAfterMoveAnOdometer) {
    addVehicle("V1", "Pickup", 980);
    addVehicle("V3", "Torton", 5000);
    openList();
    insert();
    typeIn(newForm, "CAR:UNIDAD", "V2");
    ASSERT_EQ(windowsTitled("Select vehicle"), 1) << "a vehicle of no record opens the vehicles";
    // V2 has no record, so the vehicle list opens at the next code, V3.
    EXPECT_EQ(highlighted(list("Select vehicle")), "V3") << "at the next code";
    click("Select vehicle", "&Select");
    EXPECT_EQ(text(newForm, "CAR:UNIDAD"), "V3");
    EXPECT_EQ(label(newForm, "UNI:DESCRIPCION"), "Torton");
    typeIn(newForm, "CAR:LITROS", "20");
    click(newForm, "&OK");
    EXPECT_EQ(window(newForm), nullptr);
    // With no reading after, the odometer stays at 5000.
    EXPECT_EQ(vehicle("V3"), "Torton|5000") << "a blank reading after is none";
    ASSERT_TRUE(readLoad(1));
    // The reading before was never visited, so it stays 0.
    EXPECT_EQ(data->CAR.KILOMETRAJE_ANTERIOR.decimal(), Decimal(0)) << "never visited, never filled";

    insert();
    visit(newForm, "CAR:KILOMETRAJE_ANTERIOR");
    // With no vehicle, visiting the reading before fills it with zeros.
    EXPECT_EQ(text(newForm, "CAR:KILOMETRAJE_ANTERIOR"), "00000000000") << "no vehicle, no reading";
    typeIn(newForm, "CAR:KILOMETRAJE_ACTUAL", "7000");
    click(newForm, "&OK");
    EXPECT_EQ(window(newForm), nullptr);
    EXPECT_EQ(vehicle("V1"), "Pickup|980");
    EXPECT_EQ(vehicle("V3"), "Torton|5000");
    // Load 1 has vehicle V3 and no invoice; load 2 has neither.
    EXPECT_EQ(loads(), (std::vector<std::string>{"1|V3|", "2||"}));
    EXPECT_TRUE(boxes.shown.empty());
}

// Cancelling a new load removes the record numbered for it and leaves the vehicle as it was, also after an
// OK that stopped at a station code no record has.
TEST_F(FuelLoads, ACancelledNewLoadLeavesNoRecordAndTheVehicleAsItWas) {
    addVehicle("V1", "Pickup", 980);
    addStation("S1", "Shell Centro");
    openList();
    insert();
    EXPECT_EQ(label(newForm, "CAR:FOLIO"), "0000000001");
    typeIn(newForm, "CAR:UNIDAD", "V1");
    typeIn(newForm, "CAR:KILOMETRAJE_ACTUAL", "1200");
    typeIn(newForm, "CAR:ESTACION", "ZZ");
    ASSERT_EQ(windowsTitled("Gas station file"), 1);
    click("Gas station file", "&Close");
    EXPECT_EQ(focused(), field(newForm, "CAR:ESTACION")) << "the focus stays in the code";
    EXPECT_EQ(label(newForm, "EST:NOMBRE"), "");
    // OK looks up the unknown station ZZ again and stops when the list closes without a choice.
    click(newForm, "&OK");
    ASSERT_EQ(windowsTitled("Gas station file"), 1) << "OK looks the code up again";
    click("Gas station file", "&Close");
    ASSERT_NE(window(newForm), nullptr) << "nothing saved";
    EXPECT_EQ(focused(), field(newForm, "CAR:ESTACION"));
    EXPECT_EQ(vehicle("V1"), "Pickup|980");
    // Only the record numbered when the form opened is stored, still blank.
    EXPECT_EQ(loads(), (std::vector<std::string>{"1||"})) << "the record numbered for the form";
    click(newForm, "&Cancel");
    EXPECT_EQ(window(newForm), nullptr);
    EXPECT_TRUE(boxes.shown.empty()) << "closes without a question";
    EXPECT_EQ(loads(), std::vector<std::string>{});
    EXPECT_EQ(vehicle("V1"), "Pickup|980");
    EXPECT_EQ(named<BrowseBox>(listTitle, "?Browse")->rowCount(), 0);
}

// The load and the odometer are stored together or not at all: a store that fails (the fuel load's, or
// the vehicle's) is reported and leaves both as they were, and the form open to try again.
TEST_F(FuelLoads, AFailingStoreLeavesTheLoadAndTheVehicleUntouched) {
    addVehicle("V1", "Pickup", 980);
    openList();
    insert();
    typeIn(newForm, "CAR:REFERENCIA", "F-7");
    typeIn(newForm, "CAR:UNIDAD", "V1");
    typeIn(newForm, "CAR:KILOMETRAJE_ACTUAL", "1200");
    const struct {
        const char* table;
        const char* title;
        const char* says;
    } failures[] = {{"CARGAS", "Error en Agregar", "disco lleno"},
                    {"UNIDADES", "Registro no fue Actualizado", "UNIDADES.DTK"}};
    for (const auto& f : failures) {
        SCOPED_TRACE(f.table);
        boxes.shown.clear();
        // Makes the next Update write to that table fail with the given text. The fuel load's
        // error quotes the text; the vehicle's error names its file.
        storage::injectWriteFaults(f.table, storage::WriteKind::Update, 1, "disco lleno");
        click(newForm, "&OK");
        ASSERT_EQ(titles(), std::vector<std::string>{f.title});
        EXPECT_NE(boxes.shown[0].text.find(f.says), std::string::npos) << boxes.shown[0].text;
        ASSERT_NE(window(newForm), nullptr) << "the form stays open";
        EXPECT_EQ(focused(), field(newForm, "CAR:FECHA"));
        EXPECT_EQ(vehicle("V1"), "Pickup|980");
        // After either failure the numbered record is still blank and the odometer is still 980.
        EXPECT_EQ(loads(), (std::vector<std::string>{"1||"})) << "the load is not stored either";
    }
    boxes.shown.clear();
    // With no fault left, OK stores the load and the odometer together.
    click(newForm, "&OK");
    EXPECT_EQ(window(newForm), nullptr);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(vehicle("V1"), "Pickup|1200");
    EXPECT_EQ(loads(), (std::vector<std::string>{"1|V1|F-7"}));
}

// The fuel load writes the odometer alone: a vehicle changed on another window meanwhile keeps that
// change, and the vehicle form open over the old reading is told that its record changed.
TEST_F(FuelLoads, AVehicleChangedOnAnotherWindowKeepsThatChange) {
    addVehicle("V1", "Pickup", 980);
    openList();
    insert();
    typeIn(newForm, "CAR:UNIDAD", "V1");
    visit(newForm, "CAR:KILOMETRAJE_ANTERIOR");
    // A QPointer becomes null if the form is destroyed, which the check after OK relies on.
    QPointer<QWidget> fuelForm = window(newForm);

    pick(VehiclesItem);
    click("Vehicles", "&Change");
    ASSERT_NE(window(changeForm), nullptr);
    typeIn(changeForm, "UNI:DESCRIPCION", "Pickup roja");
    click(changeForm, "&OK");
    EXPECT_EQ(window(changeForm), nullptr);
    EXPECT_EQ(vehicle("V1"), "Pickup roja|980");

    click("Vehicles", "&Change"); // open over the reading 980 while the fuel load is saved
    ASSERT_NE(window(changeForm), nullptr);
    // The fuel form is still the newest new-record window, so typeIn reaches it.
    ASSERT_EQ(window(newForm), fuelForm.data());
    typeIn(newForm, "CAR:KILOMETRAJE_ACTUAL", "1100");
    click(newForm, "&OK");
    // The fuel form is either destroyed or hidden after OK.
    EXPECT_TRUE(fuelForm.isNull() || !fuelForm->isVisible());
    EXPECT_EQ(vehicle("V1"), "Pickup roja|1100");

    typeIn(changeForm, "UNI:TIPO", "Pickup");
    click(changeForm, "&OK");
    // The vehicle form's record changed under it, so its OK is refused.
    EXPECT_EQ(titles(), std::vector<std::string>{"Registro no Actualizado"});
    ASSERT_NE(window(changeForm), nullptr) << "it shows the vehicle as stored";
    // The form now shows the stored reading 1100.
    EXPECT_EQ(text(changeForm, "UNI:KILOMETRAJE"), "00000001100");
    click(changeForm, "&OK");
    // The vehicle ends with both the earlier description change and the load's reading.
    EXPECT_EQ(vehicle("V1"), "Pickup roja|1100");
}

TEST_F(FuelLoads, TwoLoadsPreparedAtOnceGetDifferentNumbers) {
    openList();
    insert();
    QPointer<QWidget> first = window(newForm);
    EXPECT_EQ(label(newForm, "CAR:FOLIO"), "0000000001");
    typeIn(newForm, "CAR:REFERENCIA", "first");
    // Runs on its own thread with its own session(). It opens CARGAS, primes a record, asks for an
    // insert and runs UpdateCargas, which opens a second form. It closes CARGAS afterwards whether
    // or not priming succeeded.
    s.start([] { // a second list's insert, on a thread of its own
        Session& t = session();
        t.Relate.CARGAS.Open();
        if (t.Access.CARGAS.PrimeRecord() == Level::Benign) {
            t.GlobalRequest = InsertRecord;
            UpdateCargas();
        }
        t.Relate.CARGAS.Close();
    });
    // Lets the second form appear before it is looked up.
    dispatchPending();
    QPointer<QWidget> second = window(newForm);
    ASSERT_NE(second.data(), first.data());
    // The first form still holds number 1, so the second gets 2.
    EXPECT_EQ(label(newForm, "CAR:FOLIO"), "0000000002");
    typeIn(newForm, "CAR:REFERENCIA", "second");
    click(newForm, "&OK");
    ASSERT_TRUE(second.isNull() || !second->isVisible());
    // Once the second form closes, the first is the newest new-record form again.
    ASSERT_EQ(window(newForm), first.data());
    click(newForm, "&OK");
    EXPECT_EQ(window(newForm), nullptr);
    EXPECT_EQ(loads(), (std::vector<std::string>{"1||first", "2||second"}));
}

// Fuel types come from their table: typing completes, a type the table lacks is refused and keeps the
// focus; a stored type the table no longer has is shown and kept.
TEST_F(FuelLoads, AnUnknownFuelTypeIsRefusedWithTheFocusKept) {
    addFuelType("Premium");
    addFuelType("magna");
    // Load 1 has type "Nova", which the table does not hold.
    addLoad({.type = "Nova"});
    openList();
    insert();
    auto* type = named<QComboBox>(newForm, "CAR:TIPOGASOLINA");
    ASSERT_NE(type, nullptr);
    QStringList rows;
    for (int i = 0; i < type->count(); ++i)
        rows << type->itemText(i);
    // Sorted with case ignored, so "magna" comes before "Premium".
    EXPECT_EQ(rows, (QStringList{"magna", "Premium"})) << "by name, case ignored";
    EXPECT_EQ(type->currentIndex(), -1);
    typeIn(newForm, "CAR:TIPOGASOLINA", "Nova plus");
    type = named<QComboBox>(newForm, "CAR:TIPOGASOLINA");
    EXPECT_TRUE(hasFocus(type)) << "refused: the focus stays";
    EXPECT_EQ(type->currentText(), "");
    // "MA" completes to "magna" with case ignored.
    typeIn(newForm, "CAR:TIPOGASOLINA", "MA");
    EXPECT_EQ(type->currentText(), "magna");
    click(newForm, "&OK");
    // Load 1 was seeded, so the new load is number 2.
    ASSERT_TRUE(readLoad(2));
    EXPECT_EQ(data->CAR.TIPOGASOLINA.text(), "magna");

    focus(named<BrowseBox>(listTitle, "?Browse")->table());
    // Home moves the list to load 1, the one with "Nova".
    key(Qt::Key_Home);
    click(listTitle, "&Change");
    type = named<QComboBox>(changeForm, "CAR:TIPOGASOLINA");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->currentText(), "Nova");
    typeIn(changeForm, "CAR:REFERENCIA", "F-9");
    click(changeForm, "&OK");
    ASSERT_TRUE(readLoad(1));
    EXPECT_EQ(data->CAR.TIPOGASOLINA.text(), "Nova") << "kept";
    EXPECT_EQ(data->CAR.REFERENCIA.text(), "F-9");
}

// A quantity or a price beyond its field's digits, or one that makes an amount beyond the amount's, is
// refused as it is entered: the entry shows its value before, keeps the focus and the status bar says
// why. The same for a reading after that makes a performance beyond its field's; a stored load whose
// amount would not fit stops at OK.
TEST_F(FuelLoads, ValuesBeyondTheirFieldsDigitsAreRefusedAtEntry) {
    // Load 1's amount would be 5000 × 5000 = 25,000,000, which the final part shows does not fit.
    addLoad({.gallons = "5000", .price = "5000"});
    openList();
    insert();
    const struct {
        const char* name;
        const char* typed;
        const char* why;
    } refused[] = {{"CAR:LITROS", "12345678", "too large"},
                   {"CAR:PRECIO_UNITARIO", "12345678", "too large"},
                   {"CAR:LITROS", "5000", nullptr},
                   {"CAR:PRECIO_UNITARIO", "2000.01", "amount"}};
    // The eight-digit quantity and price are refused as too large. A quantity of 5000 fits, which
    // is why its case has no reason. A price of 2000.01 would make 5000 × 2000.01 = 10,000,050 and
    // is refused for the amount, so price and amount stay 0.00.
    for (const auto& c : refused) {
        SCOPED_TRACE(std::string(c.name) + " " + c.typed);
        clearStatus();
        typeIn(newForm, c.name, c.typed);
        if (!c.why) continue; // it fits
        EXPECT_EQ(text(newForm, c.name), "0.00") << "the value before";
        EXPECT_EQ(focused(), field(newForm, c.name));
        EXPECT_TRUE(statusLine().contains(c.why)) << statusLine().toStdString();
        EXPECT_EQ(label(newForm, "CAR:IMPORTE"), "0.00");
    }
    // 5000 × 1999.99 = 9,999,950 fits.
    typeIn(newForm, "CAR:PRECIO_UNITARIO", "1999.99");
    click(newForm, "&OK");
    EXPECT_EQ(window(newForm), nullptr);
    ASSERT_TRUE(readLoad(2));
    EXPECT_EQ(data->CAR.IMPORTE.decimal(), *Decimal::parse("9999950")) << "the largest kind the amount holds";

    insert();
    typeIn(newForm, "CAR:LITROS", "0.01");
    setFull(newForm, true);
    clearStatus();
    // 99999999 ÷ 0.01 is beyond the performance field, so the reading is refused and shows zeros.
    typeIn(newForm, "CAR:KILOMETRAJE_ACTUAL", "99999999");
    EXPECT_EQ(focused(), field(newForm, "CAR:KILOMETRAJE_ACTUAL"));
    EXPECT_EQ(text(newForm, "CAR:KILOMETRAJE_ACTUAL"), "00000000000");
    EXPECT_TRUE(statusLine().contains("performance")) << statusLine().toStdString();
    typeIn(newForm, "CAR:KILOMETRAJE_ACTUAL", "5");
    // 5 ÷ 0.01 = 500.00; the amount stays 0 because there is no price.
    EXPECT_EQ(label(newForm, "CAR:RENDIMIENTO"), "500.00");
    click(newForm, "&OK");
    EXPECT_EQ(window(newForm), nullptr);
    ASSERT_TRUE(readLoad(3));
    EXPECT_EQ(data->CAR.IMPORTE.decimal(), Decimal(0));
    EXPECT_EQ(data->CAR.RENDIMIENTO.decimal(), Decimal(500));

    focus(named<BrowseBox>(listTitle, "?Browse")->table());
    key(Qt::Key_Home);
    click(listTitle, "&Change");
    ASSERT_NE(window(changeForm), nullptr);
    typeIn(changeForm, "CAR:REFERENCIA", "F-1");
    click(changeForm, "&OK");
    // Load 1's 25,000,000 amount cannot be stored, so OK stops with the focus on the quantity.
    ASSERT_NE(window(changeForm), nullptr) << "its amount can't be kept";
    EXPECT_EQ(focused(), field(changeForm, "CAR:LITROS"));
    ASSERT_TRUE(readLoad(1));
    EXPECT_EQ(data->CAR.REFERENCIA.text(), "") << "nothing stored";
    // 50 × 5000 = 250,000 fits, and the invoice is then stored as well.
    typeIn(changeForm, "CAR:LITROS", "50");
    click(changeForm, "&OK");
    EXPECT_EQ(window(changeForm), nullptr);
    ASSERT_TRUE(readLoad(1));
    EXPECT_EQ(data->CAR.IMPORTE.decimal(), Decimal(250000));
    EXPECT_EQ(data->CAR.REFERENCIA.text(), "F-1");
}

// The form opens wholly inside the frame at its first size, every control inside it, as does its list.
TEST_F(FuelLoads, TheListAndTheFormFitTheFrame) {
    openList();
    insert();
    QWidget* form = window(newForm);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(area()->rect().contains(form->geometry()));
    EXPECT_TRUE(area()->rect().contains(window(listTitle)->geometry()));
    auto* tabs = named<QTabWidget>(newForm, "?CurrentTab");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(0), "Datos");
    QWidget* page = tabs->widget(0);
    // Each direct child of the first tab's page lies within the page.
    for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(page->rect().contains(w->geometry())) << w->objectName().toStdString();
    EXPECT_TRUE(named<QGroupBox>(newForm, "?Group:Mileaje")
                    ->geometry()
                    .contains(named<QWidget>(newForm, "CAR:KILOMETRAJE_ACTUAL")->geometry()));
    EXPECT_EQ(label(newForm, "?CAR:LITROS:Prompt"), "&Gallons:");
    click(newForm, "&Cancel");
}

} // namespace
} // namespace karvento
