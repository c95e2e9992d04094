/*
 * Tests the entries of formtest::DriverForm. Insurer lookup cases: a case-insensitive find, a
 * selection list on a miss, copy-back, a failed read, the lookup button and the name refreshing
 * beside the code. Further cases cover the view modes, required entries, and the coverage drop
 * combo's order, completion, adding and heading. Before each test the fixture stores insurers ANA,
 * BETA and GAMA. The pick list and type form are reached through the globals the doubles set while
 * they run.
 */
#include "form_test_support.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTableView>
#include <sqlite3.h>

namespace karvento {
namespace {

using formtest::DriverFormSetup;
using formtest::openPickList;
using formtest::openTypeForm;
using formtest::pickListsOpened;

class FormEntriesTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        addInsurer("ANA", "Ana Seguros");
        addInsurer("BETA", "Beta Seguros");
        addInsurer("GAMA", "Gama Seguros");
    }
    QString insurerName() const { return static_cast<QLabel*>(at(form->insurerName))->text(); }
    QComboBox* coverage() const { return static_cast<QComboBox*>(at(form->coverage)); }
    QStringList coverageRows() const {
        QStringList rows;
        for (int i = 0; i < coverage()->count(); ++i)
            rows << coverage()->itemText(i);
        return rows;
    }
    // Valid only while a pick list is running, that is, while openPickList is non-null.
    void pick() { click(openPickList->widget(openPickList->select)); }
    void closeList() { click(openPickList->widget(openPickList->close)); }
    // Empty when the list has no current item, as when no code lies at or after the typed one.
    QString listRow() const {
        auto* list = static_cast<QListWidget*>(openPickList->widget(openPickList->list));
        return list->currentItem() ? list->currentItem()->text() : QString();
    }
};

TEST_F(FormEntriesTest, ACodeTypedInLowerCaseIsFoundAndKeptAsTyped) {
    openDriver(InsertRecord);
    type(at(form->code), "D1");
    // "ana" finds ANA without opening a list, yet the driver stores the code exactly as it was
    // typed.
    type(at(form->insurer), "ana");
    focus(at(form->name));
    EXPECT_EQ(openPickList, nullptr);
    EXPECT_EQ(insurerName(), "Ana Seguros");
    click(at(form->ok));
    EXPECT_EQ(pickListsOpened, 0);
    ASSERT_TRUE(ended);
    ASSERT_TRUE(readDriver("D1"));
    EXPECT_EQ(other->CHO.ASEGURADORA.text(), "ana");
}

TEST_F(FormEntriesTest, ACodeNotFoundOpensTheSelectionListAtTheNextCode) {
    DriverFormSetup setup;
    setup.insurer = [](Lookup& lookup) {
        Session& t = session();
        lookup.copyBack = {{&t.ASE.DIRECCION, &t.CHO.DIRECCION}};
    };
    // Gives BETA an address beforehand, so the copy-back has something to carry into
    // CHO.DIRECCION.
    other->ASE.CLAVE = "BETA";
    ASSERT_EQ(other->Access.ASEGURADORAS.Fetch(other->ASE.KEYCLAVE), Level::Benign);
    other->ASE.DIRECCION = "Reforma 1";
    ASSERT_EQ(other->Access.ASEGURADORAS.Update(), Level::Benign);
    openDriver(InsertRecord, setup);
    type(at(form->code), "D1");
    // "B" is no code, so the list opens at the next code in key order: BETA.
    type(at(form->insurer), "B");
    focus(at(form->name));
    ASSERT_NE(openPickList, nullptr);
    EXPECT_EQ(listRow(), "BETA");
    pick();
    EXPECT_EQ(openPickList, nullptr);
    EXPECT_EQ(text(form->insurer), "BETA");
    EXPECT_EQ(insurerName(), "Beta Seguros");
    EXPECT_EQ(QApplication::focusWidget(), at(form->name));
    click(at(form->ok));
    ASSERT_TRUE(ended);
    ASSERT_TRUE(readDriver("D1"));
    EXPECT_EQ(other->CHO.ASEGURADORA.text(), "BETA");
    EXPECT_EQ(other->CHO.DIRECCION.text(), "Reforma 1") << "a field the form names is copied back too";
}

