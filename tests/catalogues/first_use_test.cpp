// What a first-time user meets in the common window behaviour, walked through the driver and insurer windows
// from the frame's menu: entries, focus, Esc, window places and names.
#include "app/procedures.h"
#include "catalogue_fixture.h"
#include "common/window_manager.h"
#include "platform/ini_file.h"
#include "reports/filtro_fechas.h"

#include <QAccessible>
#include <QMainWindow>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace karvento {
namespace {

class FirstUse : public CatalogueTest {
protected:
    const QString drivers = "Drivers";
    const QString form = "New record";

    void openNewDriver() {
        pick(DriversItem);
        ASSERT_NE(list(drivers), nullptr);
        click(drivers, "&Insert");
        ASSERT_NE(window(form), nullptr);
    }
    QLineEdit* entryNamed(const QString& title, const QString& name) const {
        return named<QLineEdit>(title, name);
    }
    QString statusLine() const {
        return static_cast<QMainWindow*>(frameWindow())->statusBar()->currentMessage();
    }
    QRect areaSpace() const { return area()->viewport()->rect(); }
};

// An entry takes no more characters than its picture shows; leaving it shows the value through its picture;
// a value it cannot take beeps, says why in the status bar, shows the value it had and keeps the focus.
TEST_F(FirstUse, EntriesTakeTheirPictureAndShowTheirValueAgain) {
    openNewDriver();
    type(form, "&Code:", "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(shown(form, "&Code:"), "ABCDEFGHIJ") << "@s10: ten characters";
    showTab(form, 1);
    type(form, "&Limit:", "250000");
    EXPECT_EQ(shown(form, "&Limit:"), "250,000.00");
    type(form, "&Deductible:", "123456");
    EXPECT_EQ(shown(form, "&Deductible:"), "0.00") << "DECIMAL(5,2) cannot hold it";
    EXPECT_EQ(QApplication::focusWidget(), entry(form, "&Deductible:"));
    EXPECT_NE(statusLine().indexOf("too large"), -1) << statusLine().toStdString();
    showTab(form, 0);
    type(form, "&Insurance start:", "01022007");
    EXPECT_EQ(shown(form, "&Insurance start:"), "1/02/2007");
    type(form, "&Insurance expire:", "31/02/2007");
    EXPECT_EQ(shown(form, "&Insurance expire:"), "/  /") << "still blank";
    EXPECT_EQ(QApplication::focusWidget(), entry(form, "&Insurance expire:"));
    EXPECT_NE(statusLine().indexOf("not a date"), -1) << statusLine().toStdString();
}

// Entering an entry selects its whole text, so typing replaces it.
TEST_F(FirstUse, EnteringAnEntrySelectsItsText) {
    addDriver("C1", "Mario Ruiz");
    pick(DriversItem);
    click(drivers, "&Change");
    auto* name = qobject_cast<QLineEdit*>(entry("Change record", "&Name:"));
    ASSERT_NE(name, nullptr);
    focus(name);
    EXPECT_EQ(name->selectedText(), "Mario Ruiz");
}

// A code left without a pick shows a blank name beside it, not the last record read.
TEST_F(FirstUse, ALookupLeftWithoutAPickShowsNoName) {
    addInsurer("A1", "Atlas");
    addInsurer("C1", "Chubb");
    openNewDriver();
    type(form, "&Insurance:", "A1");
    EXPECT_EQ(named<QLabel>(form, "ASE:NOMBRE")->text().trimmed(), "Atlas");
    type(form, "&Insurance:", "B");
    ASSERT_NE(window("Insurance companies"), nullptr);
    click("Insurance companies", "&Close");
    EXPECT_EQ(named<QLabel>(form, "ASE:NOMBRE")->text().trimmed(), "");
    EXPECT_EQ(QApplication::focusWidget(), entry(form, "&Insurance:"));
}

// Esc presses Cancel in a form (with its question) and Close in a list.
TEST_F(FirstUse, EscCancelsAFormAndClosesAList) {
    openNewDriver();
    type(form, "&Name:", "Ana");
    boxes.answers = {ButtonNo}; // message 38: leave without saving
    key(Qt::Key_Escape);
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(window(form), nullptr);
    focus(list(drivers)->table());
    key(Qt::Key_Escape);
    EXPECT_EQ(window(drivers), nullptr);
}

// The focus marker follows the focus, never covers a prompt, and is nothing a screen reader reads; a
// magnifier button with the focus draws it.
TEST_F(FirstUse, TheFocusAlwaysShows) {
    openNewDriver();
    QWidget* name = entry(form, "&Name:");
    focus(name);
    QLabel* marker = window(form)->findChild<QLabel*>("focusMarker");
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->isVisible());
    auto* prompt = named<QLabel>(form, "?CHO:NOMBRE:Prompt");
    EXPECT_LE(prompt->x() + prompt->fontMetrics().horizontalAdvance(prompt->text()), marker->x());
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(marker);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->text(QAccessible::Name).isEmpty());

