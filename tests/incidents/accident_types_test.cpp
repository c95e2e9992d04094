/*
 * Tests for the accident-type list opened from the frame's menu. Types are kept in alphabetical
 * order that ignores case and are edited in place from the keyboard, a blank row is never stored,
 * and deleting a type leaves the accidents that name it alone. Each test stores its types through
 * addType, opens the list with openTypes, drives it with keys and clicks, then reads storage back
 * with types(), which walks the description key.
 */
#include "accidents_fixture.h"

namespace karvento {
namespace {

class AccidentTypes : public AccidentsTest {
protected:
    // Picks the menu item and finds the list by its window title. It uses EXPECT_NE rather than
    // ASSERT_NE because a fatal assertion cannot be used in a function that returns a value, so
    // each caller asserts the result again before using it.
    BrowseBox* openTypes() {
        pick(AccidentTypesItem);
        BrowseBox* b = list(typesTitle);
        EXPECT_NE(b, nullptr);
        return b;
    }
};

TEST_F(AccidentTypes, AlphabeticalIgnoringCaseAndEditedInPlaceByKeys) {
    addType("robo");
    addType("Choque");
    addType("atropello");
    BrowseBox* b = openTypes();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->heading(0), "Description");
    // Plain byte order would put the capital C first; atropello before Choque shows that case is
    // ignored.
    EXPECT_EQ(column(b), (std::vector<QString>{"atropello", "Choque", "robo"}));
    clickHeader(b, 0);
    EXPECT_EQ(column(b), (std::vector<QString>{"atropello", "Choque", "robo"})) << "no header sorting";
    typeInto(b, "r");
    EXPECT_EQ(highlighted(b), "robo") << "the step locator";

    focus(b->table());
    key(Qt::Key_Insert);
    ASSERT_TRUE(b->editing());
    typeRow({"Incendio"});
    EXPECT_FALSE(b->editing());
    // types() reads through the description key, so this is the stored order, with Incendio placed
    // between Choque and robo.
    EXPECT_EQ(types(), (std::vector<std::string>{"atropello", "Choque", "Incendio", "robo"}));

    // Up stores the row and goes on editing the one above, in the same column.
    clickRow(b, 1);
    // Ctrl+Enter starts editing the highlighted row, here row 1, which holds Choque.
    key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(b->editing());
    editor()->setText("Choque leve");
    key(Qt::Key_Up);
    ASSERT_TRUE(b->editing());
    EXPECT_EQ(editor()->text(), "atropello");
    editor()->setText("Atropello");
    // Down stores Atropello and brings back the row below, which now holds the Choque leve stored
    // by the Up.
    key(Qt::Key_Down);
    ASSERT_TRUE(b->editing());
    EXPECT_EQ(editor()->text(), "Choque leve");
    // Both renames survive Escape because each was stored when Up or Down left its row.
    key(Qt::Key_Escape);
    EXPECT_EQ(types(), (std::vector<std::string>{"Atropello", "Choque leve", "Incendio", "robo"}));

    // A text another type has, in any case, stays in edit with message 15.
    focus(b->table());
    key(Qt::Key_Insert);
    // ROBO differs from robo only in case, yet the description key treats the two as one.
    typeRow({"ROBO"});
    ASSERT_EQ(titles(), (std::vector<std::string>{"Error Clave Duplicada"}));
    EXPECT_NE(boxes.shown[0].text.find("tis:KeyDescripcion"), std::string::npos) << boxes.shown[0].text;
    EXPECT_TRUE(b->editing());
    key(Qt::Key_Escape);
    // Still four types: Escape dropped the refused row.
    EXPECT_EQ(types().size(), 4u);
}

TEST_F(AccidentTypes, ABlankRowIsNeverStored) {
    addType("Choque");
    BrowseBox* b = openTypes();
    ASSERT_NE(b, nullptr);
    focus(b->table());
    key(Qt::Key_Insert);
    // Enter on the new row that was never typed into.
    key(Qt::Key_Return);
    EXPECT_FALSE(b->editing()) << "a new row left blank goes without a word";
    EXPECT_TRUE(boxes.shown.empty());

    // Ctrl+Enter edits the highlighted Choque row.
    key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(b->editing());
    editor()->setText("");
    key(Qt::Key_Return);
    ASSERT_TRUE(b->editing()) << "an emptied type stays in edit until filled or dropped";
    EXPECT_EQ(types(), (std::vector<std::string>{"Choque"}));
    key(Qt::Key_Escape);
    EXPECT_FALSE(b->editing());
    // Escape leaves the row with its stored text.
    EXPECT_EQ(column(b), (std::vector<QString>{"Choque"}));
}

TEST_F(AccidentTypes, DeletingATypeAsksNothingAndChangesNoAccident) {
    addType("Choque");
    addType("Robo");
    addAccident({.type = "Choque"});
    BrowseBox* b = openTypes();
    ASSERT_NE(b, nullptr);
    focus(b->table());
    key(Qt::Key_Delete);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(types(), (std::vector<std::string>{"Robo"}));
    // Accident 1 still names Choque although that type is gone.
    EXPECT_EQ(accidents(), (std::vector<std::string>{"1|Choque|"}));
    // Outside a row being edited, Enter only moves on: it presses no button.
    focus(b->table());
    key(Qt::Key_Return);
    EXPECT_EQ(types(), (std::vector<std::string>{"Robo"}));
    EXPECT_FALSE(b->editing());
    // The list window is still open after Enter.
    EXPECT_NE(window(typesTitle), nullptr);
}

} // namespace
} // namespace karvento
