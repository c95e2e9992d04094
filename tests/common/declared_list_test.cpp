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
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace karvento {
namespace {

using demo::windowTitled;

// Declared lists over real tables, as the window files declare theirs.
class DeclaredListTest : public WindowTest {
protected:
    testlists::ScriptedBoxes boxes;
    MessageBoxService* previous = nullptr;
    std::unique_ptr<Session> data;

    void SetUp() override {
        WindowTest::SetUp();
        installThreadSessions(dir.path().toStdString());
        previous = setMessageBoxService(&boxes);
        data = std::make_unique<Session>(dir.path().toStdString());
        for (FileManager* f : {&data->Access.UNIDADES, &data->Access.DEPARTAMENTOS, &data->Access.MOTIVOS,
                               &data->Access.CARGAS, &data->Access.ESTACIONES})
            f->Open();
    }
    void TearDown() override {
        WindowTest::TearDown();
        data.reset();
        setMessageBoxService(previous);
        installThreadSessions();
    }
    void run(std::function<ListDeclaration()> declare, const QString& title) {
        s.start([declare] { runList(declare()); });
        pump();
        ASSERT_NE(box(title), nullptr);
    }
    static BrowseBox* box(const QString& title) {
        QWidget* w = windowTitled(title);
        for (QWidget* child : w ? w->findChildren<QWidget*>() : QList<QWidget*>{})
            if (auto* b = dynamic_cast<BrowseBox*>(child)) return b;
        return nullptr;
    }
    static QPushButton* button(const QString& title, const QString& text) {
        for (auto* b : windowTitled(title)->findChildren<QPushButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }
    static std::vector<QString> column(BrowseBox* b, int c) {
        std::vector<QString> texts;
        for (int r = 0; r < b->rowCount(); ++r)
            texts.push_back(b->cellText(r, c).trimmed());
        return texts;
    }
    static void header(BrowseBox* b, int column) {
        QHeaderView* h = b->table()->horizontalHeader();
        const QPoint at(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
        QMouseEvent release(QEvent::MouseButtonRelease, at, h->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(h->viewport(), &release);
        pump();
    }
    static void key(BrowseBox* b, int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QWidget* focused = QApplication::focusWidget();
        QKeyEvent press(QEvent::KeyPress, k, m);
        QApplication::sendEvent(focused && b->isAncestorOf(focused) ? focused : b->table(), &press);
        pump();
    }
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
    Session& t = session();
    ListDeclaration list{WindowSettings::list("TestVehicleLoads", "Vehicle loads"), &t.Relate.UNIDADES};
    list.layout = {.design = {300, 220},
                   .tabs = {"By code"},
                   .row = {ListButton::Insert, ListButton::Change, ListButton::Delete, ListButton::Select},
                   .locator = "&Find:",
                   .displays = {{"Mileage:", &t.UNI.KILOMETRAJE, "@n9"}, {"Type:", &t.UNI.TIPO, "@s20"}},
                   .first = ControlRole::Insert};
    list.browse.orders = {BrowseOrder::by(t.UNI.KEYCLAVE, LocatorKind::Incremental)};
    list.browse.columns = {BrowseColumn::of("Code", "@s10", t.UNI.CLAVE)};
    ChildListTab loads{"Loads", &t.Relate.CARGAS, {}, {{"Station:", &t.EST.NOMBRE, "@s40"}}, "BRW2"};
    loads.browse.orders = {BrowseOrder::by(t.CAR.KEYUNIDAD).rangedOn(t.UNI.CLAVE)};
    loads.browse.columns = {BrowseColumn::of("Bill", "@s20", t.CAR.REFERENCIA)};
    loads.browse.joins = {{&t.Access.ESTACIONES, &t.EST.KEYCLAVE, &t.CAR.ESTACION}};
    list.childTabs = {loads};
    return list;
}

TEST_F(DeclaredListTest, AChildTabReadsTheHighlightedRowsRecordsWhenItIsShown) {
    addVehicle("V1", "1200");
    addVehicle("V2", "30500");
    addVehicle("V3", "7");
    data->EST.clear();
    data->EST.CLAVE = "S1";
    data->EST.NOMBRE = "Shell Centro";
    ASSERT_EQ(data->Access.ESTACIONES.Insert(), Level::Benign);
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
    EXPECT_EQ(QApplication::focusWidget(), button("Vehicle loads", "&Insert"));
    EXPECT_EQ(shown("UNI:KILOMETRAJE"), "1,200");
    EXPECT_EQ(shown("?UNI:KILOMETRAJE:Prompt"), "Mileage:");
    EXPECT_EQ(loads->rowCount(), 0) << "nothing read while its tab is hidden";

    tabs->setCurrentIndex(1);
    pump();
    EXPECT_EQ(column(loads, 0), (std::vector<QString>{"F-1", "F-3"}));
    EXPECT_EQ(shown("EST:NOMBRE"), "Shell Centro");
    tabs->setCurrentIndex(0);
    pump();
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
    s.start([&] {
        Session& t = session();
        t.CAR.clear();
        t.CAR.REFERENCIA = "Being edited";
        t.EST.NOMBRE = "Mine";
        t.UNI.CLAVE = "V2"; // the list opens on it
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
    EXPECT_EQ(column(b, 0), (std::vector<QString>{"Almacén", "Ventas"}));
    EXPECT_EQ(column(b, 1), (std::vector<QString>{"D2", "D1"})) << "through the new column's picture";
    tabs->setCurrentIndex(0);
    pump();
    EXPECT_EQ(b->heading(0), "Name") << "a tab without columns of its own keeps those shown";
    EXPECT_EQ(column(b, 0), (std::vector<QString>{"Ventas", "Almacén"}));
}

TEST_F(DeclaredListTest, AComputedColumnShowsBlankOrWholeAndSortsAsItsField) {
    addVehicle("V1", "5");
    addVehicle("V2", "0");
    addVehicle("V3", "20000");
    run(
        [] {
            Session& t = session();
            ListDeclaration list{WindowSettings::list("TestComputed", "Computed"), &t.Relate.UNIDADES};
            list.layout = {.design = {250, 200}, .tabs = {"By code"}, .edit = false, .select = false};
            list.browse.orders = {BrowseOrder::by(t.UNI.KEYCLAVE)};
            list.browse.columns = {
                BrowseColumn::of("Code", "@s10", t.UNI.CLAVE),
                BrowseColumn::of("Mileage", "@n3", t.UNI.KILOMETRAJE).inFull(),
                BrowseColumn::computedBy("Left", "@n-4.0",
                                         [&t] {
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

    header(b, 2);
    EXPECT_EQ(b->heading(2), "Left[+]");
    EXPECT_EQ(column(b, 2), (std::vector<QString>{"-20000", "-5", ""}));
    header(b, 2);
    EXPECT_EQ(column(b, 2), (std::vector<QString>{"", "-5", "-20000"}));
    header(b, 3);
    EXPECT_EQ(b->heading(3), "Cut") << "a computed column naming no field does not sort";
}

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
    key(b, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(b->editing());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText("ALCOHOL");
    key(b, Qt::Key_Return);
    ASSERT_EQ(boxes.titles, (std::vector<std::string>{"Error Clave Duplicada"}));
    EXPECT_NE(boxes.texts[0].find("MOT:KeyDescripcion"), std::string::npos) << boxes.texts[0];
    ASSERT_TRUE(b->editing()) << "the row stays in edit with what was typed";
    EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), "ALCOHOL");
    qobject_cast<QLineEdit*>(QApplication::focusWidget())->setText("Red light");
    key(b, Qt::Key_Return);
    EXPECT_FALSE(b->editing());
    EXPECT_EQ(column(b, 0), (std::vector<QString>{"Alcohol", "Red light"}));
}

} // namespace
} // namespace karvento