    auto* magnifier = named<QPushButton>(form, "?CHO:ASEGURADORA:Lookup");
    const QImage plain = magnifier->grab().toImage();
    focus(magnifier);
    EXPECT_FALSE(marker->isVisible()) << "the marker leaves the entry that lost the focus";
    EXPECT_NE(magnifier->grab().toImage(), plain) << "the button draws its focus";
    EXPECT_EQ(magnifier->accessibleName(), "Look up Insurance");
}

// A child window opens wholly inside the frame: a window opened over others steps down from them, and a
// remembered place that no longer fits is pulled back inside.
TEST_F(FirstUse, WindowsOpenWhollyInsideTheFrame) {
    INIMgr().apply({{"BrowseAseguradoras", "Maximize", QStringLiteral("No")},
                    {"BrowseAseguradoras", "XPos", QStringLiteral("9000")},
                    {"BrowseAseguradoras", "YPos", QStringLiteral("9000")}});
    openNewDriver();
    type(form, "&Insurance:", "ZZ");
    QWidget* insurers = window("Insurance companies");
    ASSERT_NE(insurers, nullptr);
    for (const QString& title : {drivers, form, QStringLiteral("Insurance companies")})
        EXPECT_TRUE(areaSpace().contains(window(title)->geometry())) << title.toStdString();
    EXPECT_GT(window(form)->y(), window(drivers)->y()) << "it steps down from the window opened before";
}

// A window comes back where it was stored (to the window unit the place is stored in), and closing it again
// stores the same place: it never creeps.
TEST_F(FirstUse, AWindowComesBackWhereItWas) {
    pick(DriversItem);
    window(drivers)->move(37, 41);
    click(drivers, "&Close");
    const auto stored = [] {
        return INIMgr().fetch("BrowseChoferes", "XPos").value_or("") + "," +
               INIMgr().fetch("BrowseChoferes", "YPos").value_or("");
    };
    const QString first = stored();
    for (int again = 0; again < 3; ++again) {
        pick(DriversItem);
        EXPECT_LE((window(drivers)->pos() - QPoint(37, 41)).manhattanLength(), 2);
        click(drivers, "&Close");
        EXPECT_EQ(stored(), first);
    }
}

// A window of its own opens centred on the frame.
TEST_F(FirstUse, AFilterWindowOpensCentredOnTheFrame) {
    standInReport(reports::ReportFilter::Dates, 1);
    s.start([] { reports::FiltroFechas(1); });
    dispatchPending();
    QWidget* filter = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Filter report") filter = w;
    ASSERT_NE(filter, nullptr);
    const QPoint off = filter->frameGeometry().center() - frameWindow()->frameGeometry().center();
    EXPECT_LE(off.manhattanLength(), 4);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(filter)->role(), QAccessible::Window)
        << "a screen reader meets it as a window";
    filter->close();
    dispatchPending();
}

// Resized, a list keeps Insert, Change and Delete together as one row.
TEST_F(FirstUse, ListButtonRowsKeepTogether) {
    pick(DriversItem);
    auto gap = [this] {
        return button(drivers, "&Change")->x() - button(drivers, "&Insert")->geometry().right();
    };
    const int before = gap();
    window(drivers)->resize(window(drivers)->width() + 300, window(drivers)->height() + 100);
    dispatchPending();
    EXPECT_EQ(gap(), before);
}

// What a screen reader says: the toolbar's buttons by their design texts (their tips are cleared), a list
// by its window.
TEST_F(FirstUse, ToolbarButtonsAndListsHaveNames) {
    QStringList names;
    for (QToolButton* b : frameWindow()->findChild<QToolBar*>()->findChildren<QToolButton*>())
        if (!b->accessibleName().isEmpty()) names << b->accessibleName();
    EXPECT_EQ(names.size(), 8) << names.join('|').toStdString();
    EXPECT_TRUE(names.contains("Vehicles")) << names.join('|').toStdString();
    pick(DriversItem);
    EXPECT_EQ(list(drivers)->table()->accessibleName(), "Drivers");
}

// What is not built yet is disabled, not silent.
TEST_F(FirstUse, ItemsWhoseProcedureIsNotBuiltAreDisabled) {
    EXPECT_TRUE(command(DriversItem)->isEnabled());
    procedureTable().erase("BrowseChoferes");
    openFrame();
    EXPECT_FALSE(command(DriversItem)->isEnabled());
}

} // namespace
} // namespace karvento
