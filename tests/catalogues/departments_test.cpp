/*
 * Checks the departments catalogue through its list window and record forms, reading results back
 * through departments in code order. The fixture opens the list from the menu. The cases cover the
 * list's buttons and tabs, inserting with a duplicate code, changing, deleting after a question,
 * cancelling, and the header sort and step locator on each tab.
 */
#include "catalogue_fixture.h"

namespace karvento {
namespace {

class Departments : public CatalogueTest {
protected:
    const QString listTitle = "Departments";
    std::vector<std::string> departments() {
        return stored(data->Access.DEPARTAMENTOS, data->DEP.KEYCLAVE, data->DEP.CLAVE, data->DEP.DESCRIPCION);
    }
    void openList() {
        pick(DepartmentsItem);
        ASSERT_NE(list(listTitle), nullptr);
    }
};

TEST_F(Departments, ListWithoutViewOrSelectAndItsTabs) {
    addDepartment("D1", "Ventas");
    openList();
    // Picking the item again while the list is open still leaves one window with that title.
    pick(DepartmentsItem);
    EXPECT_EQ(windowsTitled(listTitle), 1);
    BrowseBox* b = list(listTitle);
    EXPECT_EQ(b->heading(1), "Description");
    EXPECT_EQ(button(listTitle, "&View"), nullptr);
    EXPECT_FALSE(button(listTitle, "&Select")->isVisible()) << "Select hidden unless selecting";
    auto* tabs = window(listTitle)->findChild<QTabWidget*>();
    EXPECT_EQ(tabs->tabText(0), "By code");
    EXPECT_EQ(tabs->tabText(1), "Por description");
    click(listTitle, "&Close");
    EXPECT_EQ(window(listTitle), nullptr);
}

TEST_F(Departments, InsertChangeDeleteAndTheDuplicateCode) {
    addDepartment("D1", "Ventas");
    openList();
    click(listTitle, "&Insert");
    ASSERT_NE(window("New record"), nullptr);
    type("New record", "&Code:", "D1");
    type("New record", "&Description:", "Compras");
    click("New record", "&OK");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text.find("DEP:KeyClave"), std::string::npos) << boxes.shown[0].text;
    ASSERT_NE(window("New record"), nullptr) << "the form stays open";
    // After the refused save, focus returns to the form's first entry.
    EXPECT_EQ(QApplication::focusWidget(), entry("New record", "&Code:")) << "on its first field";
    type("New record", "&Code:", "D2");
    click("New record", "&OK");
    EXPECT_EQ(window("New record"), nullptr);
    EXPECT_EQ(departments(), (std::vector<std::string>{"D1|Ventas", "D2|Compras"}));
    EXPECT_EQ(highlighted(list(listTitle)), "D2") << "the list stands on the new record";

    click(listTitle, "&Change");
    ASSERT_NE(window("Change record"), nullptr);
    EXPECT_FALSE(entry("Change record", "&Code:")->isEnabled());
    type("Change record", "&Description:", "Compras nacionales");
    click("Change record", "&OK");
    EXPECT_EQ(departments(), (std::vector<std::string>{"D1|Ventas", "D2|Compras nacionales"}));

    // Delete asks (message 11) and never opens the form.
    boxes.answers = {ButtonNo};
    click(listTitle, "&Delete");
    EXPECT_EQ(window("Delete record"), nullptr);
    EXPECT_EQ(departments().size(), 2u);
    boxes.answers = {ButtonYes};
    click(listTitle, "&Delete");
    // Three boxes in all: the duplicate-key message and the two delete questions.
    EXPECT_EQ(boxes.shown.size(), 3u);
    EXPECT_EQ(departments(), std::vector<std::string>{"D1|Ventas"});
}

TEST_F(Departments, CancelAfterTypingClosesSilently) {
    openList();
    click(listTitle, "&Insert");
    type("New record", "&Code:", "D9");
    click("New record", "&Cancel");
    EXPECT_EQ(window("New record"), nullptr);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(departments().empty());
}

TEST_F(Departments, HeaderSortMarksAndStepLocatorByTab) {
    // Two names start in lower case, so the header sort shows whether case is ignored.
    for (const auto& [code, name] : {std::pair{"D1", "ventas"}, {"D2", "Almacen"}, {"D3", "compras"}})
        addDepartment(code, name);
    openList();
    BrowseBox* b = list(listTitle);
    clickHeader(b, 1);
    EXPECT_EQ(b->heading(1), "Description[+]");
    EXPECT_EQ(column(b, 1), (std::vector<QString>{"Almacen", "compras", "ventas"})) << "case ignored";
    showTab(listTitle, 1);
    EXPECT_EQ(b->heading(1), "Description") << "the tab's order takes over";
    typeInto(b, "v");
    EXPECT_EQ(highlighted(b, 1), "ventas") << "step locator on the description";
    showTab(listTitle, 0);
    // End goes to D3, the last code; typing d then moves back to D1.
    key(Qt::Key_End);
    EXPECT_EQ(highlighted(b), "D3");
    typeInto(b, "d");
    EXPECT_EQ(highlighted(b), "D1") << "step locator on the code";
}

} // namespace
} // namespace karvento
