/*
 * Drives the test browse lists through Qt key, mouse and header events and checks paging, form
 * requests, filters, sorting, locators, select mode, editing in place and child lists with totals.
 * BrowseTest installs per-thread sessions over its directory and swaps in ScriptedBoxes, which
 * records each message's title and text, and opens a second Session that writes the same tables as
 * another workstation would. The static helpers find a window by title, its BrowseBoxes and
 * buttons. They send events synchronously and then pump, so every check sees the list after the
 * gesture has been handled.
 */
#include "browse_test_lists.h"
#include "common/browse_box.h"
#include "common/busy_cursor.h"
#include "common/vs_thread_mgr.h"
#include "dictionary/session.h"
#include "dictionary/tables.h"
#include "platform/thread_windows.h"
#include "window_test_support.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <limits>
#include <sqlite3.h>

namespace karvento {
namespace {

using demo::windowTitled;
using testlists::ScriptedBoxes;

// The department defaults to empty so that two-field entries like {"A1", "Van"} still work; the
// pointers are only read during addVehicles.
struct Vehicle {
    const char* code;
    const char* name;
    const char* department = "";
};

class BrowseTest : public WindowTest {
protected:
    ScriptedBoxes boxes;
    MessageBoxService* previous = nullptr;
    std::unique_ptr<Session> data; // the tables as another workstation writes them

    // The scripted boxes go in before any list opens, so every message a list shows is recorded
    // instead of waiting for a user; the four relation managers are opened before the helpers
    // insert through data.
    void SetUp() override {
        WindowTest::SetUp();
        installThreadSessions(dir.path().toStdString());
        previous = setMessageBoxService(&boxes);
        data = std::make_unique<Session>(dir.path().toStdString());
        for (RelationManager* r : {&data->Relate.UNIDADES, &data->Relate.DEPARTAMENTOS, &data->Relate.CARGAS,
                                   &data->Relate.MOTIVOS})
            r->Open();
    }
    // Windows are torn down first, while the scripted boxes and thread sessions are still
    // installed, so a list that shows a message or saves as it closes still finds them.
    void TearDown() override {
        WindowTest::TearDown();
        data.reset();
        setMessageBoxService(previous);
        installThreadSessions();
    }

    // The record buffer is cleared before each vehicle so that no field of the previous one
    // carries over; a failing insert ends only this helper, not the test.
    void addVehicles(const std::vector<Vehicle>& vehicles) {
        for (const Vehicle& v : vehicles) {
            data->UNI.clear();
            data->UNI.CLAVE = v.code;
            data->UNI.DESCRIPCION = v.name;
            data->UNI.DEPARTAMENTO = v.department;
            ASSERT_EQ(data->Access.UNIDADES.Insert(), 0);
        }
    }
    // Codes are V001 up to V<count>, padded to three digits so key order matches number order.
    // Names count down: with count 60, V001 is "Vehicle 159" and V060 is "Vehicle 100", so name
    // order runs opposite to code order. Pointers into texts are taken only after every string is
    // pushed, so the vector's growth cannot move them.
    void addNumbered(int count) {
        std::vector<Vehicle> vehicles;
        static std::vector<std::string> texts;
        texts.clear();
        texts.reserve(count * 2);
        for (int i = 1; i <= count; ++i) {
            char code[16];
            std::snprintf(code, sizeof code, "V%03d", i);
            texts.push_back(code);
            texts.push_back("Vehicle " + std::to_string(100 + (count - i)));
        }
        for (int i = 0; i < count; ++i)
            vehicles.push_back({texts[2 * i].c_str(), texts[2 * i + 1].c_str()});
        addVehicles(vehicles);
    }
    void addDepartment(const char* code, const char* name) {
        data->DEP.clear();
        data->DEP.CLAVE = code;
        data->DEP.DESCRIPCION = name;
        ASSERT_EQ(data->Access.DEPARTAMENTOS.Insert(), 0);
    }
    // Each load names its vehicle and an amount that must parse, because the result of
    // Decimal::parse is dereferenced unchecked.
    void addLoad(const char* vehicle, const char* amount) {
        ASSERT_EQ(data->Access.CARGAS.PrimeRecord(), 0);
        data->CAR.UNIDAD = vehicle;
        data->CAR.IMPORTE = *Decimal::parse(amount);
        ASSERT_EQ(data->Access.CARGAS.Insert(), 0);
    }

