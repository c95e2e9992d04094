/*
 * Tests for the ticket-reason list opened from the frame's menu, a list whose rows are inserted,
 * changed and deleted in place. The list shows reasons alphabetically with case ignored, while the
 * ticket form's combo keeps stored order. Keys decide the fate of an edited row: Enter, Up and
 * Down store it, Tab asks first, Escape drops it, and a row that has been emptied cannot be
 * stored. Each test seeds reasons with addReason, drives the list through openList and changeRow,
 * and checks storage with reasons(), which reads in stored order.
 */
#include "incidents_fixture.h"

namespace karvento {
namespace {

class TicketReasons : public IncidentsTest {
protected:
    const QString listTitle = "Causes of tickets";

    // Finds the browse box named ?Browse in the list window; it uses EXPECT_NE because a fatal
    // assertion cannot be used in a function that returns a value.
    BrowseBox* openList() {
        pick(ReasonsItem);
        BrowseBox* b = named<BrowseBox>(listTitle, "?Browse");
        EXPECT_NE(b, nullptr);
        return b;
    }
    // Edits the highlighted row from the list's Change key.
    void changeRow(BrowseBox* b) {
        focus(b->table());
        key(Qt::Key_Return, Qt::ControlModifier);
        // A failing ASSERT_TRUE here returns only from this helper; the calling test goes on.
        ASSERT_TRUE(b->editing());
    }
};

TEST_F(TicketReasons, TheListShowsReasonsAlphabeticallyTheTicketFormAsStored) {
    addReason("B");
    addReason("a");
    addReason("Exceso");
    BrowseBox* b = openList();
    ASSERT_NE(b, nullptr);
    // A second pick with the list already open must not open another list.
    pick(ReasonsItem);
    EXPECT_EQ(windowsTitled(listTitle), 1) << "one running instance";
    EXPECT_EQ(b->heading(0), "Description");
    EXPECT_NE(named<QWidget>(listTitle, "?Tab:By description"), nullptr);
    EXPECT_EQ(column(b), (std::vector<QString>{"a", "B", "Exceso"})) << "case ignored";
    EXPECT_FALSE(b->cellBackground(0, 0).isValid()) << "no row colours";
    EXPECT_FALSE(b->cellBackground(1, 0).isValid());
    clickHeader(b, 0);
    EXPECT_EQ(column(b), (std::vector<QString>{"a", "B", "Exceso"})) << "no header sorting";

    pick(TicketsItem);
    click("Tickets", "&Insert");
    // The ticket form's combo lists the reasons in stored order: B, a, Exceso.
    EXPECT_EQ(rowsOf(combo(newForm, "INF:MOTIVO")), (QStringList{"B", "a", "Exceso"}));
    click(newForm, "&Cancel");
}

TEST_F(TicketReasons, RowsAreInsertedStoredAndDroppedInTheList) {
    addReason("Alcohol");
    addReason("Speeding");
    BrowseBox* b = openList();
    ASSERT_NE(b, nullptr);
    focus(b->table());

    // Insert on Alcohol, row 0, opens an empty row at row 1.
    key(Qt::Key_Insert);
    ASSERT_TRUE(b->editing());
    EXPECT_EQ(b->editRow(), 1) << "an empty row below the highlighted one";
    EXPECT_EQ(editor()->text(), "");
    typeRow({"Parking"});
    EXPECT_FALSE(b->editing());
    // Parking sorts between Alcohol and Speeding.
    EXPECT_EQ(column(b), (std::vector<QString>{"Alcohol", "Parking", "Speeding"})) << "Enter stores";
    EXPECT_EQ(highlighted(b), "Parking") << "the list stays on it";

    click(listTitle, "&Insert");
    typeRow({"Dropped"}, Qt::Key_Escape);
    EXPECT_FALSE(b->editing());
    EXPECT_EQ(column(b), (std::vector<QString>{"Alcohol", "Parking", "Speeding"})) << "Esc drops the new row";

    // Return and Tab on an untouched new row both end the edit without storing anything.
    for (int end : {int(Qt::Key_Return), int(Qt::Key_Tab)}) {
        click(listTitle, "&Insert");
        key(end);
        EXPECT_FALSE(b->editing());
    }
    click(listTitle, "&Insert");
    // Moving the focus off the table also ends the edit.
    focus(button(listTitle, "&Close")); // leaving the list
    EXPECT_FALSE(b->editing());
    // reasons() reads in stored order, so Parking comes last, and no empty rows were added.
    EXPECT_EQ(reasons(), (std::vector<std::string>{"Alcohol", "Speeding", "Parking"}))
        << "a new row left empty adds nothing";
    EXPECT_TRUE(boxes.shown.empty()) << "nothing asked";

    clickRow(b, 0);
    changeRow(b);
    editor()->setText("Alcohol level");
    // Row 2 is Speeding.
    clickRow(b, 2);
    EXPECT_FALSE(b->editing()) << "clicking another row stores the row";
    EXPECT_EQ(reasons(), (std::vector<std::string>{"Alcohol level", "Speeding", "Parking"}));

    boxes.shown.clear();
    // Row 1 is Parking, which the Delete key removes.
    clickRow(b, 1);
    focus(b->table());
    key(Qt::Key_Delete);
    EXPECT_TRUE(boxes.shown.empty()) << "deleted at once, unasked";
    EXPECT_EQ(reasons(), (std::vector<std::string>{"Alcohol level", "Speeding"}));
    click(listTitle, "&Close");
    EXPECT_EQ(window(listTitle), nullptr);
}

TEST_F(TicketReasons, UpAndDownStoreTheRowAndEditTheNeighbourTabAsksEscDrops) {
    for (const char* reason : {"Alcohol", "Parking", "Speeding"})
        addReason(reason);
    BrowseBox* b = openList();
    ASSERT_NE(b, nullptr);
    changeRow(b);
    editor()->setText("Alcohol level");
    // Down stores Alcohol level before it moves on.
    key(Qt::Key_Down);
    ASSERT_TRUE(b->editing()) << "Down stores and edits the row below";
    EXPECT_EQ(editor()->text(), "Parking");
    EXPECT_EQ(reasons(), (std::vector<std::string>{"Alcohol level", "Parking", "Speeding"}));
    editor()->setText("Parking lot");
    key(Qt::Key_Up);
    ASSERT_TRUE(b->editing());
    EXPECT_EQ(editor()->text(), "Alcohol level");
    // Escape keeps Parking lot, which the Up had already stored.
    key(Qt::Key_Escape);
    EXPECT_EQ(reasons(), (std::vector<std::string>{"Alcohol level", "Parking lot", "Speeding"}));

    // After a new row, Down goes on to the row below it, as from any row.
    clickRow(b, 0);
    // The new row opens under Alcohol level.
    click(listTitle, "&Insert");
    editor()->setText("Noise");
    key(Qt::Key_Down);
    ASSERT_TRUE(b->editing());
    EXPECT_EQ(editor()->text(), "Parking lot");
    // Noise was stored by the Down, so Escape on Parking lot leaves it in place.
    key(Qt::Key_Escape);
    EXPECT_EQ(column(b), (std::vector<QString>{"Alcohol level", "Noise", "Parking lot", "Speeding"}));

    clickRow(b, 1);
    changeRow(b);
    editor()->setText("Noise at night");
    // Two answers are queued: Cancel for this Tab and No for the next one.
    boxes.answers = {ButtonCancel, ButtonNo};
    key(Qt::Key_Tab);
    ASSERT_EQ(titles(), (std::vector<std::string>{"Guardar Registro"}));
    EXPECT_EQ(boxes.shown[0].defaultButton, ButtonYes) << "Yes is the default";
    EXPECT_TRUE(b->editing()) << "Cancel goes on editing";
    key(Qt::Key_Tab);
    EXPECT_FALSE(b->editing()) << "No drops the change";
    EXPECT_EQ(highlighted(b), "Noise");
    changeRow(b);
    editor()->setText("Noise at night");
    key(Qt::Key_Tab); // Yes, the default
    EXPECT_FALSE(b->editing());
    EXPECT_EQ(column(b),
              (std::vector<QString>{"Alcohol level", "Noise at night", "Parking lot", "Speeding"}));

    boxes.shown.clear();
    changeRow(b);
    // Tab on a row that was opened for editing but left unchanged.
    key(Qt::Key_Tab);
    EXPECT_FALSE(b->editing());
    EXPECT_TRUE(boxes.shown.empty()) << "an unchanged row asks nothing";
}

TEST_F(TicketReasons, AReasonEmptiedInTheListStaysInEditUntilFilledOrDropped) {
    addReason("Alcohol");
    addReason("Speeding");
    BrowseBox* b = openList();
    ASSERT_NE(b, nullptr);
    changeRow(b);
    // With the row emptied, Return, Down and Tab must each leave it in edit.
    editor()->setText("");
    for (int k : {int(Qt::Key_Return), int(Qt::Key_Down), int(Qt::Key_Tab)}) {
        key(k);
        ASSERT_TRUE(b->editing()) << k;
        ASSERT_NE(editor(), nullptr) << "the entry keeps the focus";
    }
    clickRow(b, 1);
    EXPECT_TRUE(b->editing()) << "nor does clicking another row store it";
    EXPECT_EQ(reasons(), (std::vector<std::string>{"Alcohol", "Speeding"}));
    ASSERT_NE(editor(), nullptr) << "the entry has the focus again";
    editor()->setText("Alcohol level");
    key(Qt::Key_Return);
    EXPECT_FALSE(b->editing()) << "filled, it is stored";
    EXPECT_EQ(reasons(), (std::vector<std::string>{"Alcohol level", "Speeding"}));

    changeRow(b);
    editor()->setText("");
    // Escape restores the stored text.
    key(Qt::Key_Escape);
    EXPECT_FALSE(b->editing());
    EXPECT_EQ(column(b), (std::vector<QString>{"Alcohol level", "Speeding"}));
    EXPECT_EQ(reasons(), (std::vector<std::string>{"Alcohol level", "Speeding"}));

    changeRow(b);
    editor()->setText("");
    // Closing the list while an emptied row is in edit stores nothing.
    click(listTitle, "&Close");
    EXPECT_EQ(reasons(), (std::vector<std::string>{"Alcohol level", "Speeding"})) << "nor on closing";
}

TEST_F(TicketReasons, RenamingOrDeletingAReasonLeavesTheTicketsAsTheyAre) {
    addReason("Alcohol");
    data->INF.clear();
    // The ticket stores the reason as text, which the rename and delete below must leave alone.
    data->INF.MOTIVO = "Alcohol";
    ASSERT_EQ(data->Access.INFRACCI.Insert(), Level::Benign);
    // Keeps the ticket's number so the ticket can be reloaded at the end.
    const std::int64_t id = data->INF.ID.toInt();
    BrowseBox* b = openList();
    ASSERT_NE(b, nullptr);
    changeRow(b);
    typeRow({"Alcohol level"});
    EXPECT_EQ(reasons(), (std::vector<std::string>{"Alcohol level"}));
    focus(b->table());
    key(Qt::Key_Delete);
    EXPECT_TRUE(reasons().empty());
    data->INF.ID = id;
    ASSERT_EQ(data->Access.INFRACCI.Fetch(data->INF.KEYID), Level::Benign);
    EXPECT_EQ(data->INF.MOTIVO.text(), "Alcohol");
}

TEST_F(TicketReasons, EnterOnTheListMovesOnAsTab) {
    addReason("Alcohol");
    BrowseBox* b = openList();
    ASSERT_NE(b, nullptr);
    focus(b->table());
    // Enter on the table moves the focus on, as Tab does.
    key(Qt::Key_Return);
    EXPECT_FALSE(b->editing());
    EXPECT_EQ(QApplication::focusWidget(), button(listTitle, "&Insert")) << "the next control";
    key(Qt::Key_Return);
    EXPECT_FALSE(b->editing()) << "Enter never presses a button";
    EXPECT_EQ(QApplication::focusWidget(), button(listTitle, "&Change"));
}

} // namespace
} // namespace karvento
