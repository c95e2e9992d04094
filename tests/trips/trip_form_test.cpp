/*
 * Tests the trip form on a TripsTest fixture. Helpers add cities, vehicles, drivers, trips and
 * lines straight to the tables, and openTrip opens the form for a new or stored trip. The tests
 * then type into entries and combos by object name, press buttons and read back the stored trip
 * and its totals. A trip form holds two lists of lines, BRW8 for expenses and BRW10 for sales,
 * whose sums it shows and stores on the trip as six totals. Some tests write to the tables
 * directly while a form is open, as another workstation would.
 */
#include "runtime/date.h"
#include "runtime/storage/table_file.h"
#include "trips_fixture.h"

namespace karvento {
namespace {

class TripForm : public TripsTest {
protected:
    QString focusName() const {
        QWidget* w = QApplication::focusWidget();
        if (w && qobject_cast<QComboBox*>(w->parentWidget())) w = w->parentWidget();
        return w ? w->objectName() : QString("<none>");
    }
};

// MONTERREY is matched to the stored spelling. Torreon is added to the city table and offered at
// once by both combos. Known vehicle and driver codes fill their labels without opening a list,
// and the vehicle code is stored as typed (v1). Dates are typed day/month/year and stored as day
// numbers.
TEST_F(TripForm, ANewTripWithItsVehicleDriverAndCities) {
    addCity("Monterrey");
    addCity("Saltillo");
    addVehicle("V1", "Torton azul");
    addDriver("C1", "Mario");
    openTrip();
    EXPECT_EQ(named<QLabel>(newForm, "?VIA:ORIGEN:Prompt")->text(), "&From::");
    EXPECT_EQ(focusName(), "VIA:REFERENCIA");
    EXPECT_EQ(comboRows(combo(newForm, "VIA:DESTRINO")), (std::vector<QString>{"Monterrey", "Saltillo"}));
    EXPECT_EQ(combo(newForm, "VIA:ORIGEN")->currentText(), "") << "no city chosen for a new trip";

    typeIn(newForm, "VIA:REFERENCIA", "T9");
    typeIn(newForm, "VIA:INICIO", "5/03/2026");
    typeIn(newForm, "VIA:FIN", "7/03/2026");
    typeIn(newForm, "VIA:ORIGEN", "MONTERREY");
    EXPECT_EQ(combo(newForm, "VIA:ORIGEN")->currentText(), "Monterrey") << "as the table writes it";
    typeIn(newForm, "VIA:DESTRINO", "Torreon");
    EXPECT_EQ(comboRows(combo(newForm, "VIA:ORIGEN")),
              (std::vector<QString>{"Monterrey", "Saltillo", "Torreon"}))
        << "a city added is offered at once by both combos";
    typeIn(newForm, "VIA:UNIDAD", "v1");
    EXPECT_EQ(label(newForm, "UNI:DESCRIPCION"), "Torton azul");
    typeIn(newForm, "VIA:CHOFER", "C1");
    EXPECT_EQ(label(newForm, "CHO:NOMBRE"), "Mario");
    typeIn(newForm, "VIA:KILOMETROS", "350");
    EXPECT_EQ(windowsTitled("Vehicles") + windowsTitled("Drivers"), 0) << "codes found open no list";
    click(newForm, "&OK");
    EXPECT_EQ(window(newForm), nullptr);
    EXPECT_TRUE(boxes.shown.empty());

    ASSERT_TRUE(readTrip("T9"));
    EXPECT_EQ(data->VIA.INICIO.toInt(), dayNumber(2026, 3, 5));
    EXPECT_EQ(data->VIA.FIN.toInt(), dayNumber(2026, 3, 7));
    EXPECT_EQ(data->VIA.ORIGEN.text(), "Monterrey");
    EXPECT_EQ(data->VIA.DESTRINO.text(), "Torreon");
    EXPECT_EQ(data->VIA.UNIDAD.text(), "v1");
    EXPECT_EQ(data->VIA.CHOFER.text(), "C1");
    EXPECT_EQ(data->VIA.KILOMETROS.toInt(), 350);
    EXPECT_EQ(cities(), (std::vector<std::string>{"Monterrey", "Saltillo", "Torreon"}))
        << "nothing else added";
    EXPECT_EQ(highlighted(named<BrowseBox>(listTitle, "?Browse")), "T9");

    // On change the trip number is disabled, and the stored city and vehicle description come
    // back.
    click(listTitle, "&Change");
    ASSERT_NE(window(changeForm), nullptr);
    EXPECT_FALSE(enabled(changeForm, "VIA:REFERENCIA")) << "a stored trip keeps its number";
    EXPECT_EQ(combo(changeForm, "VIA:DESTRINO")->currentText(), "Torreon");
    EXPECT_EQ(label(changeForm, "UNI:DESCRIPCION"), "Torton azul");
    click(changeForm, "&Cancel");
    EXPECT_TRUE(boxes.shown.empty()) << "cancel closes without a question";
}

// The unknown V3 opens the vehicle list at V5. Closing it keeps V3 and the focus, with an empty
// description. OK looks V3 up again and stops after the list closes, and no trip is stored. The
// lookup button then opens the list, and Select brings in V5 with its description.
TEST_F(TripForm, AnUnknownVehicleOpensTheVehicleListAndCancellingItKeepsTheCode) {
    addVehicle("V1", "Torton");
    addVehicle("V5", "Pickup");
    openTrip();
    typeIn(newForm, "VIA:REFERENCIA", "T1");
    typeIn(newForm, "VIA:UNIDAD", "V3");
    ASSERT_EQ(windowsTitled("Vehicles"), 1);
    EXPECT_EQ(highlighted(named<BrowseBox>("Vehicles", "?Browse")), "V5") << "at the next code";
    click("Vehicles", "&Close");
    EXPECT_EQ(text(newForm, "VIA:UNIDAD"), "V3");
    EXPECT_EQ(focusName(), "VIA:UNIDAD");
    EXPECT_EQ(label(newForm, "UNI:DESCRIPCION"), "");

    click(newForm, "&OK");
    ASSERT_EQ(windowsTitled("Vehicles"), 1) << "the save looks the code up again";
    click("Vehicles", "&Close");
    EXPECT_NE(window(newForm), nullptr) << "and stops";
    EXPECT_FALSE(readTrip("T1"));

    press(newForm, "?VIA:UNIDAD:Lookup");
    ASSERT_EQ(windowsTitled("Vehicles"), 1);
    click("Vehicles", "&Select");
    EXPECT_EQ(text(newForm, "VIA:UNIDAD"), "V5");
    EXPECT_EQ(label(newForm, "UNI:DESCRIPCION"), "Pickup");
    click(newForm, "&OK");
    ASSERT_TRUE(readTrip("T1"));
    EXPECT_EQ(data->VIA.UNIDAD.text(), "V5");
}

// The totals are those of every line of the trip, the expense totals read from their texts as plain
// decimal numbers.
TEST_F(TripForm, TheTotalsAddUpEveryLineOfTheTrip) {
    // The six T1 expenses total 116 + 58.5 + 0.25, with inf, 0x10 and 1e5 read as 0, giving
    // 174.75. Their subtotals give 100 + 50 + 0.25 + 3 × 1 = 153.25. The T2 line isn't counted.
    // Category ZZ is in no table and shows blank. The sales 0.10 and 0.20 give 0.30.
    addTrip({"T1"});
    addCategory("CAS", "Casetas");
    addProduct("P1", "Diesel");
    addExpense("T1", "100.00", "116", "CAS", "16");
    addExpense("T1", "50.00", "58.5");
    addExpense("T1", "0.25", "0.25", "ZZ");
    for (const char* text : {"inf", "0x10", "1e5"})
        addExpense("T1", "1.00", text);
    addExpense("T2", "9.00", "9");
    addSale("T1", "0.10", "P1");
    addSale("T1", "0.20");
    openTrip("T1");
    BrowseBox* e = lines(changeForm, "BRW8");
    BrowseBox* s = lines(changeForm, "BRW10");
    ASSERT_TRUE(e && s);
    EXPECT_EQ(named<QLabel>(changeForm, "?Heading:BRW8")->text(), "Expenses");
    EXPECT_EQ(named<QLabel>(changeForm, "?Heading:BRW10")->text(), "Sales");
    EXPECT_EQ(e->heading(1), "Category");
    EXPECT_EQ(column(e, 1), (std::vector<QString>{"Casetas", "", "", "", "", ""})) << "no category: blank";
    EXPECT_EQ(column(e, 2), (std::vector<QString>{"116.00", "58.50", "0.25", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(column(s), (std::vector<QString>{"Diesel", ""}));
    EXPECT_EQ(label(changeForm, "VIA:TOTALGASTOS"), "174.75");
    EXPECT_EQ(label(changeForm, "VIA:TOTALENTREGAS"), "0.30") << "whatever the floating-point remainder";
    EXPECT_FALSE(enabled(changeForm, "?Change:BRW8") && s->rowCount() == 0);
    click(changeForm, "&OK");
    // Order: the expenses' subtotal, percentage amount and total, then the same three for sales.
    // The next test shows the middle one: 100 at 16 gives 16.00.
    EXPECT_EQ(storedTotals("T1"),
              (std::vector<std::string>{"153.25", "0.00", "174.75", "0.30", "0.00", "0.30"}));

    // A trip with no lines shows 0.00, and of the line buttons only Insert is enabled.
    addTrip({"T3"});
    goTo(named<BrowseBox>(listTitle, "?Browse"), "T3");
    click(listTitle, "&Change");
    EXPECT_EQ(label(changeForm, "VIA:TOTALGASTOS"), "0.00");
    EXPECT_FALSE(enabled(changeForm, "?Change:BRW8")) << "nothing to change";
    EXPECT_FALSE(enabled(changeForm, "?Delete:BRW10"));
    EXPECT_TRUE(enabled(changeForm, "?Insert:BRW10"));
}

// A line stored or deleted under a stored trip stores the trip's six totals in the same transaction:
// cancelling the trip form leaves them right, and the form's own save is no other workstation's change.
TEST_F(TripForm, ALineStoredOrDeletedStoresItsTripsTotalsAtOnce) {
    addTrip({"T1"});
    addExpense("T1", "10.00", "10");
    openTrip("T1");
    // 100 at 16 makes the expenses 110, 16 and 126, stored before the trip form is saved. The sale
    // of 2 at 5 with 10 makes the sales 10, 1 and 11.
    press(changeForm, "?Insert:BRW8");
    ASSERT_NE(window(newForm), nullptr);
    typeAll(newForm, {{"GAS:PORCENTAJEIVA", "16"}, {"GAS:SUBTOTAL", "100"}});
    click(newForm, "&OK");
    EXPECT_EQ(window(newForm), nullptr);
    EXPECT_EQ(label(changeForm, "VIA:TOTALGASTOS"), "126.00");
    EXPECT_EQ(storedTotals("T1"),
              (std::vector<std::string>{"110.00", "16.00", "126.00", "0.00", "0.00", "0.00"}));

    press(changeForm, "?Insert:BRW10");
    typeAll(newForm, {{"ENT:PORCENTAJEIVA", "10"}, {"ENT:CANTIDAD", "2"}, {"ENT:PRECIOUNITARIO", "5"}});
    click(newForm, "&OK");
    EXPECT_EQ(storedTotals("T1"),
              (std::vector<std::string>{"110.00", "16.00", "126.00", "10.00", "1.00", "11.00"}));

    // Deleting the first expense line, the 10.00 one, leaves the expenses at 100, 16 and 116.
    clickRow(lines(changeForm, "BRW8"), 0);
    boxes.answers = {ButtonYes};
    press(changeForm, "?Delete:BRW8");
    EXPECT_EQ(boxes.titles(), (std::vector<std::string>{"Confirmar Borrado"}));
    EXPECT_EQ(storedTotals("T1"),
              (std::vector<std::string>{"100.00", "16.00", "116.00", "10.00", "1.00", "11.00"}));
    click(changeForm, "&Cancel");
    EXPECT_EQ(window(changeForm), nullptr);
    EXPECT_EQ(storedTotals("T1"),
              (std::vector<std::string>{"100.00", "16.00", "116.00", "10.00", "1.00", "11.00"}))
        << "cancelling the trip leaves them as its lines are";

    // A changed sale quantity of 3 gives 15.00, 1.50 and 16.50. Saving the trip with a new
    // distance then succeeds, and the only box seen is the earlier delete confirmation.
    click(listTitle, "&Change");
    clickRow(lines(changeForm, "BRW10"), 0);
    press(changeForm, "?Change:BRW10");
    ASSERT_NE(window("Change record"), nullptr);
    typeIn(changeForm, "ENT:CANTIDAD", "3");
    click(changeForm, "&OK");
    typeIn(changeForm, "VIA:KILOMETROS", "80");
    click(changeForm, "&OK");
    EXPECT_EQ(window(changeForm), nullptr) << "stored, as no other workstation changed the trip";
    EXPECT_EQ(boxes.titles(), (std::vector<std::string>{"Confirmar Borrado"}));
    ASSERT_TRUE(readTrip("T1"));
    EXPECT_EQ(data->VIA.KILOMETROS.toInt(), 80);
    EXPECT_EQ(storedTotals("T1"),
              (std::vector<std::string>{"100.00", "16.00", "116.00", "15.00", "1.50", "16.50"}));
}

// The expense with an empty trip number is never listed or counted. t1 is refused as soon as it is
// typed, not at save, because the trip key ignores case. Its insert buttons stay disabled, and T2
// enables them.
TEST_F(TripForm, ATripNeedsANumberOfItsOwnBeforeItsLines) {
    addTrip({"T1"});
    addExpense("", "5.00", "5"); // a line of no trip
    openTrip();
    for (const char* name : {"?Insert:BRW8", "?Insert:BRW10"})
        EXPECT_FALSE(enabled(newForm, name)) << name << ": no number yet";
    EXPECT_EQ(lines(newForm, "BRW8")->rowCount(), 0) << "no line of no trip is listed";
    EXPECT_EQ(label(newForm, "VIA:TOTALGASTOS"), "0.00") << "nor counted";
    click(newForm, "&OK");
    EXPECT_NE(window(newForm), nullptr);
    EXPECT_EQ(focusName(), "VIA:REFERENCIA") << "a blank number stops the save";
    EXPECT_TRUE(boxes.shown.empty());

    typeIn(newForm, "VIA:REFERENCIA", "t1");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Error Clave Duplicada");
    EXPECT_NE(boxes.shown[0].text.find("VIA:KeyReferencia"), std::string::npos) << boxes.shown[0].text;
    EXPECT_EQ(focusName(), "VIA:REFERENCIA");
    for (const char* name : {"?Insert:BRW8", "?Insert:BRW10"})
        EXPECT_FALSE(enabled(newForm, name)) << name << ": another trip's number";

    typeIn(newForm, "VIA:REFERENCIA", "T2");
    for (const char* name : {"?Insert:BRW8", "?Insert:BRW10"})
        EXPECT_TRUE(enabled(newForm, name)) << name;
    click(newForm, "&OK");
    EXPECT_EQ(window(newForm), nullptr);
    EXPECT_TRUE(readTrip("T2"));
}

// An earlier T5 expense is listed and counted once T5 is typed. A line stored under the number
// disables the number entry. Lines: 7 and 3 expenses, one sale of 1 at 4.
TEST_F(TripForm, ANewTripsLinesKeepItsNumberAndGoWithItWhenItIsCancelled) {
    addExpense("T5", "7.00", "7"); // left by a form cancelled before
    openTrip();
    typeIn(newForm, "VIA:REFERENCIA", "T5");
    EXPECT_EQ(lines(newForm, "BRW8")->rowCount(), 1) << "a number's earlier lines are listed";
    EXPECT_EQ(label(newForm, "VIA:TOTALGASTOS"), "7.00") << "and counted";
    press(newForm, "?Insert:BRW8");
    typeAll(newForm, {{"GAS:SUBTOTAL", "3"}});
    click(newForm, "&OK");
    EXPECT_FALSE(enabled(newForm, "VIA:REFERENCIA")) << "the number stays under its lines";
    press(newForm, "?Insert:BRW10");
    typeAll(newForm, {{"ENT:CANTIDAD", "1"}, {"ENT:PRECIOUNITARIO", "4"}});
    click(newForm, "&OK");
    EXPECT_EQ(label(newForm, "VIA:TOTALGASTOS"), "10.00");
    EXPECT_EQ(label(newForm, "VIA:TOTALENTREGAS"), "4.00");

    // One line that can't be deleted keeps the other too: they go in one transaction.
    storage::injectWriteFaults("ENTREGAS", storage::WriteKind::Delete, 1, "disk full");
    // The form still closes with the box, and the fault is cleared so the later T6 cancel deletes
    // normally.
    click(newForm, "&Cancel");
    storage::clearInjectedWriteFaults();
    EXPECT_EQ(window(newForm), nullptr);
    EXPECT_EQ(boxes.titles(), (std::vector<std::string>{"Registro no fue Borrado"}));
    EXPECT_EQ(expenses(), (std::vector<std::string>{"T5|7.00|0.00|7", "T5|3.00|0.00|3"}));
    EXPECT_EQ(sales(), (std::vector<std::string>{"T5|4.00|0.00|4.00"}));

    // Without a fault, Cancel takes both T6 lines and leaves no T6 trip.
    click(listTitle, "&Insert");
    typeIn(newForm, "VIA:REFERENCIA", "T6");
    press(newForm, "?Insert:BRW8");
    typeAll(newForm, {{"GAS:SUBTOTAL", "8"}});
    click(newForm, "&OK");
    press(newForm, "?Insert:BRW10");
    typeAll(newForm, {{"ENT:CANTIDAD", "1"}, {"ENT:PRECIOUNITARIO", "9"}});
    click(newForm, "&OK");
    click(newForm, "&Cancel");
    EXPECT_EQ(window(newForm), nullptr);
    EXPECT_EQ(expenses(), (std::vector<std::string>{"T5|7.00|0.00|7", "T5|3.00|0.00|3"}))
        << "T6's lines went";
    EXPECT_EQ(sales(), (std::vector<std::string>{"T5|4.00|0.00|4.00"}));
    EXPECT_FALSE(readTrip("T6"));
}

// Two workstations enter trip T9 at once. This form stores an expense line under T9; the other's form lists
// it and saves T9 with the totals it summed before that line; this form is then cancelled and takes its
// line along. Whatever their order, the stored trip's totals equal its lines.
TEST_F(TripForm, TwoFormsOfOneNewTripNeverStoreTotalsItsLinesDontAddUpTo) {
    // This form stores a 100 line under T9, and then T9 is inserted directly with empty totals.
    // The stored totals read 100 all the same, so they come from the lines, not the inserting
    // buffer. Cancel then deletes the line, and T9's totals drop to zero.
    openTrip();
    typeIn(newForm, "VIA:REFERENCIA", "T9");
    press(newForm, "?Insert:BRW8");
    typeAll(newForm, {{"GAS:SUBTOTAL", "100"}});
    click(newForm, "&OK");
    EXPECT_EQ(expenses(), (std::vector<std::string>{"T9|100.00|0.00|100"}));

    data->VIA.clear(); // the other workstation's form, as it summed before the line
    data->VIA.REFERENCIA = "T9";
    ASSERT_EQ(data->Access.VIAJES.Insert(), Level::Benign);
    EXPECT_EQ(storedTotals("T9"),
              (std::vector<std::string>{"100.00", "0.00", "100.00", "0.00", "0.00", "0.00"}))
        << "worked out from the stored lines";

    click(newForm, "&Cancel");
    EXPECT_EQ(window(newForm), nullptr);
    EXPECT_TRUE(expenses().empty());
    EXPECT_EQ(storedTotals("T9"), (std::vector<std::string>{"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}))
        << "the deleted line's trip follows it";

    // A line of this form's that the other workstation changed meanwhile is the other's now: it stays.
    click(listTitle, "&Insert");
    typeIn(newForm, "VIA:REFERENCIA", "T8");
    press(newForm, "?Insert:BRW8");
    typeAll(newForm, {{"GAS:SUBTOTAL", "30"}});
    click(newForm, "&OK");
    // The T8 line's subtotal is changed to 40 directly while its total text stays 30, and T8 is
    // inserted. After Cancel that line stays, and T8's totals read 40 and 30.
    data->GAS.REFERENCIA = "T8";
    ASSERT_EQ(data->Access.GASTOSVIAJE.Fetch(data->GAS.KEYREFERENCIA), Level::Benign);
    data->GAS.SUBTOTAL = "40.00";
    ASSERT_EQ(data->Relate.GASTOSVIAJE.Update(false), Level::Benign);
    data->VIA.clear();
    data->VIA.REFERENCIA = "T8";
    ASSERT_EQ(data->Access.VIAJES.Insert(), Level::Benign);
    click(newForm, "&Cancel");
    EXPECT_EQ(window(newForm), nullptr);
    EXPECT_EQ(expenses(), (std::vector<std::string>{"T8|40.00|0.00|30"}));
    EXPECT_EQ(storedTotals("T8"),
              (std::vector<std::string>{"40.00", "0.00", "30.00", "0.00", "0.00", "0.00"}));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(TripForm, TotalsTooLargeForTheTripAreNeverStored) {
    // A hundred expenses of 9,999,999.90 total 999,999,990.00, which still fits. Adding 100 would
    // make 1,000,000,090.00, so the line is refused with a box, the focus goes back to its
    // subtotal and the stored total is unchanged.
    addTrip({"T1"});
    for (int i = 0; i < 100; ++i)
        addExpense("T1", "9999999.90", "9999999.9");
    openTrip("T1");
    EXPECT_EQ(label(changeForm, "VIA:TOTALGASTOS"), "999,999,990.00");
    press(changeForm, "?Insert:BRW8");
    typeAll(newForm, {{"GAS:SUBTOTAL", "100"}});
    click(newForm, "&OK");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Amount too large");
    EXPECT_EQ(boxes.shown[0].text, "The expenses' amount of trip T1 would come to 1,000,000,090.00: a trip "
                                   "holds at most 999,999,999.99 in each of its totals. Nothing was stored.");
    EXPECT_NE(window(newForm), nullptr) << "the line is not stored";
    EXPECT_EQ(focusName(), "GAS:SUBTOTAL");
    EXPECT_EQ(expenses().size(), 100u);
    EXPECT_EQ(storedTotals("T1")[2], "999999990.00") << "as the stored lines left it, nothing stored cut";
    boxes.shown.clear();
    click(newForm, "&Cancel");
    click(changeForm, "&Cancel");

    // A new trip whose earlier lines add up to more than its totals hold is not stored.
    addExpense("T9", "9999999.99", "9999999.99");
    for (int i = 0; i < 100; ++i)
        addExpense("T9", "9999999.99", "9999999.99");
    click(listTitle, "&Insert");
    typeIn(newForm, "VIA:REFERENCIA", "T9");
    click(newForm, "&OK");
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(
        statusLine(),
        "The expenses' amount would be 1,009,999,998.99, more than it can hold (at most 999,999,999.99).");
    EXPECT_TRUE(lines(newForm, "BRW8")->isAncestorOf(QApplication::focusWidget()))
        << "on the list it comes from";
    EXPECT_NE(window(newForm), nullptr);
    EXPECT_FALSE(readTrip("T9"));
}

TEST_F(TripForm, AStoredCityTheCityTableLacksStays) {
    // Atlantis is in no city table, yet the combo shows it. Typing it again and saving keeps it
    // without adding it to the city table.
    addCity("Monterrey");
    addTrip({"T1", "", "", "Atlantis", "Monterrey"});
    openTrip("T1");
    EXPECT_EQ(combo(changeForm, "VIA:ORIGEN")->currentText(), "Atlantis");
    typeIn(changeForm, "VIA:ORIGEN", "Atlantis");
    click(changeForm, "&OK");
    EXPECT_EQ(window(changeForm), nullptr);
    ASSERT_TRUE(readTrip("T1"));
    EXPECT_EQ(data->VIA.ORIGEN.text(), "Atlantis");
    EXPECT_EQ(cities(), (std::vector<std::string>{"Monterrey"})) << "the stored name is not added";
}

} // namespace
} // namespace karvento