// A lookup whose read fails (another station holds the file) is no missing code: no list opens.
TEST_F(FormEntriesTest, ALookupWhoseReadFailsOpensNoSelectionList) {
    openDriver(InsertRecord);
    type(at(form->code), "D1");
    type(at(form->insurer), "B");
    // A separate SQLite connection on the same file holds BEGIN EXCLUSIVE while the focus leaves
    // the entry, so the form's lookup read fails.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(other->Access.ASEGURADORAS.file().path().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    focus(at(form->name));
    // The lock is released right after, so the later checks and the teardown are not blocked.
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(openPickList, nullptr);
    EXPECT_EQ(pickListsOpened, 0);
    ASSERT_EQ(titles().size(), 1u);
    EXPECT_EQ(titles().front(), "Registro NO leido");
    EXPECT_EQ(QApplication::focusWidget(), at(form->insurer));
}

TEST_F(FormEntriesTest, ASelectionListClosedWithoutAPickKeepsTheFocusAndStopsTheSave) {
    openDriver(InsertRecord);
    type(at(form->code), "D1");
    type(at(form->insurer), "ZZ");
    focus(at(form->name));
    ASSERT_NE(openPickList, nullptr);
    // In key order no code comes at or after ZZ, so the list is empty.
    EXPECT_EQ(listRow(), "") << "no code at or after ZZ";
    closeList();
    EXPECT_EQ(QApplication::focusWidget(), at(form->insurer));
    EXPECT_EQ(insurerName(), "") << "a code that names no record shows a blank name";
    click(at(form->ok)); // the pass looks the code up again
    ASSERT_NE(openPickList, nullptr);
    closeList();
    EXPECT_FALSE(ended);
    EXPECT_EQ(QApplication::focusWidget(), at(form->insurer));
    EXPECT_EQ(count(other->Access.CHOFERES), 0);
    type(at(form->insurer), "");
    click(at(form->ok)); // a blank code is not looked up
    EXPECT_TRUE(ended);
    // Two lists in all: one on leaving the entry and one during OK. The blank code opened none.
    EXPECT_EQ(pickListsOpened, 2);
    EXPECT_TRUE(readDriver("D1"));
}

TEST_F(FormEntriesTest, TheLookupButtonPicksAndRefreshes) {
    addDriver("C1", "Carlos", "ANA");
    openDriver(ChangeRecord, {}, "C1");
    EXPECT_EQ(insurerName(), "Ana Seguros");
    click(at(form->lookupButton));
    ASSERT_NE(openPickList, nullptr);
    EXPECT_EQ(listRow(), "ANA");
    // The list holds ANA, BETA and GAMA from ANA on, so row 2 picks GAMA.
    static_cast<QListWidget*>(openPickList->widget(openPickList->list))->setCurrentRow(2);
    pick();
    EXPECT_EQ(text(form->insurer), "GAMA");
    EXPECT_EQ(insurerName(), "Gama Seguros");
    click(at(form->ok));
    ASSERT_TRUE(readDriver("C1"));
    EXPECT_EQ(other->CHO.ASEGURADORA.text(), "GAMA");
}

TEST_F(FormEntriesTest, NamesBesideCodesFollowTheirRecords) {
    addDriver("C1", "Carlos", "ANA");
    openDriver(ChangeRecord, {}, "C1");
    EXPECT_EQ(insurerName(), "Ana Seguros");
    other->ASE.CLAVE = "ANA";
    ASSERT_EQ(other->Access.ASEGURADORAS.Fetch(other->ASE.KEYCLAVE), Level::Benign);
    other->ASE.NOMBRE = "Ana Renombrada";
    ASSERT_EQ(other->Access.ASEGURADORAS.Update(), Level::Benign);
    // The record is renamed through other, and GainFocus makes the form re-read the name; after
    // the deletion the name reads blank.
    form->post(EventKind::GainFocus);
    pump();
    EXPECT_EQ(insurerName(), "Ana Renombrada");
    ASSERT_EQ(other->Access.ASEGURADORAS.DeleteRecord(), Level::Benign);
    form->post(EventKind::GainFocus);
    pump();
    EXPECT_EQ(insurerName(), "");
    click(at(form->cancel));
}

