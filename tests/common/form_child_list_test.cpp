/*
 * Tests a declared form's child list: a browse of the loads table, ranged on the vehicle's code
 * and edited in place on a second tab. The fixture opens the vehicle and load tables through
 * other, so the checks read what was stored rather than what the form's session holds. Its helpers
 * drive the form by tab index, button name and key presses. The cases cover waiting while the code
 * is blank, rows following a changed code, a cancelled new vehicle removing the rows it added,
 * Enter pressing list buttons, a joined name column and an Insert kept disabled.
 */
#include "common/declared_form.h"
#include "form_test_support.h"

#include <QLineEdit>
#include <QTabWidget>

namespace karvento {
namespace {

// A vehicle form with the vehicle's fuel loads edited in place on a second tab: a child list ranged on
// the vehicle's code, which waits for that code before it takes a load.
FormDeclaration vehicleWithLoads() {
    // Every field named here belongs to session(). The pendingWhile lambda captures t by
    // reference, so it reads the code at the moment it is asked, not when the form is declared.
    Session& t = session();
    FormDeclaration form{WindowSettings::form("TestVehicleLoadsForm", "Vehicle"),
                         FormSettings::of(t.Relate.UNIDADES)};
    // Silent is set so that pressing Cancel in these tests ends the form without a box, and
    // boxes.shown holds only the messages a test expects.
    form.form.cancel = CancelConfirmation::Silent;
    BrowseSettings loads;
    // The message is returned while UNI.CLAVE is blank and an empty string otherwise; the first
    // test expects exactly this text as the box's text.
    loads.orders = {BrowseOrder::by(t.CAR.KEYUNIDAD).rangedOn(t.UNI.CLAVE).pendingWhile([&t] {
        return t.UNI.CLAVE.isBlank() ? QStringLiteral("Give the vehicle a code first.") : QString();
    })};
    loads.columns = {BrowseColumn::of("Reference", "@s20", t.CAR.REFERENCIA).editing(),
                     BrowseColumn::of("Amount", "@n10.2", t.CAR.IMPORTE).editing()};
    loads.editInPlace = true;
    // "Loads" is tab index 1. open and typeCode switch to it by that index, and later declarations
    // reach the list as form.tabs[1].rows[0].child.
    form.tabs = {
        {"Vehicle",
         {entry("&Code:", t.UNI.CLAVE, "@s10").code(), entry("&Name:", t.UNI.DESCRIPCION, "@s40")}},
        {"Loads", {childList({.table = &t.Access.CARGAS, .browse = std::move(loads), .name = "BRW2"})}}};
    return form;
}

class FormChildList : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        // Both tables are opened through other, so addLoad and loads() can write and read them
        // directly.
        for (FileManager* f : {&other->Access.UNIDADES, &other->Access.CARGAS})
            f->Open();
    }
    // A failing ASSERT in a void helper returns only from the helper; the test carries on.
    void addLoad(const char* vehicle, const char* reference) {
        ASSERT_EQ(other->Access.CARGAS.PrimeRecord(), Level::Benign);
        other->CAR.UNIDAD = vehicle;
        other->CAR.REFERENCIA = reference;
        ASSERT_EQ(other->Access.CARGAS.Insert(), Level::Benign);
    }
    // Every load as "vehicle|reference" in folio order.
    std::vector<std::string> loads() {
        // The buffer is cleared and positioned on KEYFOLIO so the walk starts at the first folio.
        // Each Benign Next adds "vehicle|reference", and a load with no vehicle reads as
        // "|reference".
        std::vector<std::string> rows;
        other->CAR.clear();
        other->Access.CARGAS.Set(other->CAR.KEYFOLIO);
        while (other->Access.CARGAS.Next() == Level::Benign)
            rows.push_back(other->CAR.UNIDAD.text() + "|" + other->CAR.REFERENCIA.text());
        return rows;
    }
    // The form on its Loads tab: a new vehicle, or the stored one with that code.
    void open(std::uint8_t request, const char* code = "") {
        // The callback fills the buffer before the form opens. For InsertRecord the code stays
        // blank, which is the pending case; any other request fetches the stored vehicle by that
        // code.
        openVehicleForm(vehicleWithLoads, request, [request, code](Session& t) {
            t.UNI.clear();
            t.UNI.CLAVE = code;
            if (request != InsertRecord) {
                EXPECT_EQ(t.Access.UNIDADES.Fetch(t.UNI.KEYCLAVE), Level::Benign);
            }
        });
        ASSERT_NE(shown, nullptr);
        // pump lets the tab change run before the caller looks at the child list.
        shown->named<QTabWidget>("?CurrentTab")->setCurrentIndex(1);
        pump();
    }
    BrowseBox* child() const { return shown->named<BrowseBox>("BRW2"); }
    void press(const char* name) {
        auto* b = shown->named<QAbstractButton>(name);
        ASSERT_NE(b, nullptr) << name;
        b->click();
        pump();
    }
    void typeCode(const char* code) {
        // The code entry is on tab 0, so the helper switches there. Tab leaves the entry so the
        // form takes the new code, and then the helper returns to the Loads tab.
        shown->named<QTabWidget>("?CurrentTab")->setCurrentIndex(0);
        pump();
        type(shown->named<QLineEdit>("UNI:CLAVE"), code);
        key(Qt::Key_Tab);
        shown->named<QTabWidget>("?CurrentTab")->setCurrentIndex(1);
        pump();
    }
    // A new load typed into the child list and saved with Enter.
    void addRow(const QString& reference) {
        // Insert leaves the focus in the in-place editor of the new row. The helper takes the
        // focused QLineEdit as that editor, and Return saves the row.
        press("?Insert:BRW2");
        auto* entry = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(entry, nullptr);
        entry->setText(reference);
        key(Qt::Key_Return);
    }
};

