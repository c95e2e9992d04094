/*
 * Drives declared list windows from start to finish over real tables. Each test writes rows
 * through the fixture's own Session, starts runList in a lambda, pumps events, then finds widgets
 * by window title and object name and sends them key, mouse and header events. The fixture
 * installs scripted message boxes, so errors are recorded and answers are queued instead of shown.
 * Declaration builders such as vehiclesWithLoads call session() inside the started lambda, so
 * their field pointers bind to that thread's buffers and not to the fixture's. The global printed
 * vector is filled by one declaration's print procedure and checked by the test that clears it
 * first.
 */
#include "browse_test_lists.h"
#include "common/browse_box.h"
#include "common/list_window.h"
#include "common/requests.h"
#include "dictionary/session.h"
#include "window_test_support.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace karvento {
namespace {

using demo::windowTitled;

// Declared lists over real tables, as the window files declare theirs.
class DeclaredListTest : public WindowTest {
protected:
    // Scripted message boxes: tests read the titles and texts of the messages that were raised,
    // and queue answers in answers.
    testlists::ScriptedBoxes boxes;
    // The service that was installed before SetUp; TearDown puts it back.
    MessageBoxService* previous = nullptr;
    // The fixture's own session over the test directory, used to write and read rows apart from
    // the list's thread.
    std::unique_ptr<Session> data;

