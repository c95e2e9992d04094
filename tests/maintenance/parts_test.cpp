/*
 * Tests the parts list and the part-categories list through their windows, running each case once
 * per row of the catalogues table so that both lists face the same checks. The fixture adds
 * records directly through the session's files. The tests then drive the menu, lists, forms and
 * message boxes and compare what is shown and stored. Line-form cases open a repair and a new part
 * line through openLineForm, and later checks depend on the windows that call leaves open. The
 * last case checks that deleting catalogue records leaves existing repair lines with the codes
 * they name.
 */
#include "catalogues/form_window_fixture.h"
#include "maintenance/part_categories.h"
#include "maintenance/parts.h"
#include "maintenance/repairs.h"

namespace karvento {
namespace {

// Menu items that pick opens: the parts list, the categories list and the repairs list.
constexpr int PartsItem = -7, CategoriesItem = -10, RepairsItem = -19;

// The parts catalogue and the part categories are built alike; each case names what differs.
struct Catalogue {
    // Used only as the SCOPED_TRACE label, so a failure shows which catalogue it came from.
    const char* procedure;
    int item;
    QString title;     // the list's
    QString lineEntry; // the part-line form's entry that looks its codes up
    QString shown;     // what that form shows beside the code
    // These accessors return the session's file, fields and key, which lets one test body read and
    // write either table.
    FileManager& (*access)(Session&);
    Field& (*code)(Session&);
    Field& (*name)(Session&);
    const Key& (*key)(Session&);
    bool selectWhileBrowsing; // the Select button shows outside select mode (and closes the list)
};

// Order matters: later tests take catalogues[0] as the parts and catalogues[1] as the categories.
const Catalogue catalogues[] = {
    {"Refacciones", PartsItem, "Parts", "PIE:PIEZA", "REF:DESCRIPCION",
     [](Session& t) -> FileManager& { return t.Access.REFACCIONES; },
     [](Session& t) -> Field& { return t.REF.CLAVE; }, [](Session& t) -> Field& { return t.REF.DESCRIPCION; },
     [](Session& t) -> const Key& { return t.REF.KEYCLAVE; }, true},
    {"ElijaCategoria", CategoriesItem, "Categories of repairs", "PIE:CATEGORIA", "CAT:CONCEPTO",
     [](Session& t) -> FileManager& { return t.Access.CATEGORIAREFACCION; },
     [](Session& t) -> Field& { return t.CAT.CLAVE; }, [](Session& t) -> Field& { return t.CAT.CONCEPTO; },
     [](Session& t) -> const Key& { return t.CAT.KEYCLAVE; }, false},
};

class PartCatalogues : public FormWindowTest {
protected:
    const QString newRecord = "New record";
    const QString changeRecord = "Change record";