TEST_F(FormChildList, WaitsForItsParentsValueThenWritesRowsAsTheyAreAccepted) {
    // A stored load with a blank vehicle. Because the code is pending, the list shows none of them
    // and no row may join this one.
    addLoad("", "without a vehicle");
    open(InsertRecord);
    EXPECT_EQ(child()->rowCount(), 0) << "no rows while the parent's value is pending";
    press("?Insert:BRW2");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Vehicle");
    EXPECT_EQ(boxes.shown[0].text, "Give the vehicle a code first.");
    EXPECT_FALSE(child()->editing());
    // Pressing Insert while the code is pending adds nothing: the table still holds only the load
    // made beforehand.
    EXPECT_EQ(loads(), (std::vector<std::string>{"|without a vehicle"})) << "nothing numbered or added";

    typeCode("V1");
    addRow("first");
    // The row is in the table as soon as Enter saves it, well before the form's OK.
    EXPECT_EQ(loads(), (std::vector<std::string>{"|without a vehicle", "V1|first"})) << "written at once";
    typeCode("V2");
    // Changing the code from V1 to V2 rewrites the row the form added, so it is still listed under
    // the new code.
    EXPECT_EQ(child()->rowCount(), 1) << "the rows added follow the parent's new value";
    addRow("second");
    // A blank code shows no rows, but the stored rows keep their last code, V2.
    typeCode("");
    EXPECT_EQ(child()->rowCount(), 0);
    EXPECT_EQ(loads(), (std::vector<std::string>{"|without a vehicle", "V2|first", "V2|second"}))
        << "a pending value takes none of them";
    typeCode("V3");
    // OK with V3 moves both added rows once more; the load that had no vehicle is never touched.
    press("?OK");
    ASSERT_TRUE(ended);
    EXPECT_EQ(answer, RequestCompleted);
    EXPECT_EQ(loads(), (std::vector<std::string>{"|without a vehicle", "V3|first", "V3|second"}));
}