    // Thread sessions are pointed at the test directory before any Session is built, and the
    // message box service is swapped before any list runs, so every error lands in boxes. The five
    // files are opened so the tests can insert into them directly.
    void SetUp() override {
        WindowTest::SetUp();
        installThreadSessions(dir.path().toStdString());
        previous = setMessageBoxService(&boxes);
        data = std::make_unique<Session>(dir.path().toStdString());
        for (FileManager* f : {&data->Access.UNIDADES, &data->Access.DEPARTAMENTOS, &data->Access.MOTIVOS,
                               &data->Access.CARGAS, &data->Access.ESTACIONES})
            f->Open();
    }
    // Undoes SetUp in reverse: the session is released before the previous message box service and
    // the default thread sessions are restored.
    void TearDown() override {
        WindowTest::TearDown();
        data.reset();
        setMessageBoxService(previous);
        installThreadSessions();
    }
    // declare is called inside the started lambda, so the declaration is built on the list's
    // thread from that thread's session. After the pump, the list window must hold a BrowseBox.
    void run(std::function<ListDeclaration()> declare, const QString& title) {
        s.start([declare] { runList(declare()); });
        pump();
        ASSERT_NE(box(title), nullptr);
    }
    // Returns the first BrowseBox among the window's descendants, or nullptr when no window has
    // that title or the window holds none.
    static BrowseBox* box(const QString& title) {
        QWidget* w = windowTitled(title);
        for (QWidget* child : w ? w->findChildren<QWidget*>() : QList<QWidget*>{})
            if (auto* b = dynamic_cast<BrowseBox*>(child)) return b;
        return nullptr;
    }
    // Matches the exact text, mnemonic included, e.g. "&Select". The window must exist, because
    // its pointer is dereferenced.
    static QPushButton* button(const QString& title, const QString& text) {
        for (auto* b : windowTitled(title)->findChildren<QPushButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }
    // Trimmed texts of column c, from row 0 to rowCount-1, in the order shown.
    static std::vector<QString> column(BrowseBox* b, int c) {
        std::vector<QString> texts;
        for (int r = 0; r < b->rowCount(); ++r)
            texts.push_back(b->cellText(r, c).trimmed());
        return texts;
    }
    // Sends only a button release at the middle of the section, e.g. a section at 100 and 80 wide
    // gives x 140. The sorting tests below rely on a release alone to switch a column's order.
    static void header(BrowseBox* b, int column) {
        QHeaderView* h = b->table()->horizontalHeader();
        const QPoint at(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
        QMouseEvent release(QEvent::MouseButtonRelease, at, h->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(h->viewport(), &release);
        pump();
    }
    // A right click on the row: it is highlighted and the list's pop-up menu opens.
    static void mouseRight(BrowseBox* b, int row) {
        // Aims at the centre of the row's first cell.
        const QPoint at = b->table()->visualRect(b->table()->model()->index(row, 0)).center();
        QMouseEvent e(QEvent::MouseButtonPress, at, b->table()->viewport()->mapToGlobal(at), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(b->table()->viewport(), &e);
        pump();
    }
    // Goes to the focused widget when it lies inside the box, such as the entry of a row in edit,
    // otherwise to the table.
    static void key(BrowseBox* b, int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QWidget* focused = QApplication::focusWidget();
        QKeyEvent press(QEvent::KeyPress, k, m);
        QApplication::sendEvent(focused && b->isAncestorOf(focused) ? focused : b->table(), &press);
        pump();
    }
    // The buffer is cleared first, so only code and mileage are set. The parsed Decimal is
    // dereferenced, so mileage must be a valid number.
    void addVehicle(const char* code, const char* mileage) {
        data->UNI.clear();
        data->UNI.CLAVE = code;
        data->UNI.KILOMETRAJE = *Decimal::parse(mileage);
        ASSERT_EQ(data->Access.UNIDADES.Insert(), Level::Benign);
    }
};

// A list with its locator's entry and values of the highlighted row above it, and a tab holding the loads
// of the highlighted vehicle.
ListDeclaration vehiclesWithLoads() {
    // t is the list thread's session; every field pointer in the declaration refers to its
    // buffers.
    Session& t = session();
    ListDeclaration list{WindowSettings::list("TestVehicleLoads", "Vehicle loads"), &t.Relate.UNIDADES};
    // first = Insert gives the Insert button the starting focus. The displays show the highlighted
    // row's values above the list.
    list.layout = {.design = {300, 220},
                   .tabs = {"By code"},
                   .row = {ListButton::Insert, ListButton::Change, ListButton::Delete, ListButton::Select},
                   .locator = "&Find:",
                   .displays = {{"Mileage:", &t.UNI.KILOMETRAJE, "@n9"}, {"Type:", &t.UNI.TIPO, "@s20"}},
                   .first = ControlRole::Insert};
    // An incremental locator: letters typed on the table collect in the locator entry and move the
    // highlight.
    list.browse.orders = {BrowseOrder::by(t.UNI.KEYCLAVE, LocatorKind::Incremental)};
    list.browse.columns = {BrowseColumn::of("Code", "@s10", t.UNI.CLAVE)};
    // A second tab named Loads over CARGAS, showing the station name of its highlighted load,
    // whose browse is named BRW2.
    ChildListTab loads{"Loads", &t.Relate.CARGAS, {}, {{"Station:", &t.EST.NOMBRE, "@s40"}}, "BRW2"};
    // Ranged on the vehicle code, so only loads whose UNIDAD equals the highlighted vehicle are
    // read, e.g. V1 gives F-1 and F-3.
    loads.browse.orders = {BrowseOrder::by(t.CAR.KEYUNIDAD).rangedOn(t.UNI.CLAVE)};
    loads.browse.columns = {BrowseColumn::of("Bill", "@s20", t.CAR.REFERENCIA)};
    // Each load's ESTACION fetches its station by key, so EST.NOMBRE can be shown.
    loads.browse.joins = {{&t.Access.ESTACIONES, &t.EST.KEYCLAVE, &t.CAR.ESTACION}};
    list.childTabs = {loads};
    return list;
}

// A child tab reads its records only while it is shown, and empties itself whenever the parent
// highlight moves.
TEST_F(DeclaredListTest, AChildTabReadsTheHighlightedRowsRecordsWhenItIsShown) {
    addVehicle("V1", "1200");
    addVehicle("V2", "30500");
    addVehicle("V3", "7");
    data->EST.clear();
    data->EST.CLAVE = "S1";
    data->EST.NOMBRE = "Shell Centro";
    ASSERT_EQ(data->Access.ESTACIONES.Insert(), Level::Benign);
    // V1 has two loads, V2 has one and V3 has none.
    for (const auto& [vehicle, bill] : {std::pair{"V1", "F-1"}, {"V2", "F-2"}, {"V1", "F-3"}}) {
        data->CAR.clear();
        data->CAR.UNIDAD = vehicle;
        data->CAR.REFERENCIA = bill;
        data->CAR.ESTACION = "S1";
        ASSERT_EQ(data->Access.CARGAS.Insert(), Level::Benign);
    }
    run(vehiclesWithLoads, "Vehicle loads");
    QWidget* w = windowTitled("Vehicle loads");
    BrowseBox* vehicles = dynamic_cast<BrowseBox*>(w->findChild<QWidget*>("?Browse"));
    BrowseBox* loads = dynamic_cast<BrowseBox*>(w->findChild<QWidget*>("BRW2"));
    ASSERT_TRUE(vehicles && loads);
    auto shown = [w](const char* name) { return w->findChild<QLabel*>(name)->text().trimmed(); };
    auto* tabs = w->findChild<QTabWidget*>();
    EXPECT_EQ(tabs->tabText(1), "Loads");
    EXPECT_TRUE(tabs->widget(0)->isAncestorOf(vehicles)) << "the list lies on its own tab";
    EXPECT_TRUE(tabs->widget(0)->isAncestorOf(button("Vehicle loads", "&Select")));
    // Focus starts on Insert because the declaration names Insert as first.
    EXPECT_EQ(QApplication::focusWidget(), button("Vehicle loads", "&Insert"));
    // The "@n9" picture groups thousands, so 1200 shows as 1,200.
    EXPECT_EQ(shown("UNI:KILOMETRAJE"), "1,200");
    EXPECT_EQ(shown("?UNI:KILOMETRAJE:Prompt"), "Mileage:");
    EXPECT_EQ(loads->rowCount(), 0) << "nothing read while its tab is hidden";

    tabs->setCurrentIndex(1);
    pump();
    EXPECT_EQ(column(loads, 0), (std::vector<QString>{"F-1", "F-3"}));
    EXPECT_EQ(shown("EST:NOMBRE"), "Shell Centro");
    tabs->setCurrentIndex(0);
    pump();
    // Down moves to V2. The hidden tab empties, and its rows are read again only when the tab is
    // shown.
    key(vehicles, Qt::Key_Down);
    EXPECT_EQ(shown("UNI:KILOMETRAJE"), "30,500");
    EXPECT_EQ(loads->rowCount(), 0) << "emptied, to be read when shown";
    tabs->setCurrentIndex(1);
    pump();
    EXPECT_EQ(column(loads, 0), (std::vector<QString>{"F-2"}));

    tabs->setCurrentIndex(0);
    pump();
    QWidget* locator = w->findChild<QWidget*>("?Locator");
    ASSERT_NE(locator, nullptr);
    EXPECT_EQ(w->findChild<QLabel*>("?Locator:Prompt")->buddy(), locator);
    vehicles->table()->setFocus();
    // Typing v then 3 on the table fills the locator with "v3" and highlights V3.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_V, Qt::NoModifier, "v");
    QApplication::sendEvent(vehicles->table(), &typed);
    pump();
    QKeyEvent three(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, "3");
    QApplication::sendEvent(vehicles->table(), &three);
    pump();
    EXPECT_EQ(qobject_cast<QLineEdit*>(locator)->text(), "v3");
    EXPECT_EQ(column(vehicles, 0)[std::size_t(vehicles->current())], "V3");
    tabs->setCurrentIndex(1);
    pump();
    EXPECT_EQ(loads->rowCount(), 0);
    EXPECT_EQ(shown("EST:NOMBRE"), "") << "a vehicle without loads shows no station";
}

// Called to select from a form that holds a load of its own, the list gives back the buffers its tab read
// as they were; only the picked vehicle is new.
TEST_F(DeclaredListTest, ATabGivesBackTheBuffersItReadWhenTheListCloses) {
    addVehicle("V1", "1200");
    addVehicle("V2", "30500");
    data->CAR.clear();
    data->CAR.UNIDAD = "V2";
    data->CAR.REFERENCIA = "F-2";
    ASSERT_EQ(data->Access.CARGAS.Insert(), Level::Benign);
    std::string bill, station, vehicle;
    bool ended = false;
    // The load and station buffers are set before runList and read after it returns, to check what
    // the list left in them.
    s.start([&] {
        Session& t = session();
        t.CAR.clear();
        t.CAR.REFERENCIA = "Being edited";
        t.EST.NOMBRE = "Mine";
        t.UNI.CLAVE = "V2"; // the list opens on it
        // With SelectRecord as the request, Select closes the list and runList returns.
        t.GlobalRequest = SelectRecord;
        runList(vehiclesWithLoads());
        bill = t.CAR.REFERENCIA.text();
        station = t.EST.NOMBRE.text();
        vehicle = t.UNI.CLAVE.text();
        ended = true;
    });
    pump();
    BrowseBox* vehicles = box("Vehicle loads");
    ASSERT_NE(vehicles, nullptr);
    auto* tabs = windowTitled("Vehicle loads")->findChild<QTabWidget*>();
    // Showing the Loads tab reads V2's load F-2 into the CAR buffer.
    tabs->setCurrentIndex(1);
    pump();
    ASSERT_EQ(column(dynamic_cast<BrowseBox*>(windowTitled("Vehicle loads")->findChild<QWidget*>("BRW2")), 0),
              std::vector<QString>{"F-2"});
    tabs->setCurrentIndex(0);
    pump();
    button("Vehicle loads", "&Select")->click();
    pump();
    ASSERT_TRUE(ended);
    EXPECT_EQ(vehicle, "V2");
    EXPECT_EQ(bill, "Being edited");
    EXPECT_EQ(station, "Mine");
}

// A tab's own columns replace the list's while it is current. A tab with no columns keeps whatever
// is shown.
TEST_F(DeclaredListTest, ATabsOwnColumnsReplaceTheListsWhenTheUserTurnsToIt) {
    for (const auto& [code, name] : {std::pair{"D1", "Ventas"}, {"D2", "Almacén"}}) {
        data->DEP.clear();
        data->DEP.CLAVE = code;
        data->DEP.DESCRIPCION = name;
        ASSERT_EQ(data->Access.DEPARTAMENTOS.Insert(), Level::Benign);
    }
    run(
        [] {
            Session& t = session();
            ListDeclaration list{WindowSettings::list("TestTabColumns", "Tab columns"),
                                 &t.Relate.DEPARTAMENTOS};
            list.layout = {.design = {250, 200}, .tabs = {"By code", "By name"}};
            list.browse.orders = {BrowseOrder::by(t.DEP.KEYCLAVE), BrowseOrder::by(t.DEP.KEYDESCRIPCION)};
            const BrowseColumn code = BrowseColumn::of("Code", "@s10", t.DEP.CLAVE);
            const BrowseColumn name = BrowseColumn::of("Name", "@s40", t.DEP.DESCRIPCION);
            list.browse.columns = {code, name};
            // The empty first entry gives tab 0 no columns of its own; tab 1 shows name, then code
            // under a narrower picture.
            list.browse.columnsByTab = {{}, {name, BrowseColumn::of("Key", "@s3", t.DEP.CLAVE)}};
            return list;
        },
        "Tab columns");
    BrowseBox* b = box("Tab columns");
    auto* tabs = windowTitled("Tab columns")->findChild<QTabWidget*>();
    tabs->setCurrentIndex(1);
    pump();
    EXPECT_EQ(b->heading(0), "Name");
    EXPECT_EQ(b->heading(1), "Key");
    // The name order puts Almacén (D2) before Ventas (D1).
    EXPECT_EQ(column(b, 0), (std::vector<QString>{"Almacén", "Ventas"}));
    EXPECT_EQ(column(b, 1), (std::vector<QString>{"D2", "D1"})) << "through the new column's picture";
    tabs->setCurrentIndex(0);
    pump();
    EXPECT_EQ(b->heading(0), "Name") << "a tab without columns of its own keeps those shown";
    // The code order returns (D1 Ventas, then D2 Almacén) under the columns of tab 1.
    EXPECT_EQ(column(b, 0), (std::vector<QString>{"Ventas", "Almacén"}));
}

// Computed columns: blank or whole values, sorting by a named field, and no sort without one.
TEST_F(DeclaredListTest, AComputedColumnShowsBlankOrWholeAndSortsAsItsField) {
    addVehicle("V1", "5");
    addVehicle("V2", "0");
    addVehicle("V3", "20000");
    run(
        [] {
            Session& t = session();
            ListDeclaration list{WindowSettings::list("TestComputed", "Computed"), &t.Relate.UNIDADES};
            // edit and select turned off leave none of the four row buttons.
            list.layout = {.design = {250, 200}, .tabs = {"By code"}, .edit = false, .select = false};
            list.browse.orders = {BrowseOrder::by(t.UNI.KEYCLAVE)};
            list.browse.columns = {
                BrowseColumn::of("Code", "@s10", t.UNI.CLAVE),
                BrowseColumn::of("Mileage", "@n3", t.UNI.KILOMETRAJE).inFull(),
                BrowseColumn::computedBy("Left", "@n-4.0",
                                         [&t] {
                                             // Zero mileage gives an empty string, otherwise the
                                             // negated mileage, e.g. 5 gives "-5".
                                             const std::int64_t km = t.UNI.KILOMETRAJE.toInt();
                                             return km ? std::to_string(-km) : std::string();
                                         })
                    .inFull()
                    .sortedAs(t.UNI.KILOMETRAJE, true),
                BrowseColumn::computedBy("Cut", "@n-4.0",
                                         [&t] { return std::to_string(-t.UNI.KILOMETRAJE.toInt()); })};
            return list;
        },
        "Computed");
    BrowseBox* b = box("Computed");
    EXPECT_EQ(column(b, 1), (std::vector<QString>{"5", "0", "20000"})) << "a field in full";
    EXPECT_EQ(column(b, 2), (std::vector<QString>{"-5", "", "-20000"})) << "no value: blank";
    EXPECT_EQ(column(b, 3)[2], "###") << "a column without inFull keeps the picture's mark";
    for (const char* text : {"&Insert", "&Change", "&Delete", "&Select"})
        EXPECT_EQ(button("Computed", text), nullptr) << text;

    // The first header release orders by mileage with 20000 first and marks the heading "Left[+]";
    // the second release reverses the order.
    header(b, 2);
    EXPECT_EQ(b->heading(2), "Left[+]");
    EXPECT_EQ(column(b, 2), (std::vector<QString>{"-20000", "-5", ""}));
    header(b, 2);
    EXPECT_EQ(column(b, 2), (std::vector<QString>{"", "-5", "-20000"}));
    header(b, 3);
    EXPECT_EQ(b->heading(3), "Cut") << "a computed column naming no field does not sort";
}

// An in-place list enables no View, and a rename the key refuses keeps the row in edit with the
// typed text.
TEST_F(DeclaredListTest, AListEditedInPlaceViewsNothingAndKeepsARefusedRenameInEdit) {
    for (const char* reason : {"Alcohol", "Speeding"}) {
        data->MOT.clear();
        data->MOT.DESCRIPCION = reason;
        ASSERT_EQ(data->Access.MOTIVOS.Insert(), Level::Benign);
    }
    run(
        [] {
            Session& t = session();
            ListDeclaration list{WindowSettings::list("TestReasonsInPlace", "Reasons"), &t.Relate.MOTIVOS};
            // view is asked for, but with no form the View button stays disabled.
            list.layout = {.design = {200, 160}, .tabs = {"By description"}, .view = true};
            list.browse.orders = {BrowseOrder::by(t.MOT.KEYDESCRIPCION)};
            list.browse.columns = {BrowseColumn::of("Description", "@s40", t.MOT.DESCRIPCION).editing()};
            list.browse.editInPlace = true;
            return list;
        },
        "Reasons");
    BrowseBox* b = box("Reasons");
    QPushButton* view = button("Reasons", "&View");
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isEnabled()) << "no form to view a row in";
    key(b, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_FALSE(b->editing());

    key(b, Qt::Key_Down);
    // Down moves to Speeding; Ctrl+Return starts editing it, while Shift+Return above did not.
    key(b, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(b->editing());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // The test expects "ALCOHOL" to clash with "Alcohol" under the description key and raise the
    // duplicate key message.
    editor->setText("ALCOHOL");
    key(b, Qt::Key_Return);
    ASSERT_EQ(boxes.titles, (std::vector<std::string>{"Error Clave Duplicada"}));
    EXPECT_NE(boxes.texts[0].find("MOT:KeyDescripcion"), std::string::npos) << boxes.texts[0];
    ASSERT_TRUE(b->editing()) << "the row stays in edit with what was typed";
    EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), "ALCOHOL");
    // The second rename stores, giving Alcohol and Red light in description order.
    qobject_cast<QLineEdit*>(QApplication::focusWidget())->setText("Red light");
    key(b, Qt::Key_Return);
    EXPECT_FALSE(b->editing());
    EXPECT_EQ(column(b, 0), (std::vector<QString>{"Alcohol", "Red light"}));
}

// What the print procedure saw of the thread's buffers, each time it was called.
struct Printed {
    // GlobalRequest as it stood when print was called.
    std::uint8_t request;
    std::string bill, station;
};
// Shared by the print procedure and its test, which clears it before opening the list.
std::vector<Printed> printed;

// Vehicles with the fuel loads of the highlighted one in a list under them, whose highlighted load prints.
// The print procedure reads other loads through the thread's buffers, as a report does.
ListDeclaration vehiclesOverLoads() {
    Session& t = session();
    ListDeclaration list{WindowSettings::list("TestLoadsBelow", "Loads below"), &t.Relate.UNIDADES};
    list.layout = {.design = {300, 220},
                   .tabs = {"By code"},
                   .select = false,
                   .displays = {{"Bill:", &t.CAR.REFERENCIA, "@s20"}}};
    list.browse.orders = {BrowseOrder::by(t.UNI.KEYCLAVE)};
    list.browse.columns = {BrowseColumn::of("Code", "@s10", t.UNI.CLAVE)};
    // A load list named BRW5, placed under the vehicle list, with design size 120 by 60.
    ChildListBelow loads{&t.Relate.CARGAS, {}, "BRW5", {120, 60}};
    loads.browse.orders = {BrowseOrder::by(t.CAR.KEYUNIDAD).rangedOn(t.UNI.CLAVE)};
    loads.browse.columns = {BrowseColumn::of("Bill", "@s20", t.CAR.REFERENCIA),
                            BrowseColumn::of("Station", "@s40", t.EST.NOMBRE)};
    loads.browse.joins = {{&t.Access.ESTACIONES, &t.EST.KEYCLAVE, &t.CAR.ESTACION}};
    // The load list's pop-up menu carries no edit items, only print.
    loads.browse.popupEditItems = false;
    list.below = loads;
    // Records the buffers it was handed, then overwrites CAR by reading every load in folio order
    // to the end, and clears EST.
    list.print = {[] {
                      Session& t = session();
                      printed.push_back({t.GlobalRequest, t.CAR.REFERENCIA.text(), t.EST.NOMBRE.text()});
                      t.CAR.clear();
                      t.Access.CARGAS.Set(t.CAR.KEYFOLIO);
                      while (t.Access.CARGAS.Next() == Level::Benign) {
                      }
                      t.CAR.REFERENCIA = "read by the printout";
                      t.EST.clear();
                  },
                  "BRW5"};
    return list;
}

// A list below the main list follows every move of the highlight, and print reads its highlighted
// row again first.
TEST_F(DeclaredListTest, AListUnderTheListFollowsTheHighlightAndPrintsItsRow) {
    addVehicle("V1", "0");
    addVehicle("V2", "0");
    addVehicle("V3", "0");
    data->EST.clear();
    data->EST.CLAVE = "S1";
    data->EST.NOMBRE = "Shell Centro";
    ASSERT_EQ(data->Access.ESTACIONES.Insert(), Level::Benign);
    for (const auto& [vehicle, bill] :
         {std::pair{"V1", "F-1"}, {"V2", "F-2"}, {"V1", "F-3"}, {"V1", "F-4"}}) {
        // PrimeRecord is used here instead of clear before each load is inserted.
        ASSERT_EQ(data->Access.CARGAS.PrimeRecord(), Level::Benign);
        data->CAR.UNIDAD = vehicle;
        data->CAR.REFERENCIA = bill;
        data->CAR.ESTACION = "S1";
        ASSERT_EQ(data->Access.CARGAS.Insert(), Level::Benign);
    }
    printed.clear();
    run(vehiclesOverLoads, "Loads below");
    QWidget* w = windowTitled("Loads below");
    auto* vehicles = dynamic_cast<BrowseBox*>(w->findChild<QWidget*>("?Browse"));
    auto* loads = dynamic_cast<BrowseBox*>(w->findChild<QWidget*>("BRW5"));
    ASSERT_TRUE(vehicles && loads);
    QPushButton* print = button("Loads below", "&Print");
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->objectName(), "?Print");
    EXPECT_TRUE(print->toolTip().isEmpty());
    auto* tabs = w->findChild<QTabWidget*>();
    EXPECT_EQ(tabs->count(), 1);
    // Geometry: under the list and left-aligned with it, left of the row buttons, with Print at
    // the foot, left of Close.
    EXPECT_GT(loads->geometry().top(), vehicles->geometry().bottom()) << "under the list";
    EXPECT_EQ(loads->geometry().left(), vehicles->geometry().left());
    const QRect insert = button("Loads below", "&Insert")->geometry();
    EXPECT_LT(loads->geometry().right(), insert.left()) << "beside the row of buttons";
    EXPECT_GT(loads->geometry().bottom(), insert.top());
    EXPECT_GT(print->geometry().top(), tabs->geometry().bottom()) << "at the foot";
    EXPECT_EQ(print->geometry().right() + 1 < button("Loads below", "&Close")->geometry().left(), true);

    EXPECT_EQ(column(loads, 0), (std::vector<QString>{"F-1", "F-3", "F-4"}));
    EXPECT_TRUE(print->isEnabled());
    key(vehicles, Qt::Key_Down);
    EXPECT_EQ(column(loads, 0), (std::vector<QString>{"F-2"})) << "every move of the highlight";
    // V3 has no loads, so both the Print button and the menu item are disabled.
    key(vehicles, Qt::Key_Down);
    EXPECT_EQ(loads->rowCount(), 0);
    EXPECT_FALSE(print->isEnabled()) << "nothing to print";
    mouseRight(loads, 0);
    ASSERT_NE(loads->menu(), nullptr);
    ASSERT_EQ(loads->menu()->actions().size(), 1) << "no edit items";
    EXPECT_EQ(loads->menu()->actions()[0]->text(), "&Imprime");
    EXPECT_FALSE(loads->menu()->actions()[0]->isEnabled());
    loads->menu()->close();
    pump();

    // Home goes back to V1; Down in the load list highlights F-3.
    key(vehicles, Qt::Key_Home);
    key(loads, Qt::Key_Down);
    print->click();
    pump();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].request, ProcessRecord);
    EXPECT_EQ(printed[0].bill, "F-3") << "the highlighted row, read again";
    EXPECT_EQ(printed[0].station, "Shell Centro");
    // After printing, the highlighted row is back in the buffers, even though the print procedure
    // overwrote them.
    EXPECT_EQ(w->findChild<QLabel*>("CAR:REFERENCIA")->text().trimmed(), "F-3")
        << "the highlighted row is in the buffers again";