    // index counts only BrowseBoxes, in findChildren order, so 0 is the first list in the window
    // and 1 the second; a missing window or index gives null.
    static BrowseBox* box(const QString& window, int index = 0) {
        QWidget* w = windowTitled(window);
        if (!w) return nullptr;
        for (QWidget* child : w->findChildren<QWidget*>())
            if (auto* b = dynamic_cast<BrowseBox*>(child); b && index-- == 0) return b;
        return nullptr;
    }
    // Assumes the window exists; text must include the mnemonic ampersand, e.g. "&Change".
    static QWidget* in(const QString& window, const QString& text) {
        QWidget* w = windowTitled(window);
        for (auto* b : w->findChildren<QPushButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }
    static void click(const QString& window, const QString& text) {
        auto* b = qobject_cast<QPushButton*>(in(window, text));
        ASSERT_NE(b, nullptr) << text.toStdString();
        b->click();
        pump();
    }
    // A key goes to the focused widget when it lies inside the box, such as an in-place editor or
    // the locator entry; otherwise it goes to the table.
    static void key(BrowseBox* b, int k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& text = {}) {
        QWidget* target = QApplication::focusWidget() && b->isAncestorOf(QApplication::focusWidget())
                              ? QApplication::focusWidget()
                              : b->table();
        QKeyEvent press(QEvent::KeyPress, k, m, text);
        QApplication::sendEvent(target, &press);
        pump();
    }
    // The key code is the upper-case letter and the event text keeps the typed case: "b" sends
    // Key_B with text "b".
    static void type(BrowseBox* b, const QString& text) {
        for (QChar c : text)
            key(b, c.toUpper().unicode(), Qt::NoModifier, QString(c));
    }
    // Only a release, at the middle of the section, is sent; the modifiers choose a plain, Ctrl or
    // Shift click.
    static void header(BrowseBox* b, int column, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QHeaderView* h = b->table()->horizontalHeader();
        const QPoint at(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
        QMouseEvent release(QEvent::MouseButtonRelease, at, h->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, m);
        QApplication::sendEvent(h->viewport(), &release);
        pump();
    }
    // Aims at the centre of the row's first cell; the button is passed both as the button and as
    // the buttons held.
    static void mouse(BrowseBox* b, QEvent::Type type, int row, Qt::MouseButton button = Qt::LeftButton) {
        const QPoint at = b->table()->visualRect(b->table()->model()->index(row, 0)).center();
        QMouseEvent e(type, at, b->table()->viewport()->mapToGlobal(at), button, button, Qt::NoModifier);
        QApplication::sendEvent(b->table()->viewport(), &e);
        pump();
    }
    static std::vector<QString> column(BrowseBox* b, int c = 0) {
        std::vector<QString> texts;
        for (int r = 0; r < b->rowCount(); ++r)
            texts.push_back(b->cellText(r, c).trimmed());
        return texts;
    }
    // current() is negative when no row is highlighted, which gives an empty string.
    static QString highlighted(BrowseBox* b, int c = 0) {
        const int r = b->current();
        return r >= 0 ? b->cellText(r, c).trimmed() : QString();
    }
    static QWidget* form() { return windowTitled("Record form"); }
    // setModified makes the form treat the text as an edit; the button is found by its mnemonic
    // text, and a missing button leaves the form open.
    static void answerForm(const QString& value, bool ok = true) {
        QWidget* f = form();
        ASSERT_NE(f, nullptr) << "the form is open";
        auto* entry = f->findChild<QLineEdit*>();
        entry->setText(value);
        entry->setModified(true);
        for (auto* b : f->findChildren<QPushButton*>())
            if (b->text() == (ok ? "&OK" : "&Cancel")) b->click();
        pump();
    }
    void openVehicles() {
        s.start([] { testlists::VehicleListProcedure(); });
        pump();
        ASSERT_NE(box("Test vehicles"), nullptr);
    }
};

// V001 is joined to D1, and V002 to a department code that was never added, to show how a missing
// join is displayed.
TEST_F(BrowseTest, FirstPageAndMovingPastItsEnd) {
    addDepartment("D1", "Sales");
    addNumbered(60);
    data->UNI.CLAVE = "V001";
    data->Access.UNIDADES.Fetch(data->UNI.KEYCLAVE);
    data->Access.UNIDADES.watch();
    data->UNI.DEPARTAMENTO = "D1";
    data->Access.UNIDADES.Update();
    data->UNI.CLAVE = "V002";
    data->Access.UNIDADES.Fetch(data->UNI.KEYCLAVE);
    data->Access.UNIDADES.watch();
    data->UNI.DEPARTAMENTO = "NONE";
    data->Access.UNIDADES.Update();
    openVehicles();
    BrowseBox* b = box("Test vehicles");
    ASSERT_NE(b, nullptr);
    // The page must be bigger than 3 rows and smaller than 60 for the moves below to cross page
    // edges.
    const int page = b->visibleRows();
    ASSERT_GT(page, 3);
    ASSERT_LT(page, 60);

    EXPECT_EQ(b->rowCount(), page) << "the page holds only the visible rows";
    EXPECT_EQ(column(b).front(), "V001");
    EXPECT_EQ(highlighted(b), "V001");
    EXPECT_EQ(column(b, 2)[0], "Sales") << "the department is joined per row";
    EXPECT_EQ(column(b, 2)[1], "") << "a missing department shows blank and the row is listed";
    EXPECT_EQ(b->cellBackground(0, 0), bgrColor(0x00E7F2D5)) << "GreenBar";
    EXPECT_EQ(b->cellBackground(1, 0), bgrColor(0x00FFFFFF));
    EXPECT_TRUE(in("Test vehicles", "&Change")->isEnabled());
    EXPECT_FALSE(in("Test vehicles", "&Select")->isVisible()) << "no Select outside select mode";

    for (int i = 1; i < page; ++i)
        key(b, Qt::Key_Down);
    EXPECT_EQ(column(b).front(), "V001") << "moving within the page reads nothing";
    EXPECT_EQ(b->current(), page - 1);
    // From the last visible row, Down reads one more row: the first row becomes V002 and the
    // highlight lands on V<page+1>, e.g. V021 for a 20-row page.
    key(b, Qt::Key_Down);
    EXPECT_EQ(column(b).front(), "V002") << "past the last row one more row is read";
    EXPECT_EQ(highlighted(b), QString("V%1").arg(page + 1, 3, 10, QChar('0')));
    EXPECT_EQ(b->cellBackground(0, 0), bgrColor(0x00E7F2D5)) << "colours by place";

    key(b, Qt::Key_PageDown);
    EXPECT_EQ(column(b).front(), QString("V%1").arg(page + 2, 3, 10, QChar('0')));
    key(b, Qt::Key_End);
    EXPECT_EQ(column(b).back(), "V060");
    EXPECT_EQ(highlighted(b), "V060");
    EXPECT_GT(b->scrollBar()->value(), 900) << "the thumb stands near the end";
    key(b, Qt::Key_Down);
    EXPECT_EQ(column(b).back(), "V060") << "nothing past the end";
    // From the end, Page Up shows the page before it: with 20 rows the last row becomes V040 and
    // the first V021.
    key(b, Qt::Key_PageUp);
    EXPECT_EQ(column(b).back(), QString("V%1").arg(60 - page, 3, 10, QChar('0'))) << "a page before";
    // page Ups reach row 0 and then read one row above, so the first row goes from V<61-2*page> to
    // V<60-2*page>: V020 for a 20-row page.
    for (int i = 0; i < page; ++i)
        key(b, Qt::Key_Up);
    EXPECT_EQ(column(b).front(), QString("V%1").arg(60 - 2 * page, 3, 10, QChar('0')))
        << "past the first row one more row is read";
    EXPECT_EQ(b->current(), 0);
    key(b, Qt::Key_Home);
    EXPECT_EQ(highlighted(b), "V001");
    EXPECT_EQ(b->scrollBar()->value(), 0);

    // Moving the slider and then emitting sliderReleased acts like a dragged thumb; a thumb
    // halfway along should land on a code between V021 and V039.
    b->scrollBar()->setSliderPosition(500);
    emit b->scrollBar()->sliderReleased();
    pump();
    const int at = highlighted(b).mid(1).toInt();
    EXPECT_GT(at, 20) << "the thumb positions by the key value of its place";
    EXPECT_LT(at, 40);
}

// A page move, End, Home or a located key changes the rows in place: the view keeps its layout and its
// selection, and is told which cells changed, never that the whole table was replaced.
TEST_F(BrowseTest, PageMovesChangeTheRowsInPlace) {
    // Two Downs leave the highlight on row 2, so Page Down's page starts at V<page+1> and its row
    // 2 is V<page+3>.
    addNumbered(60);
    openVehicles();
    BrowseBox* b = box("Test vehicles");
    ASSERT_NE(b, nullptr);
    QAbstractItemModel* model = b->table()->model();
    int resets = 0, changes = 0;
    QObject::connect(model, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    QObject::connect(model, &QAbstractItemModel::dataChanged, [&changes] { ++changes; });
    const int page = b->visibleRows();
    key(b, Qt::Key_Down);
    key(b, Qt::Key_Down);
    const struct {
        int key;
        QString text;
        QString highlighted;
        bool newRows;
    } moves[] = {
        {Qt::Key_PageDown, {}, QString("V%1").arg(page + 3, 3, 10, QChar('0')), true},
        {Qt::Key_End, {}, "V060", true},
        {Qt::Key_Home, {}, "V001", true},
        // the step locator moves one row down onto the next code with its letter, within the page
        {Qt::Key_V, "v", "V002", false},
    };
    for (const auto& move : moves) {
        // Counters are reset per move, so newRows false for the locator means that move by itself
        // changed no cell.
        resets = changes = 0;
        key(b, move.key, Qt::NoModifier, move.text);
        EXPECT_EQ(highlighted(b), move.highlighted) << move.key;
        EXPECT_EQ(resets, 0) << move.key;
        EXPECT_EQ(changes > 0, move.newRows) << move.key;
        const QModelIndexList selected = b->table()->selectionModel()->selectedRows();
        ASSERT_EQ(selected.size(), 1) << move.key;
        EXPECT_EQ(selected.front().row(), b->current()) << "the highlight is the one selected row";
        EXPECT_EQ(b->rowCount(), page);
    }
    resets = changes = 0;
    key(b, Qt::Key_Down);
    key(b, Qt::Key_Up);
    EXPECT_EQ(changes, 0) << "moving within the page changes no cell";
    EXPECT_EQ(resets, 0);
}

// Three Downs put the highlight on row 3, V004, which must stay highlighted with its new name
// after the form closes.
TEST_F(BrowseTest, ReloadAfterTheFormStaysOnTheChangedRecord) {
    addNumbered(30);
    openVehicles();
    BrowseBox* b = box("Test vehicles");
    for (int i = 0; i < 3; ++i)
        key(b, Qt::Key_Down);
    key(b, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_NE(form(), nullptr) << "Ctrl+Enter calls the form";
    answerForm("Changed");
    EXPECT_EQ(form(), nullptr);
    EXPECT_EQ(b->current(), 3);
    EXPECT_EQ(highlighted(b), "V004");
    EXPECT_EQ(highlighted(b, 1), "Changed");

    // Another workstation changes the highlighted record: the list refuses to call the form.
    data->UNI.CLAVE = "V004";
    // Fetch, watch and Update through data change the record as another workstation would, behind
    // the list's back.
    data->Access.UNIDADES.Fetch(data->UNI.KEYCLAVE);
    data->Access.UNIDADES.watch();
    data->UNI.DESCRIPCION = "Elsewhere";
    ASSERT_EQ(data->Access.UNIDADES.Update(), 0);
    click("Test vehicles", "&Change");
    EXPECT_EQ(form(), nullptr);
    ASSERT_FALSE(boxes.titles.empty());
    EXPECT_EQ(boxes.titles.back(), "Error al traer el Regisro");
    EXPECT_EQ(highlighted(b, 1), "Elsewhere") << "the page is reloaded";

    // Cancelled insert of an existing code: reloaded at the same place.
    key(b, Qt::Key_Insert);
    ASSERT_NE(form(), nullptr);
    answerForm("", false);
    EXPECT_EQ(highlighted(b), "V004");
}

// Each gesture must open the form with its own request; lastFormRequest is zeroed first so a value
// left by the previous case cannot pass.
TEST_F(BrowseTest, KeysButtonsAndTheDoubleClickCallTheFormWithTheirRequest) {
    addNumbered(5);
    openVehicles();
    BrowseBox* b = box("Test vehicles");
    struct Case {
        const char* what;
        std::function<void()> act;
        std::uint8_t request;
    };
    const Case cases[] = {
        {"Insert", [&] { key(b, Qt::Key_Insert); }, InsertRecord},
        {"Ctrl+Enter", [&] { key(b, Qt::Key_Return, Qt::ControlModifier); }, ChangeRecord},
        {"double click", [&] { mouse(b, QEvent::MouseButtonDblClick, 1); }, ChangeRecord},
        {"Shift+Enter", [&] { key(b, Qt::Key_Return, Qt::ShiftModifier); }, ViewRecord},
        {"Delete", [&] { key(b, Qt::Key_Delete); }, DeleteRecord},
        {"menu item &Borrar",
         [&] {
             // A right press opens the list's menu; the action is triggered by its text.
             mouse(b, QEvent::MouseButtonPress, 0, Qt::RightButton);
             for (QAction* a : b->menu()->actions())
                 if (a->text() == "&Borrar") a->trigger();
             pump();
         },
         DeleteRecord},
    };
    // Each case's form is cancelled so that the next case starts from the same five rows.
    for (const Case& c : cases) {
        testlists::lastFormRequest = 0;
        c.act();
        EXPECT_EQ(testlists::lastFormRequest, c.request) << c.what;
        ASSERT_NE(form(), nullptr) << c.what;
        answerForm("", false);
    }
    // This time the delete form is confirmed, so V001 goes and the list reloads on the row that
    // follows it.
    key(b, Qt::Key_Delete);
    answerForm("");
    EXPECT_EQ(column(b), (std::vector<QString>{"V002", "V003", "V004", "V005"}))
        << "deleted through the form";
    EXPECT_EQ(highlighted(b), "V002") << "reloaded at the same place";
}

TEST_F(BrowseTest, AFilterHoldsOnlyOnItsOrderAndABrokenOneIsDropped) {
    addVehicles({{"A1", "Van"}, {"A2", "Truck"}, {"A3", "Vanette"}});
    // The filter compares the second field with "Van%", so only A1 Van and A3 Vanette are listed
    // on the first tab.
    testlists::vehicleCodeFilter = [] {
        return ViewFilter{storage::columnSql(tableDef<UNIDADES>().fields[1]) + " LIKE ?",
                          {std::string("Van%")}};
    };
    openVehicles();
    BrowseBox* b = box("Test vehicles");
    EXPECT_EQ(column(b), (std::vector<QString>{"A1", "A3"}));
    windowTitled("Test vehicles")->findChild<QTabWidget*>()->setCurrentIndex(1);
    pump();
    EXPECT_EQ(column(b).size(), 3u) << "the other tab's order has no filter";
    click("Test vehicles", "&Close");

    // A filter naming no column fails when the view opens: the list shows a message and opens
    // unfiltered. The filter is cleared after opening because it is read only then.
    testlists::vehicleCodeFilter = [] { return ViewFilter{"NO_SUCH_COLUMN = ?", {std::int64_t{1}}}; };
    openVehicles();
    testlists::vehicleCodeFilter = nullptr;
    ASSERT_FALSE(boxes.titles.empty());
    EXPECT_EQ(boxes.titles.back(), "Error al Abrir Vista");
    EXPECT_EQ(column(box("Test vehicles")).size(), 3u) << "shown without the filter";
    click("Test vehicles", "&Close");

    // A filter that fails while reading: message 1 and the list closes.
    testlists::vehicleCodeFilter = [] {
        // SQLite's abs() fails on the smallest 64-bit integer, so this filter passes when the view
        // opens and fails only when rows are read.
        return ViewFilter{"abs(?) > 0", {std::numeric_limits<std::int64_t>::min()}};
    };
    s.start([] { testlists::VehicleListProcedure(); });
    pump();
    testlists::vehicleCodeFilter = nullptr;
    EXPECT_EQ(boxes.titles.back(), "Error de Retribución");
    EXPECT_FALSE(boxes.busyCursorOverABox) << "the busy cursor ends before a message";
    EXPECT_EQ(windowTitled("Test vehicles"), nullptr);
}

// A plain header click sorts by that column alone, [+] ascending and then [-]. A Ctrl click adds a
// numbered sort key and renumbers the others. A Shift click removes the header sort and brings
// back the tab's own order.
TEST_F(BrowseTest, HeaderClicksSortAndMarkTheHeadings) {
    addVehicles({{"K1", "abc"}, {"K2", "ABD"}, {"K3", "Abe"}, {"K4", "zeta"}, {"K5", "alfa"}});
    openVehicles();
    BrowseBox* b = box("Test vehicles");
    header(b, 1);
    EXPECT_EQ(b->heading(1), "Name[+]");
    EXPECT_EQ(column(b, 1), (std::vector<QString>{"abc", "ABD", "Abe", "alfa", "zeta"})) << "case ignored";
    header(b, 1);
    EXPECT_EQ(b->heading(1), "Name[-]");
    EXPECT_EQ(column(b, 1).front(), "zeta");
    header(b, 0, Qt::ControlModifier);
    EXPECT_EQ(b->heading(1), "Name[-1]");
    EXPECT_EQ(b->heading(0), "Code[+2]");
    header(b, 0, Qt::ControlModifier);
    EXPECT_EQ(b->heading(0), "Code[-2]");
    header(b, 0);
    EXPECT_EQ(b->heading(0), "Code[+]") << "a plain click sorts by that column alone, reversed";
    EXPECT_EQ(b->heading(1), "Name");
    header(b, 0);
    EXPECT_EQ(b->heading(0), "Code[-]");
    EXPECT_EQ(column(b).front(), "K5");
    // With Code descending, K5 is highlighted first and typing "k" steps to the next row down, K4.
    type(b, "k");
    EXPECT_EQ(highlighted(b), "K4") << "the locator steps along the sort column";
    header(b, 1, Qt::ShiftModifier);
    EXPECT_EQ(b->heading(0), "Code");
    EXPECT_EQ(column(b), (std::vector<QString>{"K1", "K2", "K3", "K4", "K5"}));

    // A new tab clears the header sort and takes its own order.
    header(b, 0);
    header(b, 0);
    auto* tabs = windowTitled("Test vehicles")->findChild<QTabWidget*>();
    tabs->setCurrentIndex(1);
    pump();
    EXPECT_EQ(b->heading(0), "Code");
    EXPECT_EQ(column(b, 1), (std::vector<QString>{"abc", "ABD", "Abe", "alfa", "zeta"}));
}

// The blank code is left out of the code order but still listed in the description order on the
// other tab.
TEST_F(BrowseTest, OptionalKeyOrderLeavesOutBlankCodes) {
    addVehicles({{"A1", "first"}, {"", "no code"}, {"B1", "second"}});
    openVehicles();
    BrowseBox* b = box("Test vehicles");
    EXPECT_EQ(column(b), (std::vector<QString>{"A1", "B1"}));
    windowTitled("Test vehicles")->findChild<QTabWidget*>()->setCurrentIndex(1);
    pump();
    EXPECT_EQ(column(b, 1), (std::vector<QString>{"first", "no code", "second"}));
    EXPECT_EQ(highlighted(b, 1), "first") << "the current record stays highlighted across the tab change";
}

TEST_F(BrowseTest, StepLocatorWalksThroughRowsWithTheSameInitial) {
    addVehicles({{"A1", "a"}, {"B1", "b"}, {"b2", "c"}, {"B3", "d"}, {"C1", "e"}, {"D1", "f"}});
    openVehicles();
    BrowseBox* b = box("Test vehicles");
    // The locator ignores case and wraps: repeated "b" steps B1, b2, B3 and back to B1. "x"
    // matches nothing and lands on D1, which here is the last row.
    const std::pair<const char*, const char*> steps[] = {{"b", "B1"}, {"b", "b2"}, {"B", "B3"}, {"b", "B1"},
                                                         {"c", "C1"}, {"a", "A1"}, {"x", "D1"}};
    for (const auto& [typed, expected] : steps) {
        type(b, typed);
        EXPECT_EQ(highlighted(b), expected) << "after typing " << typed;
    }
}

// On the description tab the locator builds up a search text: "tra" finds Tractor and "trai" finds
// Trailer, and two Backspaces cut it back to "tr".
TEST_F(BrowseTest, IncrementalLocatorOnTheDescriptionTab) {
    addVehicles({{"A1", "Camión"}, {"A2", "Torton"}, {"A3", "Tractor"}, {"A4", "Trailer"}, {"A5", "Van"}});
    openVehicles();
    BrowseBox* b = box("Test vehicles");
    windowTitled("Test vehicles")->findChild<QTabWidget*>()->setCurrentIndex(1);
    pump();
    auto* entry = windowTitled("Test vehicles")->findChild<QLineEdit*>();
    type(b, "tra");
    EXPECT_EQ(highlighted(b, 1), "Tractor");
    EXPECT_EQ(entry->text(), "tra") << "the search text shows in the locator entry";
    type(b, "i");
    EXPECT_EQ(highlighted(b, 1), "Trailer");
    key(b, Qt::Key_Backspace);
    key(b, Qt::Key_Backspace);
    EXPECT_EQ(entry->text(), "tr");
    EXPECT_EQ(highlighted(b, 1), "Tractor");
    entry->setText("v");
    entry->setModified(true);
    emit entry->editingFinished();
    pump();
    EXPECT_EQ(highlighted(b, 1), "Van") << "a text accepted in the entry positions the list";
}

// The lambda fills the thread session's buffer before the list runs: the code sets where the list
// opens, and the name is what a cancel must restore. Active is forced on so that registration can
// be checked, and it is restored at the end.
TEST_F(BrowseTest, SelectModePicksOrRestoresTheBuffer) {
    addNumbered(20);
    std::uint8_t answer = 0;
    std::string code, name;
    auto selecting = [&](const char* start) {
        s.start([&, start] {
            Session& t = session();
            t.UNI.CLAVE = start;
            t.UNI.DESCRIPCION = "as the form had it";
            t.GlobalRequest = SelectRecord;
            testlists::VehicleListProcedure();
            answer = t.GlobalResponse;
            code = t.UNI.CLAVE.text();
            name = t.UNI.DESCRIPCION.text();
        });
        pump();
    };
    const bool wasActive = VSThreadMgr.Active;
    VSThreadMgr.Active = true;
    selecting("V010");
    BrowseBox* b = box("Test vehicles");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(VSThreadMgr.entries().empty()) << "a select list does not register";
    EXPECT_EQ(highlighted(b), "V010") << "opens at the caller's code";
    EXPECT_TRUE(in("Test vehicles", "&Select")->isVisible());
    EXPECT_TRUE(in("Test vehicles", "&Select")->isEnabled());
    mouse(b, QEvent::MouseButtonPress, 0, Qt::RightButton);
    ASSERT_NE(b->menu(), nullptr);
    std::vector<QString> items;
    for (QAction* a : b->menu()->actions())
        items.push_back(a->text());
    EXPECT_EQ(items, (std::vector<QString>{"&Agregar", "&Cambiar", "&Borrar", "&Ver", "&Elegir"}));
    // Down from V010 followed by a double click selects V011 and ends the select with
    // RequestCompleted.
    key(b, Qt::Key_Down);
    mouse(b, QEvent::MouseButtonDblClick, b->current());
    EXPECT_EQ(answer, RequestCompleted);
    EXPECT_EQ(code, "V011");

    selecting("V005");
    click("Test vehicles", "&Close");
    EXPECT_EQ(answer, RequestCancelled);
    EXPECT_EQ(code, "V005");
    EXPECT_EQ(name, "as the form had it") << "cancel restores the buffer";

    // Opened outside select mode, the same list registers one running instance.
    openVehicles();
    EXPECT_EQ(VSThreadMgr.entries().size(), 1u) << "the list keeps one running instance";
    click("Test vehicles", "&Close");
    VSThreadMgr.Active = wasActive;
}

TEST_F(BrowseTest, SelectModeOverAnEmptyTable) {
    std::uint8_t answer = 0;
    std::string name;
    s.start([&] {
        session().GlobalRequest = SelectRecord;
        testlists::VehicleListProcedure();
        answer = session().GlobalResponse;
        name = session().UNI.DESCRIPCION.text();
    });
    pump();
    BrowseBox* b = box("Test vehicles");
    EXPECT_EQ(b->rowCount(), 0);
    EXPECT_FALSE(in("Test vehicles", "&Select")->isEnabled());
    EXPECT_FALSE(in("Test vehicles", "&Change")->isEnabled());
    windowTitled("Test vehicles")->findChild<QTabWidget*>()->setCurrentIndex(1); // the form gives no code
    pump();
    key(b, Qt::Key_Insert);
    answerForm("Brand new");
    EXPECT_EQ(column(b, 1), (std::vector<QString>{"Brand new"}));
    EXPECT_TRUE(in("Test vehicles", "&Select")->isEnabled());
    click("Test vehicles", "&Select");
    EXPECT_EQ(answer, RequestCompleted);
    EXPECT_EQ(name, "Brand new");
}

TEST_F(BrowseTest, EditInPlace) {
    s.start([] { testlists::ReasonListProcedure(); });
    pump();
    BrowseBox* b = box("Test reasons");
    ASSERT_NE(b, nullptr);
    auto editor = [&] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); };

    // Insert opens an editor on a new row. Enter saves it and Esc drops it. A duplicate that
    // differs only in case is refused and stays in edit. Tab out of the changed column asks before
    // saving.
    key(b, Qt::Key_Insert);
    ASSERT_TRUE(b->editing());
    ASSERT_NE(editor(), nullptr);
    editor()->setText("Speeding");
    key(b, Qt::Key_Return);
    EXPECT_FALSE(b->editing());
    EXPECT_EQ(column(b), (std::vector<QString>{"Speeding"})) << "Enter saves the row";

    key(b, Qt::Key_Insert);
    editor()->setText("Parking");
    key(b, Qt::Key_Escape);
    EXPECT_EQ(column(b), (std::vector<QString>{"Speeding"})) << "Esc drops the new row";

    key(b, Qt::Key_Insert);
    editor()->setText("speeding");
    key(b, Qt::Key_Return);
    EXPECT_TRUE(b->editing()) << "a duplicate stays in edit";
    EXPECT_EQ(boxes.titles.back(), "Error Clave Duplicada");
    editor()->setText("Alcohol");
    key(b, Qt::Key_Tab);
    EXPECT_EQ(boxes.titles.back(), "Guardar Registro") << "Tab out of the last changed column asks";
    EXPECT_FALSE(b->editing());
    EXPECT_EQ(column(b), (std::vector<QString>{"Alcohol", "Speeding"}));

    mouse(b, QEvent::MouseButtonDblClick, 1);
    ASSERT_TRUE(b->editing());
    editor()->setText("Red light");
    key(b, Qt::Key_Escape);
    EXPECT_EQ(column(b), (std::vector<QString>{"Alcohol", "Speeding"})) << "Esc drops a change";

    mouse(b, QEvent::MouseButtonDblClick, 0);
    ASSERT_TRUE(b->editing());
    editor()->setText("Alcohol level");
    in("Test reasons", "&Insert")->setFocus();
    pump();
    EXPECT_FALSE(b->editing());
    EXPECT_EQ(column(b), (std::vector<QString>{"Alcohol level", "Speeding"}))
        << "leaving the list saves the row";

    // While the row is in edit, another workstation renames the record; saving reports the clash
    // and shows that workstation's values instead of "Mine".
    mouse(b, QEvent::MouseButtonDblClick, 0);
    data->MOT.DESCRIPCION = "Alcohol level";
    ASSERT_EQ(data->Access.MOTIVOS.Fetch(data->MOT.KEYDESCRIPCION), 0);
    data->Access.MOTIVOS.watch();
    data->MOT.DESCRIPCION = "Drunk";
    ASSERT_EQ(data->Access.MOTIVOS.Update(), 0);
    editor()->setText("Mine");
    key(b, Qt::Key_Return);
    EXPECT_EQ(boxes.texts.back(), "El registro puede haber sido fue modificado por otra estación.");
    EXPECT_EQ(column(b), (std::vector<QString>{"Drunk", "Speeding"}))
        << "the other workstation's values show";

    const std::size_t shown = boxes.titles.size();
    key(b, Qt::Key_Delete);
    EXPECT_EQ(boxes.titles.size(), shown) << "deleting in place asks nothing";
    EXPECT_EQ(column(b).size(), 1u);

    // The row is still in edit when the window closes; fetching it through data proves that it was
    // saved.
    key(b, Qt::Key_Insert);
    editor()->setText("Closing time");
    click("Test reasons", "&Close");
    data->MOT.DESCRIPCION = "Closing time";
    EXPECT_EQ(data->Access.MOTIVOS.Fetch(data->MOT.KEYDESCRIPCION), 0) << "closing the window saves the row";
}

// Tab and Shift+Tab move between the code and name columns of the row in edit. Down saves and
// starts a new row, while Up saves and edits the row above in the same column. Esc then drops only
// that pending edit.
TEST_F(BrowseTest, EditInPlaceMovesBetweenColumnsAndRows) {
    s.start([] { testlists::DepartmentListProcedure(); });
    pump();
    BrowseBox* b = box("Test departments");
    ASSERT_NE(b, nullptr);
    auto editor = [&] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); };
    auto editing = [&](const QString& text) {
        ASSERT_TRUE(b->editing());
        ASSERT_NE(editor(), nullptr);
        editor()->setText(text);
    };