TEST_F(FormEntriesTest, ViewModeWritesNothingAndCallsNoSelectionList) {
    addDriver("C1", "Carlos", "XX");
    for (ViewMode mode : {ViewMode::Editable, ViewMode::ReadOnly}) {
        DriverFormSetup setup;
        setup.form.view = mode;
        // Silently would add a typed type, so a TIPSIN count of 0 at the end shows that view mode
        // added none.
        setup.add = DropAdd::Silently;
        openDriver(ViewRecord, setup, "C1");
        ASSERT_NE(form, nullptr);
        auto* name = static_cast<QLineEdit*>(at(form->name));
        EXPECT_EQ(name->isReadOnly(), mode == ViewMode::ReadOnly);
        EXPECT_EQ(at(form->lookupButton)->isEnabled(), mode == ViewMode::Editable);
        EXPECT_EQ(at(form->coverage)->isEnabled(), mode == ViewMode::Editable);
        if (mode == ViewMode::Editable) {
            type(at(form->name), "Cambiado");
            type(at(form->insurer), "YY");
            focus(at(form->name));
            // In view mode a missing code keeps the focus but opens no list; pickListsOpened stays
            // 0.
            EXPECT_EQ(QApplication::focusWidget(), at(form->insurer)) << "not found: the focus stays";
            click(at(form->lookupButton));
            type(at(form->coverage), "Granizo");
            focus(at(form->name));
        }
        click(at(form->ok));
        EXPECT_TRUE(ended);
        // OK in view mode answers RequestCancelled and writes nothing.
        EXPECT_EQ(answer, RequestCancelled);
    }
    EXPECT_EQ(pickListsOpened, 0);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(count(other->Access.TIPSIN), 0);
    ASSERT_TRUE(readDriver("C1"));
    EXPECT_EQ(other->CHO.NOMBRE.text(), "Carlos");
    EXPECT_EQ(other->CHO.ASEGURADORA.text(), "XX");
}

TEST_F(FormEntriesTest, ARequiredEntryLeftBlankStopsTheSave) {
    DriverFormSetup setup;
    setup.nameRequired = true;
    openDriver(InsertRecord, setup);
    type(at(form->code), "D1");
    click(at(form->ok));
    EXPECT_FALSE(ended);
    EXPECT_EQ(QApplication::focusWidget(), at(form->name));
    type(at(form->name), "Diego");
    click(at(form->ok));
    EXPECT_TRUE(ended);
    EXPECT_TRUE(readDriver("D1"));
}

TEST_F(FormEntriesTest, DropCombosListTheirTableAlphabeticallyAndComplete) {
    addType("Volcadura");
    addType("choque");
    addType("Alcance");
    openDriver(InsertRecord);
    // Sorted without regard to case, and listed as stored.
    EXPECT_EQ(coverageRows(), (QStringList{"Alcance", "choque", "Volcadura"}));
    EXPECT_EQ(coverage()->currentIndex(), -1) << "no default row";
    type(at(form->code), "D1");
    type(at(form->coverage), "vol");
    EXPECT_EQ(coverage()->currentText(), "Volcadura");
    // Completion fills "Volcadura" and selects the completed part, "cadura".
    EXPECT_EQ(coverage()->lineEdit()->selectedText(), "cadura");
    key(Qt::Key_Backspace);
    EXPECT_EQ(coverage()->currentText(), "Vo");
    type(at(form->coverage), "vol");
    focus(at(form->name));
    type(at(form->coverage), "CHOQUE");
    focus(at(form->name));
    // "CHOQUE" matches row 1, and the stored value takes the table's spelling.
    EXPECT_EQ(coverage()->currentIndex(), 1);
    click(at(form->ok));
    ASSERT_TRUE(readDriver("D1"));
    EXPECT_EQ(other->CHO.COBERTURA.text(), "choque") << "as the table holds it";
}