    // The row changed behind the list: it is read again before it prints.
    data->CAR.clear();
    // By vehicle key, V1's second load is F-3; watch is called on it before it is changed to F-3b
    // behind the list.
    data->CAR.UNIDAD = "V1";
    data->Access.CARGAS.Set(data->CAR.KEYUNIDAD);
    ASSERT_EQ(data->Access.CARGAS.Next(), Level::Benign);
    ASSERT_EQ(data->Access.CARGAS.Next(), Level::Benign);
    data->Access.CARGAS.watch();
    ASSERT_EQ(data->CAR.REFERENCIA.text(), "F-3");
    data->CAR.REFERENCIA = "F-3b";
    ASSERT_EQ(data->Access.CARGAS.Update(), Level::Benign);
    // A right click on F-3 enables the print item.
    mouseRight(loads, 1);
    ASSERT_NE(loads->menu(), nullptr);
    QAction* item = loads->menu()->actions()[0];
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    pump();
    // The changed row raises an error and the list is read again, so F-3b is shown instead of
    // being printed.
    ASSERT_EQ(printed.size(), 1u) << "a row changed meanwhile is shown again, not printed";
    EXPECT_EQ(boxes.titles, (std::vector<std::string>{"Error al traer el Regisro"}));
    EXPECT_EQ(column(loads, 0), (std::vector<QString>{"F-1", "F-3b", "F-4"}));
    // The second try prints the row as it now stands.
    mouseRight(loads, 1);
    loads->menu()->actions()[0]->trigger();
    pump();
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[1].bill, "F-3b");
}

