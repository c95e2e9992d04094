// What a screen reader reads of the windows, as it reads them: through each control's accessible
// interface, by name and value, from the window down and along the focus.
#include "app/main_menu.h"
#include "catalogues/form_window_fixture.h"
#include "support/screen_reader.h"

#include <QAccessible>
#include <QEnterEvent>
#include <QGroupBox>
#include <QMainWindow>
#include <QStatusBar>
#include <QTabBar>
#include <map>

namespace karvento {
namespace {

constexpr int VehiclesItem = -2, CarMakersItem = -4, GasFillingItem = -18, ServicesItem = -20,
              TravelsItem = -21, OrdersItem = -22, AccidentsItem = -25, TripsByDriverItem = -33,
              AccidentsByVehicleItem = -97;

QAccessibleInterface* readerOf(QObject* o) {
    return o ? QAccessible::queryAccessibleInterface(o) : nullptr;
}
QString nameOf(QObject* o) {
    QAccessibleInterface* i = readerOf(o);
    return i ? i->text(QAccessible::Name) : QStringLiteral("<none>");
}
QString valueOf(QObject* o) {
    QAccessibleInterface* i = readerOf(o);
    return i ? i->text(QAccessible::Value) : QStringLiteral("<none>");
}
// Whether a walk down from the interface reaches the object.
bool reaches(QAccessibleInterface* from, QObject* target, int depth = 0) {
    if (!from || depth > 40) return false;
    if (from->object() == target) return true;
    for (int i = 0; i < from->childCount(); ++i)
        if (reaches(from->child(i), target, depth + 1)) return true;
    return false;
}
// The buttons a screen reader meets down from the interface that are off.
void offButtons(QAccessibleInterface* from, std::vector<QAbstractButton*>& found, int depth = 0) {
    if (!from || depth > 40) return;
    auto* button = qobject_cast<QAbstractButton*>(from->object());
    // A tab bar's scroll arrows are the toolkit's own, off at either end.
    if (button && from->state().disabled && !button->isHidden() &&
        !qobject_cast<QTabBar*>(button->parentWidget()))
        found.push_back(button);
    for (int i = 0; i < from->childCount(); ++i)
        offButtons(from->child(i), found, depth + 1);
}
// What the program turned off for the button to be off: the button itself or the option group it lies
// in; null when the button is off only because its whole window waits for a window it called.
QWidget* turnedOff(QAbstractButton* button) {
    if (button->testAttribute(Qt::WA_ForceDisabled)) return button;
    auto* group = qobject_cast<QGroupBox*>(button->parentWidget());
    return group && group->testAttribute(Qt::WA_ForceDisabled) ? group : nullptr;
}
QString titleOf(QWidget* w) {
    for (QWidget* up = w; up; up = up->parentWidget())
        if (qobject_cast<QMdiSubWindow*>(up) || up->isWindow()) return up->windowTitle();
    return {};
}

// Where the focus is as a screen reader follows it: from the window down its focus children.
QAccessibleInterface* focusedIn(QWidget* window) {
    QAccessibleInterface* at = readerOf(window);
    for (int depth = 0; at && depth < 40; ++depth) {
        QAccessibleInterface* next = at->focusChild();
        if (!next || next == at) break;
        at = next;
    }
    return at;
}

class ScreenReader : public FormWindowTest {
protected:
    void SetUp() override {
        FormWindowTest::SetUp();
        openData({&data->Access.UNIDADES, &data->Access.CARGAS, &data->Access.ESTACIONES,
                  &data->Access.TIPGAS, &data->Access.FABRICANTES, &data->Access.VIAJES,
                  &data->Access.GASTOSVIAJE, &data->Access.ENTREGAS, &data->Access.PEDIDOS,
                  &data->Access.DATOSPEDIDO, &data->Access.SERVICIOS, &data->Access.CLAVEGRA,
                  &data->Access.SINIESTR, &data->Access.IMASIN});
    }
    void addVehicle(const char* code, const char* description) {
        data->UNI.clear();
        data->UNI.CLAVE = code;
        data->UNI.DESCRIPCION = description;
        ASSERT_EQ(data->Access.UNIDADES.Insert(), Level::Benign);
    }
    void addFuelType(const char* name) {
        data->TIP.clear();
        data->TIP.DESCRIPCION = name;
        ASSERT_EQ(data->Access.TIPGAS.Insert(), Level::Benign);
    }
    void addOrder() {
        data->PED.clear();
        ASSERT_EQ(data->Access.PEDIDOS.Insert(), Level::Benign);
    }
    void chooseVehicle(const char* code) {
        data->CGA.clear();
        data->CGA.CLAVE = code;
        ASSERT_EQ(data->Access.CLAVEGRA.Insert(), Level::Benign);
    }
    void addAccidentWithPicture() {
        data->Access.SINIESTR.PrimeRecord();
        data->SIN.LUGAR = "Centro";
        ASSERT_EQ(data->Access.SINIESTR.Insert(), Level::Benign);
        data->Access.IMASIN.PrimeRecord();
        data->ISI.SINESTRO = data->SIN.ID.toInt();
        data->ISI.ARCHIVO = "front.png";
        ASSERT_EQ(data->Access.IMASIN.Insert(), Level::Benign);
    }
    // Every button off in the windows on show, walked as a screen reader walks them, says why: in its
    // tip, to a screen reader and, pointed at, in the status bar. Answers "window: button" with its reason.
    std::map<QString, QString> reasonsOfButtonsOff() {
        std::vector<QAbstractButton*> off;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible()) offButtons(readerOf(top), off);
        std::map<QString, QString> reasons;
        for (QAbstractButton* button : off) {
            QWidget* control = turnedOff(button);
            if (!control) continue;
            const QString where = titleOf(button) + ": " +
                                  (button->objectName().isEmpty() ? button->text() : button->objectName());
            const QString reason = control->toolTip();
            reasons[where] = reason;
            SCOPED_TRACE(where.toStdString());
            EXPECT_FALSE(reason.isEmpty());
            EXPECT_EQ(control->statusTip(), reason);
            EXPECT_EQ(readerOf(control)->text(QAccessible::Description), reason);
            if (control->window() != frameWindow()) continue; // a window of its own has no status bar
            static_cast<QMainWindow*>(frameWindow())->statusBar()->clearMessage();
            QEnterEvent pointed(QPointF(2, 2), QPointF(2, 2), control->mapToGlobal(QPointF(2, 2)));
            QApplication::sendEvent(control, &pointed);
            EXPECT_EQ(lastStatus(), reason);
        }
        return reasons;
    }
    QString lastStatus() const {
        return static_cast<QMainWindow*>(frameWindow())->statusBar()->currentMessage();
    }
    // Every list of the window, by what a screen reader calls it.
    QStringList listNames(const QString& title) const {
        QStringList names;
        for (QWidget* child : window(title)->findChildren<QWidget*>())
            if (auto* box = dynamic_cast<BrowseBox*>(child)) names << nameOf(box->table());
        return names;
    }
};

// A value the form works out is read with its prompt as name and its text as value, also after it
// changed; a prompt's second "&" is not read.
TEST_F(ScreenReader, ShownValuesAreReadWithTheirPrompts) {
    addVehicle("V1", "Ford Ranger");
    pick(GasFillingItem);
    click("Fuel fill", "&Insert");
    const QString form = "New record";
    ASSERT_NE(window(form), nullptr);
    typeIn(form, "CAR:LITROS", "10.25");
    typeIn(form, "CAR:PRECIO_UNITARIO", "2.50");
    typeIn(form, "CAR:UNIDAD", "V1");
    for (const auto& [name, spoken, value] :
         {std::tuple{"CAR:IMPORTE", "Total", "25.63"}, std::tuple{"CAR:FOLIO", "Number", "0000000001"},
          std::tuple{"UNI:DESCRIPCION", "Vehicle name", "Ford Ranger"}}) {
        QLabel* shown = named<QLabel>(form, name);
        ASSERT_NE(shown, nullptr) << name;
        EXPECT_EQ(nameOf(shown), spoken) << name;
        EXPECT_EQ(valueOf(shown), value) << name;
        QAccessibleTextInterface* text = readerOf(shown)->textInterface();
        ASSERT_NE(text, nullptr) << name << ": a bus without values reads the text";
        EXPECT_EQ(text->text(0, text->characterCount()), value) << name;
    }
    EXPECT_EQ(nameOf(named<QLabel>(form, "CAR:RENDIMIENTO")), "MPG");
    click(form, "&Cancel");

    pick(VehiclesItem);
    click("Vehicles", "&Insert");
    EXPECT_EQ(nameOf(named<QLabel>(form, "?UNI:FABRICANTE:Prompt")), "Make:");
    click(form, "&Cancel");
}

// Every list has a name of its own: the trip's expenses and sales by their headings, a form's lines by
// what they hold (never by the tab they lie on), the two lists of the orders window apart.
TEST_F(ScreenReader, EveryListHasANameOfItsOwn) {
    pick(TravelsItem);
    click("Travels", "&Insert");
    EXPECT_EQ(listNames("New record"), (QStringList{"Expenses", "Sales"}));
    EXPECT_EQ(nameOf(named<QLabel>("New record", "VIA:TOTALGASTOS")), "Expenses total");
    click("New record", "&Cancel");
    click("Travels", "&Close");

    addOrder();
    pick(OrdersItem);
    EXPECT_EQ(listNames("Orders"), (QStringList{"Orders", "Order lines"}));
    click("Orders", "&Change");
    EXPECT_EQ(listNames("Change record"), (QStringList{"Order lines"}));
    EXPECT_EQ(nameOf(named<QLineEdit>("Change record", "PED:DOMICILIO_2")), "Address, second line");
    click("Change record", "&Cancel");
    click("Orders", "&Close");

    pick(TripsByDriverItem);
    EXPECT_EQ(listNames("Trips by driver"), (QStringList{"Drivers", "Trips of the driver"}));
    EXPECT_EQ(nameOf(named<QLabel>("Trips by driver", "LOC:TOTALENTREGAS")), "Sales total");
    EXPECT_EQ(nameOf(named<QLabel>("Trips by driver", "UNI:DESCRIPCION")), "Vehicle");
    click("Trips by driver", "&Close");

    pick(ServicesItem);
    click("Services schedule", "&Insert");
    EXPECT_EQ(nameOf(named<QLineEdit>("New record", "SER:KILOMETRAJE")), "Or each, miles");
    click("New record", "&Cancel");
}

// A drop combo keeps its name when a row is chosen: what it shows is its value.
TEST_F(ScreenReader, AComboKeepsItsNameWhateverItShows) {
    data->FAB.clear();
    data->FAB.NOMBRE = "Ford";
    ASSERT_EQ(data->Access.FABRICANTES.Insert(), Level::Benign);
    pick(VehiclesItem);
    click("Vehicles", "&Insert");
    choose("New record", "UNI:FABRICANTE", "Ford");
    auto* make = named<QComboBox>("New record", "UNI:FABRICANTE");
    EXPECT_EQ(nameOf(make), "Make");
    EXPECT_EQ(valueOf(make), "Ford");
    EXPECT_EQ(readerOf(make)->role(), QAccessible::ComboBox);
    click("New record", "&Cancel");
}

// A drop list offers its items to a screen reader by their names, and its entry, as the toolkit's own combo
// does; an item found so is picked from outside: the list opened by the combo's own action, then a click
// where the item is. The combo keeps its name, and the item picked is its value.
TEST_F(ScreenReader, ADropListsItemsAreFoundByNameAndPickedFromOutside) {
    for (const char* type : {"Magna", "Premium", "Diesel"})
        addFuelType(type);
    pick(GasFillingItem);
    click("Fuel fill", "&Insert");
    const QString form = "New record";
    auto* fuel = named<QComboBox>(form, "CAR:TIPOGASOLINA");
    ASSERT_NE(fuel, nullptr);
    QAccessibleInterface* combo = readerOf(fuel);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->text(QAccessible::Name), "Fuel type");
    EXPECT_TRUE(reaches(readerOf(window(form)), fuel->view())) << "the list lies in the window's tree";
    EXPECT_TRUE(reaches(combo, fuel->lineEdit())) << "and the entry typed into";
    QAccessibleInterface* list = comboList(combo);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(itemNames(list), (QStringList{"Diesel", "Magna", "Premium"}));
    EXPECT_EQ(list->parent()->object(), fuel) << "a reader walking up from an item reaches the combo";