TEST_F(FormEntriesTest, ADropComboRefusesAddsSilentlyOrAddsThroughAForm) {
    addType("Choque");
    struct Case {
        DropAdd add;
        bool formSaves;
        const char* stored;
        int types;
    };
    // TIPSIN is not reset between rounds, so the counts build up: 1 after Refuse, 2 after
    // Silently, still 2 when the form is cancelled, and 3 when it saves.
    const Case cases[] = {
        {DropAdd::Refuse, false, "", 1},
        {DropAdd::Silently, false, "Granizo", 2},
        {DropAdd::ThroughForm, false, "", 2},
        {DropAdd::ThroughForm, true, "Inundacion", 3},
    };
    int round = 0;
    for (const Case& c : cases) {
        // D1 to D4, so each round inserts a distinct driver.
        const std::string code = "D" + std::to_string(++round);
        DriverFormSetup setup;
        setup.add = c.add;
        openDriver(InsertRecord, setup);
        type(at(form->code), QString::fromStdString(code));
        type(at(form->coverage), c.add == DropAdd::Silently ? "Granizo" : "Inundacion");
        focus(at(form->name));
        if (c.add == DropAdd::ThroughForm) {
            ASSERT_NE(openTypeForm, nullptr) << round;
            auto* description = static_cast<QLineEdit*>(openTypeForm->widget(openTypeForm->description));
            EXPECT_EQ(description->text(), "Inundacion") << "the typed text is primed";
            EXPECT_EQ(openTypeForm->outer()->windowTitle(), "New record");
            click(openTypeForm->widget(c.formSaves ? openTypeForm->ok : openTypeForm->cancel));
            EXPECT_EQ(openTypeForm, nullptr);
        }
        EXPECT_EQ(coverage()->currentText(), QString(c.stored)) << round;
        // An empty stored value means the add was refused or cancelled, and the focus must stay on
        // the combo.
        if (!*c.stored) {
            EXPECT_EQ(QApplication::focusWidget(), at(form->coverage)) << round;
        }
        click(at(form->ok));
        ASSERT_TRUE(ended) << round;
        ASSERT_TRUE(readDriver(code.c_str()));
        EXPECT_EQ(other->CHO.COBERTURA.text(), c.stored) << round;
        EXPECT_EQ(count(other->Access.TIPSIN), c.types) << round;
    }
}

TEST_F(FormEntriesTest, ADropComboMayKeepRecordOrderAndColourAlternateRows) {
    addType("Volcadura");
    addType("choque");
    addType("Alcance");
    openDriver(InsertRecord, {}, {}, [](DropCombo& combo) {
        combo.recordOrder = true;
        combo.greenBar = true;
    });
    // recordOrder lists the types in the order they were added rather than alphabetically.
    EXPECT_EQ(coverageRows(), (QStringList{"Volcadura", "choque", "Alcance"}));
    // greenBar gives the first row this background and leaves the second without one.
    EXPECT_EQ(coverage()->itemData(0, Qt::BackgroundRole).value<QColor>(), QColor(0xD5, 0xF2, 0xE7));
    EXPECT_FALSE(coverage()->itemData(1, Qt::BackgroundRole).isValid());
    click(at(form->cancel));
}

TEST_F(FormEntriesTest, ADropComboMayShowItsRowsUnderAHeading) {
    addType("Volcadura");
    addType("choque");
    openDriver(InsertRecord, {}, {}, [](DropCombo& combo) {
        combo.heading = QStringLiteral("Descripción");
        combo.dropRows = 5;
    });
    // With a heading, the drop-down is a QTableView with a visible header; dropRows sets how many
    // rows show.
    auto* rows = qobject_cast<QTableView*>(coverage()->view());
    ASSERT_NE(rows, nullptr);
    EXPECT_FALSE(rows->horizontalHeader()->isHidden());
    EXPECT_EQ(rows->model()->headerData(0, Qt::Horizontal).toString(), "Descripción");
    EXPECT_EQ(coverage()->maxVisibleItems(), 5);
    EXPECT_EQ(coverageRows(), (QStringList{"choque", "Volcadura"}));
    type(at(form->code), "D1");
    type(at(form->coverage), "vol");
    focus(at(form->name));
    EXPECT_EQ(coverage()->currentText(), "Volcadura") << "completed as without a heading";
    click(at(form->ok));
    ASSERT_TRUE(readDriver("D1"));
    EXPECT_EQ(other->CHO.COBERTURA.text(), "Volcadura");
}

// A coverage whose type was renamed or deleted is kept: saving the record for another reason keeps it.
TEST_F(FormEntriesTest, AStoredValueMissingFromTheDropTableIsKept) {
    addType("Choque");
    addDriver("C1", "Carlos", "", "Borrado");
    openDriver(ChangeRecord, {}, "C1");
    // A stored value missing from the table is shown as text with no selected row, and opening
    // does not change the record.
    EXPECT_EQ(coverage()->currentText(), "Borrado");
    EXPECT_EQ(coverage()->currentIndex(), -1);
    click(at(form->cancel));
    EXPECT_TRUE(ended);
    EXPECT_TRUE(boxes.shown.empty()) << "the record did not change by opening";

    openDriver(ChangeRecord, {}, "C1");
    type(at(form->name), "Carlos Ruiz");
    click(at(form->ok));
    ASSERT_TRUE(ended);
    ASSERT_TRUE(readDriver("C1"));
    EXPECT_EQ(other->CHO.NOMBRE.text(), "Carlos Ruiz");
    EXPECT_EQ(other->CHO.COBERTURA.text(), "Borrado");
}

} // namespace
} // namespace karvento