// A reason list that stores no blank reason, and whose Down out of a new row edits the row below.
ListDeclaration reasonsNeverBlank() {
    Session& t = session();
    ListDeclaration list{WindowSettings::list("TestReasonsNeverBlank", "Reasons"), &t.Relate.MOTIVOS};
    list.layout = {.design = {200, 160}, .tabs = {"By description"}};
    list.browse.orders = {BrowseOrder::by(t.MOT.KEYDESCRIPCION)};
    list.browse.columns = {
        BrowseColumn::of("Description", "@s40", t.MOT.DESCRIPCION).editing().requiredInEdit()};
    list.browse.editInPlace = true;
    list.browse.downAddsAfterInsert = false;
    return list;
}

// A new row left empty is dropped without a question, and an emptied existing row never leaves
// edit.
TEST_F(DeclaredListTest, InPlaceARequiredColumnIsNeverStoredBlankAndAnUntouchedNewRowAddsNothing) {
    for (const char* reason : {"Alcohol", "Speeding"}) {
        data->MOT.clear();
        data->MOT.DESCRIPCION = reason;
        ASSERT_EQ(data->Access.MOTIVOS.Insert(), Level::Benign);
    }
    // Reads every stored reason without a key; the results show insertion order, with Parking
    // last.
    auto stored = [this] {
        std::vector<std::string> rows;
        data->Access.MOTIVOS.Set();
        while (data->Access.MOTIVOS.Next() == Level::Benign)
            rows.push_back(data->MOT.DESCRIPCION.text());
        return rows;
    };
    auto editor = [] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); };
    run(reasonsNeverBlank, "Reasons");
    BrowseBox* b = box("Reasons");

    // Return, Tab and Down each end a new row whose text was typed and then erased.
    for (int end : {int(Qt::Key_Return), int(Qt::Key_Tab), int(Qt::Key_Down)}) {
        key(b, Qt::Key_Insert);
        ASSERT_TRUE(b->editing());
        editor()->setText("typed, then taken back");
        editor()->setText("");
        key(b, end);
        EXPECT_EQ(stored(), (std::vector<std::string>{"Alcohol", "Speeding"})) << "a new row left empty";
        // Any row still in edit is left with Escape, so the next Insert starts fresh.
        if (b->editing()) key(b, Qt::Key_Escape);
    }
    EXPECT_TRUE(boxes.titles.empty()) << "nothing asked";

    key(b, Qt::Key_Home);
    key(b, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(b->editing());
    // Only spaces; Return, Down and Up all leave the row in edit with focus on its entry.
    editor()->setText("   ");
    for (int end : {int(Qt::Key_Return), int(Qt::Key_Down), int(Qt::Key_Up)}) {
        key(b, end);
        ASSERT_TRUE(b->editing()) << "an emptied row stays in edit";
        ASSERT_NE(editor(), nullptr) << "its entry keeps the focus";
    }
    // Even with Yes queued as the answer, Tab cannot store the blank.
    boxes.answers = {ButtonYes};
    key(b, Qt::Key_Tab);
    EXPECT_TRUE(b->editing()) << "Yes at message 38 cannot store it either";
    key(b, Qt::Key_Escape);
    EXPECT_FALSE(b->editing());
    EXPECT_EQ(stored(), (std::vector<std::string>{"Alcohol", "Speeding"}));

    // Parking sorts between Alcohol and Speeding, so Down stores it and edits Speeding below.
    key(b, Qt::Key_Insert);
    editor()->setText("Parking");
    key(b, Qt::Key_Down);
    ASSERT_TRUE(b->editing()) << "Down stores the new row and edits the one below it";
    EXPECT_EQ(editor()->text(), "Speeding");
    key(b, Qt::Key_Escape);
    EXPECT_EQ(stored(), (std::vector<std::string>{"Alcohol", "Speeding", "Parking"}));

    // Emptying the current row and then closing still stores nothing blank.
    key(b, Qt::Key_Return, Qt::ControlModifier);
    editor()->setText("");
    button("Reasons", "&Close")->click();
    pump();
    EXPECT_EQ(windowTitled("Reasons"), nullptr);
    EXPECT_EQ(stored(), (std::vector<std::string>{"Alcohol", "Speeding", "Parking"}))
        << "closing stores no blank";
}