    // The repairs and part-line files are opened too, because the line-form and deletion tests
    // write and read them.
    void SetUp() override {
        FormWindowTest::SetUp();
        openData({&data->Access.REFACCIONES, &data->Access.CATEGORIAREFACCION, &data->Access.REPARACIONES,
                  &data->Access.PIEZAS});
    }
    // The buffer is cleared first so that no field left over from an earlier record is inserted.
    // An ASSERT here ends only this helper, not the calling test.
    void add(const Catalogue& c, const char* code, const char* name) {
        c.access(*data).buffer().clear();
        c.code(*data) = code;
        c.name(*data) = name;
        ASSERT_EQ(c.access(*data).Insert(), Level::Benign);
    }
    // The tests compare this with "code|name" strings in key order, such as "K1|Amortiguador".
    std::vector<std::string> records(const Catalogue& c) {
        return stored(c.access(*data), c.key(*data), c.code(*data), c.name(*data));
    }
    // A repair with one line naming a part and a category; answers its number.
    std::int64_t addRepairLine(const char* part, const char* category) {
        // The repair is primed and inserted first so that its FOLIO exists to copy into the line.
        // EXPECT is used here because ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(data->Access.REPARACIONES.PrimeRecord(), Level::Benign);
        EXPECT_EQ(data->Access.REPARACIONES.Insert(), Level::Benign);
        data->PIE.clear();
        data->PIE.FOLIO = data->REP.FOLIO;
        data->PIE.PIEZA = part;
        data->PIE.CATEGORIA = category;
        EXPECT_EQ(data->Access.PIEZAS.Insert(), Level::Benign);
        return data->REP.FOLIO.toInt();
    }
    // The repair list, its first repair on its form, and a new part line on it.
    void openLineForm() {
        // With a repair in the list it opens through Change, otherwise through Insert, so the
        // repair form's title differs; repairForm() tells which.
        pick(RepairsItem);
        ASSERT_NE(window("Repairs"), nullptr);
        if (list("Repairs")->rowCount() > 0)
            click("Repairs", "&Change");
        else
            click("Repairs", "&Insert");
        auto* insert = named<QPushButton>(repairForm(), "?Insert:BRW2");
        ASSERT_NE(insert, nullptr);
        insert->click();
        // Queued events are processed so the line form is open before it is looked for.
        dispatchPending();
        ASSERT_NE(named<QWidget>(newRecord, "PIE:PIEZA"), nullptr);
    }
    // A "Change record" window exists only when the repair was opened through Change.
    QString repairForm() const { return window(changeRecord) ? changeRecord : newRecord; }
};

TEST_F(PartCatalogues, EachListHasItsFormAndItsOrders) {
    for (const Catalogue& c : catalogues) {
        SCOPED_TRACE(c.procedure);
        // Added out of key order, so the K1, K2 column shows that the list sorts by code.
        add(c, "K2", "Bujias");
        add(c, "K1", "Amortiguador");
        pick(c.item);
        BrowseBox* b = list(c.title);
        ASSERT_NE(b, nullptr);
        // Picking the item again while the list is open must not open a second list.
        pick(c.item);
        EXPECT_EQ(windowsTitled(c.title), 1) << "one running instance";
        EXPECT_EQ(b->heading(0), "Code");
        EXPECT_EQ(b->heading(1), "Description");
        EXPECT_EQ(column(b), (std::vector<QString>{"K1", "K2"}));
        for (const char* text : {"&Insert", "&Change", "&Delete", "&Close"})
            EXPECT_TRUE(button(c.title, text) && button(c.title, text)->isVisible()) << text;
        EXPECT_EQ(button(c.title, "&Select")->isVisible(), c.selectWhileBrowsing);
        EXPECT_EQ(button(c.title, "&View"), nullptr);

        click(c.title, "&Insert");
        ASSERT_NE(window(newRecord), nullptr);
        EXPECT_EQ(window(newRecord)->findChild<QTabWidget*>()->tabText(0), "General");
        // "k1" clashes with the stored "K1", so the duplicate-key error proves that codes are
        // compared without case.
        type(newRecord, "&Code:", "k1");
        type(newRecord, "&Description:", "Duplicada");
        click(newRecord, "&OK");
        ASSERT_EQ(titles(), std::vector<std::string>{"Error Clave Duplicada"}) << "codes ignore case";
        type(newRecord, "&Code:", "K3");
        click(newRecord, "&OK");
        EXPECT_EQ(window(newRecord), nullptr);
        EXPECT_EQ(highlighted(b), "K3");

        click(c.title, "&Change");
        ASSERT_NE(window(changeRecord), nullptr);
        EXPECT_FALSE(entry(changeRecord, "&Code:")->isEnabled()) << "the code can't change";
        type(changeRecord, "&Description:", "Cambiada");
        // boxes.answers queues the reply to the next message box. Cancel on the save prompt keeps
        // the form open, and Yes saves, which is why K3 is then stored as "Cambiada".
        boxes.answers = {ButtonCancel};
        click(changeRecord, "&Cancel");
        EXPECT_EQ(titles().back(), "Guardar Registro");
        ASSERT_NE(window(changeRecord), nullptr) << "Cancel returns to the form";
        boxes.answers = {ButtonYes};
        click(changeRecord, "&Cancel");
        EXPECT_EQ(window(changeRecord), nullptr);
        EXPECT_EQ(records(c), (std::vector<std::string>{"K1|Amortiguador", "K2|Bujias", "K3|Cambiada"}));

        // One of the three records is removed after the delete confirmation, leaving two.
        click(c.title, "&Delete");
        EXPECT_EQ(titles().back(), "Confirmar Borrado");
        EXPECT_EQ(records(c).size(), 2u);
        if (c.selectWhileBrowsing) {
            click(c.title, "&Select");
            EXPECT_EQ(window(c.title), nullptr) << "browsing, Select closes the list";
        } else {
            click(c.title, "&Close");
        }
        // Clearing the recorded boxes lets the next catalogue's titles() checks start empty.
        boxes.shown.clear();
    }
}

TEST_F(PartCatalogues, PartsAreListedByCodeOrByDescription) {
    const Catalogue& parts = catalogues[0];
    add(parts, "A1", "Zapatas");
    add(parts, "B1", "Aceite");
    // Two parts with an empty code appear only under the description order, which lists all four.
    add(parts, "", "Sin codigo");
    add(parts, "", "Otra sin codigo");
    pick(PartsItem);
    BrowseBox* b = list("Parts");
    EXPECT_EQ(column(b), (std::vector<QString>{"A1", "B1"})) << "parts without a code are not under By code";
    showTab("Parts", 1);
    EXPECT_EQ(column(b, 1), (std::vector<QString>{"Aceite", "Otra sin codigo", "Sin codigo", "Zapatas"}));
    // Typing "z" moves the highlight to the first description starting with it.
    typeInto(b, "z");
    EXPECT_EQ(highlighted(b, 1), "Zapatas") << "the step locator on the description";
    showTab("Parts", 0);
    typeInto(b, "b");
    EXPECT_EQ(highlighted(b), "B1") << "and back on the code";
}

TEST_F(PartCatalogues, TheLineFormPicksItsCodesIncludingOneAddedInSelectMode) {
    for (const Catalogue& c : catalogues) {
        SCOPED_TRACE(c.procedure);
        add(c, "K1", "Primero");
        add(c, "K5", "Quinto");
        pick(c.item); // the menu's copy stays open beside the selection list
        openLineForm();

        // Lowercase "k1" still finds K1 and fills in its name.
        typeIn(newRecord, c.lineEntry, "k1");
        EXPECT_EQ(windowsTitled(c.title), 1) << "a code found opens no list";
        EXPECT_EQ(label(newRecord, c.shown), "Primero");

        typeIn(newRecord, c.lineEntry, "K2");
        ASSERT_EQ(windowsTitled(c.title), 2) << "a code of no record opens the list to select";
        // K2 has no record, so the list opens at the next code in key order, K5.
        EXPECT_EQ(highlighted(list(c.title)), "K5") << "at the next code";
        EXPECT_TRUE(button(c.title, "&Select")->isEnabled());
        click(c.title, "&Close");
        // Closing without selecting keeps the typed code and clears the name.
        EXPECT_EQ(named<QLineEdit>(newRecord, c.lineEntry)->text().trimmed(), "K2");
        EXPECT_EQ(label(newRecord, c.shown), "") << "no record, no name";

        // The lookup button reopens the selection list for the same entry.
        press(newRecord, "?" + c.lineEntry + ":Lookup");
        ASSERT_EQ(windowsTitled(c.title), 2);
        click(c.title, "&Insert"); // added from the selection list, then picked
        type(newRecord, "&Code:", "K3");
        type(newRecord, "&Description:", "Tercero");
        click(newRecord, "&OK");
        // The record just inserted becomes the highlighted row, and Select carries its code back
        // into the line form.
        EXPECT_EQ(highlighted(list(c.title)), "K3");
        click(c.title, "&Select");
        EXPECT_EQ(windowsTitled(c.title), 1);
        EXPECT_EQ(named<QLineEdit>(newRecord, c.lineEntry)->text().trimmed(), "K3");
        EXPECT_EQ(label(newRecord, c.shown), "Tercero");
        EXPECT_EQ(records(c), (std::vector<std::string>{"K1|Primero", "K3|Tercero", "K5|Quinto"}));

        // Windows are closed innermost first. No case in this test has cleared boxes.shown, so the
        // emptiness check covers every case run so far.
        click(newRecord, "&Cancel");
        click(repairForm(), "&Cancel");
        click("Repairs", "&Close");
        click(c.title, "&Close");
        EXPECT_TRUE(boxes.shown.empty());
    }
}

TEST_F(PartCatalogues, DeletingAPartOrCategoryLeavesTheLinesThatNameIt) {
    add(catalogues[0], "P1", "Balatas");
    add(catalogues[1], "C1", "Frenos");
    // The line names both records so that deleting each catalogue's only record can be checked
    // against it.
    addRepairLine("P1", "C1");
    for (const Catalogue& c : catalogues) {
        pick(c.item);
        // Each list holds a single record, so Delete removes it.
        click(c.title, "&Delete");
        click(c.title, "&Close");
    }
    EXPECT_TRUE(records(catalogues[0]).empty());
    EXPECT_TRUE(records(catalogues[1]).empty());
    pick(RepairsItem);
    click("Repairs", "&Change");
    // BRW2 is the repair form's browse of its part lines.
    BrowseBox* lines = named<BrowseBox>(changeRecord, "BRW2");
    ASSERT_EQ(lines->rowCount(), 1);
    EXPECT_EQ(lines->cellText(0, 0).trimmed(), "P1") << "the line keeps its code";
    EXPECT_EQ(lines->cellText(0, 1).trimmed(), "") << "and shows no description";
    // The line is read straight from the part-line file to check the category code that the browse
    // does not show.
    data->PIE.clear();
    data->Access.PIEZAS.Set(data->PIE.KEYFOLIO);
    ASSERT_EQ(data->Access.PIEZAS.Next(), Level::Benign);
    EXPECT_EQ(data->PIE.CATEGORIA.text(), "C1");
}

} // namespace
} // namespace karvento