TEST_F(FormChildList, AnAbandonedNewParentTakesItsRowsWithIt) {
    // A load that is already stored under V1. It shows in the list, but it is not one the form
    // added.
    addLoad("V1", "before");
    open(InsertRecord);
    typeCode("V1");
    EXPECT_EQ(child()->rowCount(), 1);
    addRow("added");
    // The second Insert leaves a row half typed when Cancel is pressed, and that row must vanish
    // too.
    press("?Insert:BRW2"); // a row being typed, numbered already
    qobject_cast<QLineEdit*>(QApplication::focusWidget())->setText("typing");
    press("?Cancel");
    ASSERT_TRUE(ended);
    EXPECT_EQ(answer, RequestCancelled);
    EXPECT_EQ(loads(), (std::vector<std::string>{"V1|before"}));

    // Stores vehicle V1 so the ChangeRecord open can fetch it; a stored parent keeps the rows
    // added to it even on Cancel.
    other->UNI.clear();
    other->UNI.CLAVE = "V1";
    ASSERT_EQ(other->Access.UNIDADES.Insert(), Level::Benign);
    open(ChangeRecord, "V1");
    addRow("kept");
    press("?Cancel");
    ASSERT_TRUE(ended);
    EXPECT_EQ(loads(), (std::vector<std::string>{"V1|before", "V1|kept"})) << "a stored parent keeps them";
}

// The loads in a list with buttons that call a load form, and that Enter presses.
FormDeclaration vehicleWithLoadForm() {
    // Unlike vehicleWithLoads, this ranged order has no pendingWhile, and its rows are added
    // through a separate load form rather than edited in place.
    Session& t = session();
    FormDeclaration form{WindowSettings::form("TestVehicleLoadButtons", "Vehicle"),
                         FormSettings::of(t.Relate.UNIDADES)};
    form.form.cancel = CancelConfirmation::Silent;
    BrowseSettings loads;
    loads.orders = {BrowseOrder::by(t.CAR.KEYUNIDAD).rangedOn(t.UNI.CLAVE)};
    loads.columns = {BrowseColumn::of("Reference", "@s20", t.CAR.REFERENCIA)};
    // Each call builds a new load declaration from session() at call time and runs it; the child
    // list calls this for its buttons.
    const auto loadForm = [] {
        Session& t = session();
        FormDeclaration load{WindowSettings::form("TestLoadForm", "Load"), FormSettings::of(t.Relate.CARGAS)};
        load.form.cancel = CancelConfirmation::Silent;
        load.tabs = {{"", {entry("&Reference:", t.CAR.REFERENCIA, "@s20")}}};
        runForm(std::move(load));
    };
    form.tabs = {{"",
                  {entry("&Code:", t.UNI.CLAVE, "@s10"), entry("&Name:", t.UNI.DESCRIPCION, "@s40"),
                   childList({.table = &t.Access.CARGAS,
                              .browse = std::move(loads),
                              .form = loadForm,
                              .name = "BRW2",
                              .enterPresses = true})}}};
    return form;
}

TEST_F(FormChildList, EnterPressesTheListsButtonsWhenTheFormSaysSo) {
    other->UNI.clear();
    other->UNI.CLAVE = "V1";
    ASSERT_EQ(other->Access.UNIDADES.Insert(), Level::Benign);
    openVehicleForm(vehicleWithLoadForm, ChangeRecord, [](Session& t) {
        t.UNI.CLAVE = "V1";
        EXPECT_EQ(t.Access.UNIDADES.Fetch(t.UNI.KEYCLAVE), Level::Benign);
    });
    focus(shown->named<QWidget>("UNI:CLAVE"));
    key(Qt::Key_Return);
    // With enterPresses set, Return still moves on from an entry; only on a button does it press.
    EXPECT_EQ(QApplication::focusWidget(), shown->named<QWidget>("UNI:DESCRIPCION")) << "an entry moves on";
    focus(shown->named<QWidget>("?Insert:BRW2"));
    key(Qt::Key_Return);
    // The load form is found among the top-level windows by the title it shows for an insert.
    QWidget* load = demo::windowTitled("New record");
    ASSERT_NE(load, nullptr) << "Enter pressed Insert";
    type(load->findChild<QLineEdit*>("CAR:REFERENCIA"), "F-1");
    // Clicks whichever of the load window's buttons is named "?OK".
    for (auto* b : load->findChildren<QAbstractButton*>())
        if (b->objectName() == "?OK") b->click();
    pump();
    EXPECT_EQ(loads(), (std::vector<std::string>{"V1|F-1"}));
    EXPECT_EQ(child()->rowCount(), 1);
    press("?Cancel");
    ASSERT_TRUE(ended);
}

