/*
 * Drives the insurers catalogue through its list window opened from the menu. The tests cover
 * single-instance opening, the insert, change and delete forms, the Select button outside select
 * mode, the blocked editing keys, the save question on cancel and the incremental locator.
 * insurers() reads the stored records back in key order as code|name strings, so each check
 * compares what the forms wrote rather than what the list displays. openList records a fatal
 * failure when the list window is missing.
 */
#include "catalogue_fixture.h"

namespace karvento {
namespace {

class Insurers : public CatalogueTest {
protected:
    const QString listTitle = "Insurance companies";
    std::vector<std::string> insurers() {
        // stored walks the table along KEYCLAVE and joins code and name with a bar; a blank code
        // gives a string that starts with the bar.
        return stored(data->Access.ASEGURADORAS, data->ASE.KEYCLAVE, data->ASE.CLAVE, data->ASE.NOMBRE);
    }
    void openList() {
        pick(InsurersItem);
        ASSERT_NE(list(listTitle), nullptr);
    }
};

TEST_F(Insurers, ListFromTheMenuOnceWithItsColumnsAndButtons) {
    addInsurer("Q1", "Qualitas");
    openList();
    // A second pick while the list is open must not start another window.
    pick(InsurersItem);
    EXPECT_EQ(windowsTitled(listTitle), 1) << "one running instance";
    BrowseBox* b = list(listTitle);
    EXPECT_EQ(b->heading(0), "Code");
    EXPECT_EQ(b->heading(1), "Name");
    EXPECT_EQ(column(b, 1), std::vector<QString>{"Qualitas"});
    for (const char* text : {"&Insert", "&Change", "&Delete", "&Select", "&Close"})
        EXPECT_TRUE(button(listTitle, text) && button(listTitle, text)->isVisible()) << text;
    EXPECT_EQ(window(listTitle)->findChild<QTabWidget*>()->tabText(0), "By code");

    click(listTitle, "&Select");
    EXPECT_EQ(window(listTitle), nullptr) << "Select outside select mode closes the list";
    EXPECT_EQ(s.liveThreads(), 0u);
}

TEST_F(Insurers, InsertChangeAndTwoWithTheSameCode) {
    openList();
    // Both inserts use the code Q1 to show that the code key accepts a repeat; the third insert
    // types no code at all.
    for (const char* name : {"Qualitas", "Quetzal"}) {
        click(listTitle, "&Insert");
        ASSERT_NE(window("New record"), nullptr);
        type("New record", "&Code:", "Q1");
        type("New record", "&Name:", name);
        type("New record", "Ci&ty:", "Monterrey");
        click("New record", "&OK");
        EXPECT_EQ(window("New record"), nullptr);
    }
    click(listTitle, "&Insert");
    type("New record", "&Name:", "Sin clave");
    click("New record", "&OK");
    EXPECT_TRUE(boxes.shown.empty()) << "the code key allows duplicates and blanks";
    // Key order puts the blank code first, then the two Q1 records with Qualitas before Quetzal.
    EXPECT_EQ(insurers(), (std::vector<std::string>{"|Sin clave", "Q1|Qualitas", "Q1|Quetzal"}));
    EXPECT_EQ(column(list(listTitle), 1), (std::vector<QString>{"Sin clave", "Qualitas", "Quetzal"}));

    // Row 2 is Quetzal, the second of the two Q1 records.
    clickRow(list(listTitle), 2);
    click(listTitle, "&Change");
    ASSERT_NE(window("Change record"), nullptr);
    EXPECT_FALSE(entry("Change record", "&Code:")->isEnabled()) << "code entry disabled on change";
    EXPECT_EQ(shown("Change record", "&Name:"), "Quetzal");
    type("Change record", "&Agent:", "Ruiz");
    click("Change record", "&OK");
    // Both records carry Q1, so the check reads past the fetched record with Next to reach the
    // changed one, Quetzal.
    data->ASE.CLAVE = "Q1";
    ASSERT_EQ(data->Access.ASEGURADORAS.Fetch(data->ASE.KEYCLAVE), Level::Benign);
    data->Access.ASEGURADORAS.Next();
    EXPECT_EQ(data->ASE.AGENTE.text(), "Ruiz");
}

TEST_F(Insurers, DeleteOpensItsFormAndOkDeletesTheStoredRecordWithoutAsking) {
    addInsurer("A1", "Atlas");
    addInsurer("G1", "GNP");
    openList();
    clickRow(list(listTitle), 1);
    click(listTitle, "&Delete");
    ASSERT_NE(window("Delete record"), nullptr);
    EXPECT_EQ(shown("Delete record", "&Name:"), "GNP");
    // Unlike the change form, the delete form leaves its entries enabled, yet the text typed there
    // is never saved.
    EXPECT_TRUE(entry("Delete record", "&Name:")->isEnabled());
    type("Delete record", "&Name:", "Changed");
    click("Delete record", "&Cancel");
    EXPECT_EQ(window("Delete record"), nullptr);
    EXPECT_EQ(insurers(), (std::vector<std::string>{"A1|Atlas", "G1|GNP"})) << "Cancel deletes nothing";

    click(listTitle, "&Delete");
    type("Delete record", "&Name:", "Changed");
    click("Delete record", "&OK");
    EXPECT_EQ(window("Delete record"), nullptr);
    EXPECT_EQ(insurers(), std::vector<std::string>{"A1|Atlas"});
    EXPECT_TRUE(boxes.shown.empty()) << "no question, no message";
    EXPECT_EQ(column(list(listTitle)), std::vector<QString>{"A1"});
}

TEST_F(Insurers, SelectFromTheMenuClosesAnEmptyListToo) {
    openList();
    // Even with no records at all, the Select button is enabled and closes the list.
    ASSERT_TRUE(button(listTitle, "&Select")->isEnabled());
    click(listTitle, "&Select");
    EXPECT_EQ(window(listTitle), nullptr);
}

TEST_F(Insurers, NoEditKeysOnTheList) {
    addInsurer("A1", "Atlas");
    openList();
    focus(list(listTitle)->table());
    // Insert and Delete, then Ctrl+Return, go to the focused table; none may open any of the three
    // record forms or a message box.
    for (int k : {int(Qt::Key_Insert), int(Qt::Key_Delete)})
        key(k);
    key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(windowsTitled("New record") + windowsTitled("Change record") + windowsTitled("Delete record"),
              0);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(insurers().size(), 1u);
}

TEST_F(Insurers, CancelAfterTypingAsksToSave) {
    openList();
    click(listTitle, "&Insert");
    type("New record", "&Name:", "Mapfre");
    // The queued No answers the save question, so the form closes and nothing is inserted.
    boxes.answers = {ButtonNo};
    click("New record", "&Cancel");
    EXPECT_EQ(boxes.titles(), std::vector<std::string>{"Guardar Registro"});
    EXPECT_EQ(window("New record"), nullptr);
    EXPECT_TRUE(insurers().empty());
}

TEST_F(Insurers, IncrementalLocatorAndHeaderSort) {
    for (const char* code : {"AB", "BA", "BC", "CA"})
        addInsurer(code, code);
    openList();
    BrowseBox* b = list(listTitle);
    // The locator ignores case: b reaches BA, the first code from B on, and bc then reaches BC.
    typeInto(b, "b");
    EXPECT_EQ(highlighted(b), "BA");
    typeInto(b, "c");
    EXPECT_EQ(highlighted(b), "BC");
    // Backspace drops the c, so the typed z makes the text bz, and CA is the first code after it.
    key(Qt::Key_Backspace);
    typeInto(b, "z");
    EXPECT_EQ(highlighted(b), "CA") << "past the last code: the last one";

    // Column 1 is Name; the first click sorts it ascending and appends [+] to its heading.
    clickHeader(b, 1);
    EXPECT_EQ(b->heading(1), "Name[+]");
}

} // namespace
} // namespace karvento