    QAccessibleInterface* premium = accessibleFound(list, QAccessible::ListItem, "Premium");
    ASSERT_NE(premium, nullptr);
    ASSERT_NE(combo->actionInterface(), nullptr);
    combo->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(combo->state().expanded);
    ASSERT_TRUE(clickWhereItIs(premium));
    dispatchPending();
    EXPECT_FALSE(combo->state().expanded);
    EXPECT_EQ(nameOf(fuel), "Fuel type");
    EXPECT_EQ(valueOf(fuel), "Premium");
    click(form, "&OK");
    EXPECT_EQ(window(form), nullptr);
    data->CAR.FOLIO = 1;
    ASSERT_EQ(data->Access.CARGAS.Fetch(data->CAR.KEYFOLIO), Level::Benign);
    EXPECT_EQ(data->CAR.TIPOGASOLINA.text(), "Premium") << "the item picked is the one stored";
}

// While a row is edited in place, the focus a screen reader follows is the entry, named after its column
// and holding what is typed; the entry lies in the window's tree.
TEST_F(ScreenReader, AnEntryEditingARowIsReadByItsColumn) {
    pick(CarMakersItem);
    BrowseBox* makers = list("Car makers");
    click("Car makers", "&Insert");
    ASSERT_TRUE(makers->editing());
    editor()->setText("Magna");
    QAccessibleInterface* focused = focusedIn(window("Car makers"));
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->object(), editor());
    EXPECT_EQ(focused->text(QAccessible::Name), "Name");
    EXPECT_EQ(focused->text(QAccessible::Value), "Magna");
    EXPECT_TRUE(reaches(readerOf(window("Car makers")), editor()));
    key(Qt::Key_Escape);
    EXPECT_FALSE(makers->editing());
}

