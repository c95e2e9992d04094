/*
 * Drives the car dealers catalogue through its list and record forms, and checks what reaches the
 * dealer and contact tables. The Dealers fixture opens the dealer, contact and vehicle tables
 * before each case and seeds rows straight into them with addDealer and addContact. It reads them
 * back in key order with dealers and contacts, to compare with what the windows did. Each case
 * first opens the list from the menu, then works its Insert, Change and Delete buttons, the form's
 * Contacts tab and the contact list inside it, so the checks cover both the widgets shown and the
 * rows written.
 */
#include "catalogues/car_dealers.h"
#include "selection_fixture.h"

namespace karvento {
namespace {

// The menu item that openList passes to pick to open the dealers list.
inline constexpr int DealersItem = -14;

// Gives each case helpers that seed rows, read them back and act on the dealers list and its form
// by window title.
class Dealers : public SelectionTest {
protected:
    // Titles the helpers look windows up by: the list opened from the menu and the form its Insert
    // button opens.
    const QString listTitle = "Car sellers";
    const QString form = "New record";

    void SetUp() override {
        SelectionTest::SetUp();
        // The vehicle table is opened too, so DeletingADealerDeletesItsContactsOnly can store a
        // vehicle that names a dealer.
        openData({&data->Access.AGENCIAS, &data->Access.CONTACAGENCIA, &data->Access.UNIDADES});
    }
    void addDealer(const char* code, const char* name) {
        // Clearing the buffer first keeps fields from the previous insert out of this one. The
        // insert must succeed or the helper stops.
        data->AGE.clear();
        data->AGE.CLAVE = code;
        data->AGE.NOMBRE = name;
        ASSERT_EQ(data->Access.AGENCIAS.Insert(), Level::Benign);
    }
    void addContact(const char* dealer, const char* name) {
        data->CONAG.clear();
        data->CONAG.CLAVE = dealer;
        data->CONAG.NOMBRE = name;
        ASSERT_EQ(data->Access.CONTACAGENCIA.Insert(), Level::Benign);
    }
    // Every contact as "dealer|name", in the order of the dealer's code.
    std::vector<std::string> contacts() {
        // A contact with a blank code sorts first, as "|Nobody's contact" does in the cases below.
        return stored(data->Access.CONTACAGENCIA, data->CONAG.KEYCLAVE, data->CONAG.CLAVE,
                      data->CONAG.NOMBRE);
    }
    std::vector<std::string> dealers() {
        // Ordered by the name key, so "|Sin clave" is placed by its name, not by its blank code.
        return stored(data->Access.AGENCIAS, data->AGE.KEYNOMBRE, data->AGE.CLAVE, data->AGE.NOMBRE);
    }
    void openList() {
        pick(DealersItem);
        // ASSERT in a helper only ends the helper; the calling case goes on after a failure here.
        ASSERT_NE(list(listTitle), nullptr);
    }
    // The contact list inside a dealer form, found by its object name BRW2.
    BrowseBox* contactList(const QString& title) const { return named<BrowseBox>(title, "BRW2"); }
    // Presses a button by object name rather than text, as with "?Insert:BRW2" for a contact row,
    // then runs pending events so the window has reacted before the next check.
    void press(const QString& title, const char* name) {
        auto* b = named<QPushButton>(title, name);
        ASSERT_NE(b, nullptr) << name;
        b->click();
        dispatchPending();
    }
    // The form's Contacts tab, and a new contact row typed and saved with Enter.
    void addContactRow(const QString& title, const std::vector<QString>& texts) {
        // Tab 1 is the Contacts tab, as ANewDealerTakesContactsOnlyUnderItsOwnCode checks by its
        // text.
        showTab(title, 1);
        press(title, "?Insert:BRW2");
        typeRow(texts);
    }
    // A new dealer given a code and a contact, then another code; its Contacts tab shown.
    void newDealerRecoded(const char* first, const char* then) {
        click(listTitle, "&Insert");
        type(form, "&Code:", first);
        addContactRow(form, {"Luis Mora"});
        // The code is changed on tab 0 after a contact was already stored under the first code, so
        // the cases can check where that contact ends up.
        showTab(form, 0);
        type(form, "&Code:", then);
        showTab(form, 1);
    }
};

TEST_F(Dealers, TheListSwapsItsColumnsEachTimeTheTabTurns) {
    addDealer("A2", "Zapata Autos");
    addDealer("A1", "Motores del Norte");
    openList();
    BrowseBox* b = list(listTitle);
    EXPECT_EQ(b->heading(0), "Code");
    EXPECT_EQ(b->heading(1), "Name");
    // Tab 0 lists by code: A1 comes before A2 although A2 was inserted first.
    EXPECT_EQ(column(b), (std::vector<QString>{"A1", "A2"}));
    EXPECT_FALSE(button(listTitle, "&Select")->isVisible()) << "opened from the menu";
    // The dealers list has no View button at all, not just a hidden one.
    EXPECT_EQ(button(listTitle, "&View"), nullptr);

    showTab(listTitle, 1);
    EXPECT_EQ(b->heading(0), "Name");
    EXPECT_EQ(b->heading(1), "Code");
    EXPECT_EQ(column(b), (std::vector<QString>{"Motores del Norte", "Zapata Autos"}));
    // Typing "z" moves the highlight to the name starting with Z, whose code in column 1 is A2.
    typeInto(b, "z");
    EXPECT_EQ(highlighted(b, 1), "A2") << "the step locator follows the name";

    showTab(listTitle, 0);
    EXPECT_EQ(b->heading(0), "Cpde") << "the heading the list has once the tab turned back";
    EXPECT_EQ(column(b), (std::vector<QString>{"A1", "A2"}));
    // Two clicks on the same header reach descending order, marked [-], so the codes read A2 then
    // A1.
    clickHeader(b, 0);
    clickHeader(b, 0);
    EXPECT_EQ(b->heading(0), "Cpde[-]");
    EXPECT_EQ(column(b), (std::vector<QString>{"A2", "A1"}));
}

TEST_F(Dealers, ANewDealerTakesContactsOnlyUnderItsOwnCode) {
    // A contact stored with a blank code; the new form's blank code must show none of them.
    addContact("", "Nobody's contact");
    openList();
    click(listTitle, "&Insert");
    ASSERT_NE(window(form), nullptr);
    EXPECT_EQ(window(form)->findChild<QTabWidget*>()->tabText(1), "Contacts");
    showTab(form, 1);
    EXPECT_EQ(contactList(form)->rowCount(), 0) << "a blank code links no contact";
    press(form, "?Insert:BRW2");
    // The refusal is one message box that names the code, and no row editing starts.
    ASSERT_EQ(boxes.shown.size(), 1u) << "refused with a message";
    EXPECT_NE(boxes.shown[0].text.find("code"), std::string::npos) << boxes.shown[0].text;
    EXPECT_FALSE(contactList(form)->editing());

    showTab(form, 0);
    type(form, "&Code:", "N1");
    type(form, "&Name:", "Nuevo Auto");
    addContactRow(form, {"Luis Mora", "Sales", "555-0101"});
    EXPECT_EQ(column(contactList(form)), (std::vector<QString>{"Luis Mora"}));
    // Read before OK is pressed, so the row was stored as soon as it was accepted; the blank-code
    // contact sorts first.
    EXPECT_EQ(contacts(), (std::vector<std::string>{"|Nobody's contact", "N1|Luis Mora"}))
        << "written as soon as the row is accepted";
    addContactRow(form, {"Eva Paz", "Manager", "555-0102"});
    click(form, "&OK");
    EXPECT_EQ(window(form), nullptr);
    EXPECT_EQ(dealers(), (std::vector<std::string>{"N1|Nuevo Auto"}));
    // The two contacts under N1 plus the blank-code one.
    EXPECT_EQ(contacts().size(), 3u);
    data->CONAG.CLAVE = "N1";
    // The fetched record holds the second and third typed cells as position and phone.
    ASSERT_EQ(data->Access.CONTACAGENCIA.Fetch(data->CONAG.KEYCLAVE), Level::Benign);
    EXPECT_EQ(data->CONAG.PUESTO.text(), "Sales");
    EXPECT_EQ(data->CONAG.TELEFONO.text(), "555-0101");
}

TEST_F(Dealers, ContactsFollowTheCodeUntilTheDealerIsSaved) {
    openList();
    // Luis Mora is stored under N1, and then the code turns to N2 before OK.
    newDealerRecoded("N1", "N2");
    EXPECT_EQ(column(contactList(form)), (std::vector<QString>{"Luis Mora"}));
    click(form, "&OK");
    EXPECT_EQ(contacts(), (std::vector<std::string>{"N2|Luis Mora"})) << "none left under the first code";
}

TEST_F(Dealers, CancellingANewDealerRemovesTheContactsAddedUnderIt) {
    addDealer("A1", "Motores del Norte");
    addContact("A1", "Old friend");
    // Already under N1 before the form opens: the new dealer shows it, and cancelling must keep it
    // while removing the one added here.
    addContact("N1", "Left over from before");
    openList();
    click(listTitle, "&Insert");
    type(form, "&Code:", "N1");
    showTab(form, 1);
    EXPECT_EQ(column(contactList(form)), (std::vector<QString>{"Left over from before"}));
    addContactRow(form, {"Luis Mora"});
    // A second row is left half typed in the editor when Cancel is clicked.
    press(form, "?Insert:BRW2");
    editor()->setText("Being typed");
    click(form, "&Cancel");
    EXPECT_EQ(window(form), nullptr);
    EXPECT_TRUE(boxes.shown.empty()) << "the dealer form closes silently";
    EXPECT_EQ(contacts(), (std::vector<std::string>{"A1|Old friend", "N1|Left over from before"}));
    EXPECT_EQ(dealers(), (std::vector<std::string>{"A1|Motores del Norte"}));
}

TEST_F(Dealers, AnotherDealersCodeNeverTakesTheNewDealersContacts) {
    addDealer("A1", "Motores del Norte");
    addContact("A1", "Old friend");
    openList();
    // The new code a1 differs from the existing dealer A1 only in case.
    newDealerRecoded("N1", "a1");
    // The form shows none of A1's contacts under a1 and refuses a new row, naming a1 in the
    // message.
    EXPECT_EQ(contactList(form)->rowCount(), 0) << "not the other dealer's contacts";
    press(form, "?Insert:BRW2");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text.find("a1"), std::string::npos) << boxes.shown[0].text;
    // OK fails on the duplicate code key, AGE:KeyClave; the form stays open and Luis Mora is still
    // under N1 at this point.
    click(form, "&OK");
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_NE(boxes.shown[1].text.find("AGE:KeyClave"), std::string::npos) << boxes.shown[1].text;
    EXPECT_EQ(contacts(), (std::vector<std::string>{"A1|Old friend", "N1|Luis Mora"}));