// A list with the values of its highlighted row beside it, a memo among them.
ListDeclaration vehiclesWithDetails() {
    Session& t = session();
    ListDeclaration list{WindowSettings::list("TestVehicleDetails", "Vehicle details"), &t.Relate.UNIDADES};
    list.layout = {.design = {320, 180},
                   .tabs = {"By code"},
                   .beside = {{"Type:", &t.UNI.TIPO, "@s20"},
                              {"Mileage:", &t.UNI.KILOMETRAJE, "@n9", true},
                              {.prompt = "Notes:", .field = &t.UNI.NOTAS, .memo = true}},
                   .listWidth = 100};
    list.browse.orders = {BrowseOrder::by(t.UNI.KEYCLAVE)};
    list.browse.columns = {BrowseColumn::of("Code", "@s10", t.UNI.CLAVE)};
    return list;
}

// Values beside the list follow its highlight: mileage right-aligned, notes read-only, out of the
// Tab order and shown whole.
TEST_F(DeclaredListTest, ValuesBesideTheListFollowItsHighlightedRow) {
    addVehicle("V1", "1200");
    addVehicle("V2", "30500");
    // Only V2 gets a type and a 1000-character note, so V1, highlighted first, shows an empty
    // memo.
    data->UNI.CLAVE = "V2";
    ASSERT_EQ(data->Access.UNIDADES.Fetch(data->UNI.KEYCLAVE), Level::Benign);
    data->UNI.TIPO = "Torton";
    data->UNI.NOTAS = std::string(1000, 'n');
    ASSERT_EQ(data->Access.UNIDADES.Update(), Level::Benign);
    run(vehiclesWithDetails, "Vehicle details");
    QWidget* w = windowTitled("Vehicle details");
    BrowseBox* b = box("Vehicle details");
    auto* type = w->findChild<QLabel*>("UNI:TIPO");
    auto* mileage = w->findChild<QLabel*>("UNI:KILOMETRAJE");
    auto* notes = w->findChild<QPlainTextEdit*>("UNI:Notas");
    ASSERT_TRUE(type && mileage && notes);
    EXPECT_EQ(mileage->text().trimmed(), "1,200");
    EXPECT_TRUE(mileage->alignment() & Qt::AlignRight);
    EXPECT_EQ(notes->toPlainText(), "");
    EXPECT_TRUE(notes->isReadOnly());
    EXPECT_FALSE(notes->focusPolicy() & Qt::TabFocus) << "out of the Tab order";
    EXPECT_EQ(w->findChild<QLabel*>("?UNI:Notas:Prompt")->text(), "Notes:");
    // Type and notes lie right of the list's right edge; the Insert button ends at or before that
    // edge.
    for (QWidget* value : {static_cast<QWidget*>(type), static_cast<QWidget*>(notes)})
        EXPECT_GT(value->mapTo(w, QPoint(0, 0)).x(), b->mapTo(w, QPoint(b->width(), 0)).x())
            << "right of the list";
    QPushButton* insert = button("Vehicle details", "&Insert");
    EXPECT_LE(insert->mapTo(w, QPoint(insert->width(), 0)).x(), b->mapTo(w, QPoint(b->width(), 0)).x())
        << "the buttons stand under the list";

    // Down moves to V2, and all three values change with it.
    key(b, Qt::Key_Down);
    EXPECT_EQ(type->text().trimmed(), "Torton");
    EXPECT_EQ(mileage->text().trimmed(), "30,500");
    EXPECT_EQ(notes->toPlainText(), QString(1000, 'n')) << "the whole note";
}

} // namespace
} // namespace karvento
