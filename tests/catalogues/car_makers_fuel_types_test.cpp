/*
 * Runs the same checks over the car makers and fuel types lists, each a one-column list of names
 * edited in place rather than in a form. Each NameList entry gives a list's menu item, title,
 * heading, duplicate-key name and three accessors into a Session. A case can loop over nameLists,
 * and add, names, openList and closeList reach the right table without knowing which one it is.
 * The fixture also opens the vehicles and fuel loads tables, so one case can check that renaming
 * or deleting a name leaves the records that hold it unchanged.
 */
#include "selection_fixture.h"

#include <QMenu>

namespace karvento {
namespace {

// The two name lists are built alike; each case names what differs.
struct NameList {
    // Used as the SCOPED_TRACE label, so a failure tells which list it came from.
    const char* procedure;
    int item;
    QString title;
    QString heading;
    // Text the duplicate-name message must contain.
    std::string keyName;
    // Plain function pointers, filled from capture-free lambdas, that pick the table, its name
    // field and its name key out of the Session passed in, here the fixture's data.
    FileManager& (*access)(Session&);
    Field& (*name)(Session&);
    const Key& (*key)(Session&);
};

// Index 0 is makers and 1 is fuel types; later cases reach them by index.
const NameList nameLists[] = {
    {"BrowseFabricantes", -4, "Car makers", "Name", "FAB:KeyNombre",
     [](Session& t) -> FileManager& { return t.Access.FABRICANTES; },
     [](Session& t) -> Field& { return t.FAB.NOMBRE; },
     [](Session& t) -> const Key& { return t.FAB.KEYNOMBRE; }},
    {"BrowseGasolina", -9, "Fuel types", "Descripcion", "TIP:KeyDescripcion",
     [](Session& t) -> FileManager& { return t.Access.TIPGAS; },
     [](Session& t) -> Field& { return t.TIP.DESCRIPCION; },
     [](Session& t) -> const Key& { return t.TIP.KEYDESCRIPCION; }},
};

class NameLists : public SelectionTest {
protected:
    void SetUp() override {
        SelectionTest::SetUp();
        openData(
            {&data->Access.FABRICANTES, &data->Access.TIPGAS, &data->Access.UNIDADES, &data->Access.CARGAS});
    }
    void add(const NameList& l, const char* name) {
        // The table's own buffer is cleared, so this works for either list without naming its
        // record.
        l.access(*data).buffer().clear();
        l.name(*data) = name;
        ASSERT_EQ(l.access(*data).Insert(), Level::Benign);
    }
    std::vector<std::string> names(const NameList& l) {
        std::vector<std::string> out;
        // The name field is passed twice to fit stored's first-plus-more form; everything from the
        // first '|' on is cut, so "Ford|Ford" becomes "Ford".
        for (const std::string& row : stored(l.access(*data), l.key(*data), l.name(*data), l.name(*data)))
            out.push_back(row.substr(0, row.find('|')));
        return out;
    }
    BrowseBox* openList(const NameList& l) {
        pick(l.item);
        BrowseBox* b = list(l.title);
        // EXPECT rather than ASSERT, since gtest's ASSERT needs a function returning void.
        EXPECT_NE(b, nullptr);
        return b;
    }
    // The list's Insert and Change buttons, as both lists have them.
    void startRow(const NameList& l, const char* button) { click(l.title, button); }
    void closeList(const NameList& l) {
        click(l.title, "&Close");
        EXPECT_EQ(window(l.title), nullptr);
        // Clears the recorded boxes so the next list in the loop starts counting from zero.
        boxes.shown.clear();
    }
};

TEST_F(NameLists, EnterSavesEscDropsAndDeleteAsksNothing) {
    for (const NameList& l : nameLists) {
        SCOPED_TRACE(l.procedure);
        add(l, "Diesel Motors");
        BrowseBox* b = openList(l);
        EXPECT_EQ(b->heading(0), l.heading);
        EXPECT_FALSE(button(l.title, "&Select")->isVisible()) << "never selecting";

        startRow(l, "&Insert");
        ASSERT_TRUE(b->editing());
        typeRow({"Magna"});
        EXPECT_FALSE(b->editing());
        EXPECT_EQ(names(l), (std::vector<std::string>{"Diesel Motors", "Magna"})) << "Enter saves the row";

        startRow(l, "&Insert");
        typeRow({"Dropped"}, Qt::Key_Escape);
        EXPECT_EQ(column(b), (std::vector<QString>{"Diesel Motors", "Magna"})) << "Esc drops a new row";

        // Row 1 is Magna, after Diesel Motors.
        clickRow(b, 1);
        startRow(l, "&Change");
        ASSERT_TRUE(b->editing());
        EXPECT_EQ(editor()->text(), "Magna");
        typeRow({"Magnum"}, Qt::Key_Escape);
        EXPECT_EQ(names(l), (std::vector<std::string>{"Diesel Motors", "Magna"})) << "Esc drops a change";

        startRow(l, "&Change");
        // Answers are used in order: Cancel at the first save question keeps editing, and No at
        // the second drops the change.
        boxes.answers = {ButtonCancel, ButtonNo};
        typeRow({"Magnum"}, Qt::Key_Tab);
        EXPECT_TRUE(b->editing()) << "Cancel at message 38 goes on editing";
        key(Qt::Key_Tab);
        EXPECT_FALSE(b->editing());
        EXPECT_EQ(titles(), (std::vector<std::string>{"Guardar Registro", "Guardar Registro"}));
        EXPECT_EQ(names(l), (std::vector<std::string>{"Diesel Motors", "Magna"})) << "No drops the change";

        startRow(l, "&Change");
        typeRow({"Magnum"}, Qt::Key_Tab); // Yes, the default
        EXPECT_EQ(names(l), (std::vector<std::string>{"Diesel Motors", "Magnum"}));

        boxes.shown.clear();
        // The highlight is still on the renamed row, so Delete removes Magnum.
        click(l.title, "&Delete");
        EXPECT_TRUE(boxes.shown.empty()) << "deleted without asking";
        EXPECT_EQ(names(l), (std::vector<std::string>{"Diesel Motors"}));
        closeList(l);
    }
}

TEST_F(NameLists, ADuplicateNameKeepsTheRowInEditNamingTheKey) {
    for (const NameList& l : nameLists) {
        SCOPED_TRACE(l.procedure);
        add(l, "Ford");
        add(l, "Nissan");
        BrowseBox* b = openList(l);
        startRow(l, "&Insert");
        typeRow({"FORD"});
        ASSERT_EQ(titles(), (std::vector<std::string>{"Error Clave Duplicada"})) << "case is ignored";
        EXPECT_NE(boxes.shown[0].text.find(l.keyName), std::string::npos) << boxes.shown[0].text;
        ASSERT_TRUE(b->editing());
        EXPECT_EQ(editor()->text(), "FORD");
        typeRow({"Fiat"});
        EXPECT_EQ(names(l), (std::vector<std::string>{"Fiat", "Ford", "Nissan"}));

        // Rows sort by name as Fiat, Ford, Nissan, so row 2 is Nissan, renamed here to ford.
        clickRow(b, 2);
        startRow(l, "&Change");
        typeRow({"ford"});
        ASSERT_EQ(boxes.shown.size(), 2u) << "a rename is refused the same way";
        EXPECT_NE(boxes.shown[1].text.find(l.keyName), std::string::npos) << boxes.shown[1].text;
        ASSERT_TRUE(b->editing());
        EXPECT_EQ(editor()->text(), "ford");
        key(Qt::Key_Escape);
        EXPECT_EQ(names(l), (std::vector<std::string>{"Fiat", "Ford", "Nissan"}));

        // Two blank names are both accepted with no new message; the count stays at the two boxes
        // shown before.
        startRow(l, "&Insert");
        typeRow({""});
        startRow(l, "&Insert");
        typeRow({""});
        EXPECT_EQ(boxes.shown.size(), 2u) << "blank names are not in the key";
        closeList(l);
    }
}

TEST_F(NameLists, RenamingOrDeletingLeavesTheVehiclesAndFuelLoadsAsTheyAre) {
    add(nameLists[0], "Ford");
    add(nameLists[1], "Magna");
    data->UNI.clear();
    data->UNI.CLAVE = "V1";
    data->UNI.FABRICANTE = "Ford";
    ASSERT_EQ(data->Access.UNIDADES.Insert(), Level::Benign);
    data->CAR.clear();
    data->CAR.UNIDAD = "V1";
    data->CAR.TIPOGASOLINA = "Magna";
    ASSERT_EQ(data->Access.CARGAS.Insert(), Level::Benign);
    // Each list holds one name; Change renames it and Delete then removes it.
    for (const NameList& l : nameLists) {
        SCOPED_TRACE(l.procedure);
        openList(l);
        startRow(l, "&Change");
        typeRow({"Renamed"});
        EXPECT_EQ(names(l), (std::vector<std::string>{"Renamed"}));
        click(l.title, "&Delete");
        EXPECT_TRUE(names(l).empty());
        closeList(l);
    }
    data->UNI.CLAVE = "V1";
    ASSERT_EQ(data->Access.UNIDADES.Fetch(data->UNI.KEYCLAVE), Level::Benign);
    EXPECT_EQ(data->UNI.FABRICANTE.text(), "Ford");
    // Clearing the buffer and setting the folio key puts Next on the first fuel load, the only one
    // stored.
    data->Access.CARGAS.buffer().clear();
    data->Access.CARGAS.Set(data->CAR.KEYFOLIO);
    ASSERT_EQ(data->Access.CARGAS.Next(), Level::Benign);
    EXPECT_EQ(data->CAR.TIPOGASOLINA.text(), "Magna");
}

TEST_F(NameLists, MakersEditFromKeysAndMenuFuelTypesOnlyFromButtons) {
    add(nameLists[0], "Ford");
    add(nameLists[0], "Nissan");
    BrowseBox* makers = openList(nameLists[0]);
    // The first row has its own tint and the second is white.
    EXPECT_EQ(makers->cellBackground(0, 0), QColor(0xDC, 0xF8, 0xD3)) << "the makers' own colours";
    EXPECT_EQ(makers->cellBackground(1, 0), QColor(Qt::white));
    focus(makers->table());
    key(Qt::Key_Insert);
    EXPECT_TRUE(makers->editing()) << "the Insert key";
    key(Qt::Key_Escape);
    focus(makers->table());
    key(Qt::Key_Delete);
    EXPECT_EQ(names(nameLists[0]), (std::vector<std::string>{"Nissan"})) << "the Delete key";
    closeList(nameLists[0]);

    const NameList& fuel = nameLists[1];
    add(fuel, "Diesel");
    BrowseBox* types = openList(fuel);
    QPushButton* view = button(fuel.title, "&View");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(view->isEnabled()) << "no form to view a fuel type in";
    EXPECT_EQ(types->cellBackground(0, 0), QColor(0xD5, 0xF2, 0xE7)) << "GreenBar";
    focus(types->table());
    // Neither the Insert nor the Delete key starts an edit on fuel types.
    for (int k : {int(Qt::Key_Insert), int(Qt::Key_Delete)}) {
        key(k);
        EXPECT_FALSE(types->editing());
    }
    key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(types->editing()) << "no pop-up edit items, no edit keys";
    EXPECT_EQ(names(fuel), (std::vector<std::string>{"Diesel"}));
    clickRow(types, 0);
    // A double click alone, with no press or release before it, is sent to the viewport at the
    // centre of row 0's first cell.
    const QPoint at = types->table()->visualRect(types->table()->model()->index(0, 0)).center();
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, types->table()->viewport()->mapToGlobal(at),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(types->table()->viewport(), &twice);
    dispatchPending();
    EXPECT_TRUE(types->editing()) << "a double click still edits";
    key(Qt::Key_Escape);
    closeList(fuel);
}

} // namespace
} // namespace karvento