    // With the free code N3 the save goes through and the contact follows it to N3.
    showTab(form, 0);
    type(form, "&Code:", "N3");
    click(form, "&OK");
    EXPECT_EQ(window(form), nullptr);
    EXPECT_EQ(contacts(), (std::vector<std::string>{"A1|Old friend", "N3|Luis Mora"}));
}

TEST_F(Dealers, ContactsOfAStoredDealerAreEditedInPlace) {
    addDealer("A1", "Motores del Norte");
    addContact("A1", "Ana");
    addContact("A1", "Beto");
    addContact("A2", "Other dealer's");
    openList();
    click(listTitle, "&Change");
    const QString change = "Change record";
    ASSERT_NE(window(change), nullptr);
    // On a stored dealer the code entry is disabled.
    EXPECT_FALSE(entry(change, "&Code:")->isEnabled());
    showTab(change, 1);
    BrowseBox* b = contactList(change);
    ASSERT_EQ(column(b), (std::vector<QString>{"Ana", "Beto"}));

    // Ctrl+Return on the focused contact table starts editing the current row.
    focus(b->table());
    key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(b->editing());
    typeRow({"Ana Luisa", "Sales"}, Qt::Key_Escape);
    EXPECT_EQ(column(b), (std::vector<QString>{"Ana", "Beto"})) << "Esc drops the row's changes";

    focus(b->table());
    key(Qt::Key_Return, Qt::ControlModifier);
    // The scripted Yes is set before the Tab that raises the save question.
    boxes.answers = {ButtonYes};
    typeRow({"Ana Luisa", "Sales", "555"}, Qt::Key_Tab);
    ASSERT_EQ(titles(), (std::vector<std::string>{"Guardar Registro"})) << "Tab out of a changed row asks";
    EXPECT_EQ(contacts(), (std::vector<std::string>{"A1|Ana Luisa", "A1|Beto", "A2|Other dealer's"}));

    focus(b->table());
    // Down moves from Ana Luisa to Beto; Delete removes it with no new message box, so the count
    // stays at the one save question.
    key(Qt::Key_Down);
    key(Qt::Key_Delete);
    EXPECT_EQ(boxes.shown.size(), 1u) << "a contact goes without a question";
    EXPECT_EQ(contacts(), (std::vector<std::string>{"A1|Ana Luisa", "A2|Other dealer's"}));
    click(change, "&Cancel");
    EXPECT_EQ(window(change), nullptr);
    EXPECT_EQ(contacts().size(), 2u) << "the rows were written as accepted";
}

TEST_F(Dealers, DeletingADealerDeletesItsContactsOnly) {
    addDealer("A1", "Motores del Norte");
    addDealer("A2", "Zapata Autos");
    addDealer("", "Sin clave");
    addContact("A1", "Ana");
    addContact("A2", "Beto");
    addContact("", "Nobody's contact");
    // A vehicle whose dealer is A1, to check that deleting A1 leaves it as it is.
    data->UNI.clear();
    data->UNI.CLAVE = "V1";
    data->UNI.AGENCIA = "A1";
    ASSERT_EQ(data->Access.UNIDADES.Insert(), Level::Benign);
    openList();
    boxes.answers = {ButtonYes};
    // The row deleted here is A1, as the remaining dealers show; its contact Ana goes with it.
    click(listTitle, "&Delete");
    ASSERT_EQ(titles(), (std::vector<std::string>{"Confirmar Borrado"}));
    EXPECT_EQ(dealers(), (std::vector<std::string>{"|Sin clave", "A2|Zapata Autos"}));
    EXPECT_EQ(contacts(), (std::vector<std::string>{"|Nobody's contact", "A2|Beto"}));
    data->UNI.CLAVE = "V1";
    ASSERT_EQ(data->Access.UNIDADES.Fetch(data->UNI.KEYCLAVE), Level::Benign);
    EXPECT_EQ(data->UNI.AGENCIA.text(), "A1") << "the vehicle keeps the dealer's code";

    showTab(listTitle, 1); // the dealer without a code is listed by name
    clickRow(list(listTitle), 0);
    ASSERT_EQ(highlighted(list(listTitle)), "Sin clave");
    boxes.answers = {ButtonYes};
    click(listTitle, "&Delete");
    EXPECT_EQ(dealers(), (std::vector<std::string>{"A2|Zapata Autos"}));
    EXPECT_EQ(contacts(), (std::vector<std::string>{"|Nobody's contact", "A2|Beto"}))
        << "a blank code links no contact";
}

TEST_F(Dealers, AFormLooksTheDealerUpInTheListAndCopiesItsCode) {
    addDealer("A1", "Motores del Norte");
    addDealer("B2", "Bravo Autos");
    addDealer("C3", "Centro Automotriz");
    openList(); // the menu's copy stays open meanwhile
    // The caller form is set up from the vehicles relation, the vehicle's dealer field and the
    // dealer code key; typing into its Code entry opens a second dealers list to choose from.
    openCaller([]() -> RelationManager& { return session().Relate.UNIDADES; },
               []() -> Field& { return session().UNI.AGENCIA; },
               []() -> const Key& { return session().AGE.KEYCLAVE; }, AgenciasAutom);
    type(callerTitle, "&Code:", "B");
    ASSERT_EQ(windowsTitled(listTitle), 2) << "a selection list beside the registered one";
    BrowseBox* choices = list(listTitle);
    EXPECT_EQ(highlighted(choices), "B2") << "at the code or the next";
    EXPECT_EQ(window(listTitle)->findChild<QTabWidget*>()->currentIndex(), 0) << "on By code";
    EXPECT_TRUE(button(listTitle, "&Select")->isVisible());
    // Down moves from B2 to C3, and Select copies C3 into the caller's Code entry and closes only
    // the selection list.
    key(Qt::Key_Down);
    click(listTitle, "&Select");
    EXPECT_EQ(windowsTitled(listTitle), 1);
    EXPECT_EQ(shown(callerTitle, "&Code:"), "C3");

    // Z is past every stored code; the list still opens, and closing it keeps the typed Z.
    type(callerTitle, "&Code:", "Z");
    ASSERT_EQ(windowsTitled(listTitle), 2);
    click(listTitle, "&Close");
    EXPECT_EQ(shown(callerTitle, "&Code:"), "Z") << "a cancelled list leaves the code as it was";
    EXPECT_EQ(windowsTitled(listTitle), 1);
}

} // namespace
} // namespace karvento