// A child list's rows show names of a table the form's own relations don't reach (the loads' stations):
// the form opens it too, so that every row reads its name.
TEST_F(FormChildList, AChildListReadsTheNamesItsRowsJoin) {
    other->Access.ESTACIONES.Open();
    other->EST.clear();
    other->EST.CLAVE = "E1";
    other->EST.NOMBRE = "Gasolinera del Norte";
    ASSERT_EQ(other->Access.ESTACIONES.Insert(), Level::Benign);
    other->UNI.clear();
    other->UNI.CLAVE = "V1";
    ASSERT_EQ(other->Access.UNIDADES.Insert(), Level::Benign);
    // addLoad leaves the new record in the buffer, so setting ESTACION and calling Update changes
    // that same load.
    addLoad("V1", "with a station");
    other->CAR.ESTACION = "E1";
    ASSERT_EQ(other->Access.CARGAS.Update(), Level::Benign);
    openVehicleForm(
        [] {
            Session& t = session();
            FormDeclaration form = vehicleWithLoads();
            // The first row of the Loads tab is the child list; its browse settings are changed
            // before the form is built.
            BrowseSettings& loads = form.tabs[1].rows[0].child.browse;
            loads.columns.push_back(BrowseColumn::of("Station", "@s40", t.EST.NOMBRE));
            // Each row reads ESTACIONES by KEYCLAVE, using the load's CAR.ESTACION as the value.
            loads.joins = {{&t.Access.ESTACIONES, &t.EST.KEYCLAVE, &t.CAR.ESTACION}};
            return form;
        },
        ChangeRecord,
        [](Session& t) {
            t.UNI.CLAVE = "V1";
            EXPECT_EQ(t.Access.UNIDADES.Fetch(t.UNI.KEYCLAVE), Level::Benign);
        });
    shown->named<QTabWidget>("?CurrentTab")->setCurrentIndex(1);
    pump();
    ASSERT_EQ(child()->rowCount(), 1);
    // Column 2 is the third column, after Reference and Amount. trimmed drops any padding the
    // "@s40" picture adds.
    EXPECT_EQ(child()->cellText(0, 2).trimmed(), "Gasolinera del Norte");
    // No box at all: the joined table was read without error.
    EXPECT_TRUE(boxes.shown.empty());
    press("?Cancel");
    EXPECT_TRUE(ended);
}

} // namespace
} // namespace karvento

namespace karvento {
namespace {

// The same form whose child list keeps Insert disabled while the vehicle has no code, instead of saying
// why when it is pressed.
FormDeclaration vehicleWithLoadsDisabled() {
    // Copies the declaration and changes only the first order's pendingInsert.
    FormDeclaration form = vehicleWithLoads();
    form.tabs[1].rows[0].child.browse.orders[0].pendingInsert = PendingInsert::Disabled;
    return form;
}

// Insert starts disabled, is enabled once the code is V1, and is disabled again when the code is
// blanked, without any box.
TEST_F(FormChildList, InsertCanStayDisabledWhileTheParentsValueIsPending) {
    openVehicleForm(vehicleWithLoadsDisabled, InsertRecord, [](Session& t) { t.UNI.clear(); });
    auto* insert = shown->named<QAbstractButton>("?Insert:BRW2");
    ASSERT_NE(insert, nullptr);
    EXPECT_FALSE(insert->isEnabled());
    shown->named<QTabWidget>("?CurrentTab")->setCurrentIndex(0);
    pump();
    type(shown->named<QLineEdit>("UNI:CLAVE"), "V1");
    key(Qt::Key_Tab);
    EXPECT_TRUE(insert->isEnabled());
    type(shown->named<QLineEdit>("UNI:CLAVE"), "");
    key(Qt::Key_Tab);
    EXPECT_FALSE(insert->isEnabled());
    EXPECT_TRUE(boxes.shown.empty());
}

} // namespace
} // namespace karvento