// A new trip's Insert buttons wait for its number, and say so: in their tips, to a screen reader, and in
// the status bar when pointed at or when their list is reached; once the number is typed they are the
// usual buttons again.
TEST_F(ScreenReader, ADisabledInsertSaysWhy) {
    pick(TravelsItem);
    click("Travels", "&Insert");
    const QString form = "New record";
    const QString why = "Type the trip's number first: its lines are kept under it.";
    auto* insert = named<QPushButton>(form, "?Insert:BRW8");
    ASSERT_NE(insert, nullptr);
    EXPECT_FALSE(insert->isEnabled());
    EXPECT_EQ(insert->toolTip(), why);
    EXPECT_EQ(readerOf(insert)->text(QAccessible::Description), why);
    QEnterEvent pointed(QPointF(2, 2), QPointF(2, 2), insert->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(insert, &pointed);
    EXPECT_EQ(lastStatus(), why);
    static_cast<QMainWindow*>(frameWindow())->statusBar()->clearMessage();
    focus(named<BrowseBox>(form, "BRW10")->table());
    EXPECT_EQ(lastStatus(), why);

    typeIn(form, "VIA:REFERENCIA", "T9");
    EXPECT_TRUE(insert->isEnabled());
    EXPECT_EQ(insert->toolTip(), "Insert record");
    EXPECT_TRUE(readerOf(insert)->text(QAccessible::Description).isEmpty() ||
                readerOf(insert)->text(QAccessible::Description) == "Insert record");
    click(form, "&Cancel");
}

// Every button the program turns off says why. First every window the menus open over empty tables (the
// lists' buttons that need a record, the vehicle picker's Delete), then a new trip's Insert buttons, a
// picture viewed only, and the vehicle picker with ten vehicles chosen.
TEST_F(ScreenReader, EveryButtonTheProgramTurnsOffSaysWhy) {
    for (const FrameCommand& c : frameCommands())
        if (c.kind == FrameCommand::Item && c.action.kind == FrameAction::StartProcedure) pick(c.number);
    std::map<QString, QString> reasons = reasonsOfButtonsOff();
    EXPECT_EQ(reasons["Drivers: ?Change"], "The list is empty.");
    EXPECT_EQ(reasons["Orders: ?Print"], "The list is empty.");
    EXPECT_EQ(reasons["Fuel types: ?View"],
              "The records of this list are changed in the list itself: there is no form to view.");
    EXPECT_EQ(reasons["Vehicles to graph: ?Delete"], "No vehicle is chosen.");

    openFrame(); // every window closed
    for (const char* code : {"A0", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9"})
        chooseVehicle(code);
    addAccidentWithPicture();
    pick(TravelsItem);
    click("Travels", "&Insert");
    pick(AccidentsItem);
    click("Accidents", "&Change");
    press("Change record", "?View:BRW4");
    ASSERT_NE(window("View record"), nullptr);
    pick(AccidentsByVehicleItem);
    reasons = reasonsOfButtonsOff();
    EXPECT_EQ(reasons["Vehicles to graph: ?Add"], "Ten vehicles is the most a chart shows.");
    EXPECT_EQ(reasons.count("Vehicles to graph: ?Delete"), 0u);
    EXPECT_EQ(reasons["New record: ?Insert:BRW8"],
              "Type the trip's number first: its lines are kept under it.");
    EXPECT_EQ(reasons["View record: ?ISI:ARCHIVO:File"], "The record is open to be viewed, not changed.");
}

} // namespace
} // namespace karvento