    key(b, Qt::Key_Insert);
    editing("D1");
    key(b, Qt::Key_Tab);
    editing("Sales");
    key(b, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(editor()->text(), "D1") << "Shift+Tab goes back a column";
    key(b, Qt::Key_Tab);
    key(b, Qt::Key_Down);
    EXPECT_TRUE(b->editing()) << "Down after inserting saves the row and starts a new one";
    EXPECT_EQ(column(b), (std::vector<QString>{"D1", ""}));
    editing("D2");
    key(b, Qt::Key_Tab);
    editing("Fleet");
    key(b, Qt::Key_Up);
    ASSERT_TRUE(b->editing()) << "Up saves the row and edits the one above";
    EXPECT_EQ(editor()->text(), "Sales") << "in the same column";
    key(b, Qt::Key_Escape);
    EXPECT_EQ(column(b), (std::vector<QString>{"D1", "D2"}));
    EXPECT_EQ(column(b, 1), (std::vector<QString>{"Sales", "Fleet"}));
    EXPECT_TRUE(boxes.titles.empty()) << "nothing asked";
}

// V1 has two loads, 10.00 + 20.50 = 30.50, and V2 has one of 5.00. Moving the parent to V2 reloads
// the child, and inserting 7.25 gives 12.25.
TEST_F(BrowseTest, ChildListFollowsItsParentAndKeepsItsTotals) {
    addVehicles({{"V1", "one"}, {"V2", "two"}});
    addLoad("V1", "10.00");
    addLoad("V1", "20.50");
    addLoad("V2", "5.00");
    s.start([] { testlists::VehicleLoadsProcedure(); });
    pump();
    BrowseBox* parent = box("Test vehicle loads", 0);
    BrowseBox* child = box("Test vehicle loads", 1);
    ASSERT_NE(child, nullptr);
    auto* total = windowTitled("Test vehicle loads")->findChild<QLabel*>();
    EXPECT_EQ(child->rowCount(), 2);
    EXPECT_EQ(Decimal::parse(total->text().toStdString()), Decimal::parse("30.50"));
    const auto alignment =
        child->table()->model()->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    EXPECT_TRUE(alignment & Qt::AlignRight) << "the amount is aligned to the right";

    key(parent, Qt::Key_Down);
    EXPECT_EQ(child->rowCount(), 1) << "the child reloads when its parent changes";
    EXPECT_EQ(Decimal::parse(total->text().toStdString()), Decimal::parse("5"));

    click("Test vehicle loads", "&Insert");
    ASSERT_NE(form(), nullptr);
    std::string linked;
    answerForm("7.25");
    EXPECT_EQ(child->rowCount(), 2);
    EXPECT_EQ(Decimal::parse(total->text().toStdString()), Decimal::parse("12.25"))
        << "totals are recomputed after the form";
    // Four loads have been inserted, so the new one is fetched as folio 4 to check its vehicle.
    data->CAR.FOLIO = 4;
    ASSERT_EQ(data->Access.CARGAS.Fetch(data->CAR.KEYFOLIO), 0);
    EXPECT_EQ(data->CAR.UNIDAD.text(), "V2") << "a new child takes the parent's linking value";
}

// A thread unwound with its list open: the list goes before its window and never reaches Kill.
TEST_F(BrowseTest, AListGoneBeforeItsWindowTakesNoMoreGestures) {
    addNumbered(3);
    testlists::VehicleList* window = nullptr;
    // The window is a local of the list's thread, so the pointer is valid only while that thread
    // stays inside Run.
    s.start([&window] {
        testlists::VehicleList list;
        window = &list;
        list.Run();
    });
    pump();
    QPointer<BrowseBox> b = box("Test vehicles");
    ASSERT_TRUE(b && window);
    ASSERT_TRUE(b->onGesture);
    // Destroying the list while its window still exists must clear the box's gesture handler.
    window->brw.reset();
    EXPECT_FALSE(b->onGesture);
    s.unwindAll();
}

// A joined table another workstation holds: its table manager tells once and the list closes.
TEST_F(BrowseTest, AJoinedTableThatCannotBeReadClosesTheList) {
    addDepartment("D1", "Sales");
    addVehicles({{"K1", "one", "D1"}, {"K2", "two", "D1"}});
    openVehicles();
    const std::size_t before = boxes.titles.size();
    sqlite3* other = nullptr;
    // A second connection holds an exclusive transaction on the departments file, so the reads of
    // joined rows that End triggers fail. The transaction is rolled back and the connection closed
    // afterwards, so later tests can read the file.
    ASSERT_EQ(sqlite3_open(data->Access.DEPARTAMENTOS.file().path().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    key(box("Test vehicles"), Qt::Key_End);
    pump();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_EQ(boxes.titles.size(), before + 1) << "one message";
    EXPECT_EQ(windowTitled("Test vehicles"), nullptr);
}

// The busy cursor goes however a read is left.
TEST(BusyCursor, EndsWhenItsScopeIsLeftByAnException) {
    // BusyCursor sets the application's override cursor for its scope; the exception leaves that
    // scope and must take the cursor away with it.
    EXPECT_THROW(
        {
            const BusyCursor busy;
            EXPECT_NE(QApplication::overrideCursor(), nullptr);
            throw std::runtime_error("read failed");
        },
        std::runtime_error);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace karvento
