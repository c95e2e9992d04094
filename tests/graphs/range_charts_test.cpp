#include "chart_fixture.h"
#include "platform/graph_chart.h"
#include "platform/graph_panel.h"
#include "support/screen_reader.h"

#include <QChartView>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QLegend>
#include <QLineSeries>
#include <QMenu>
#include <QPieSeries>
#include <QPieSlice>

namespace karvento::graphs::testing {
namespace {

const QString Workshops = QStringLiteral("Repairs by workshop store");
const QString Mpg = QStringLiteral("MPG Chart");

class RangeChartTest : public ChartTest {
protected:
    static GraphPanel* panelIn(QWidget* window) {
        if (window)
            for (QWidget* child : window->findChildren<QWidget*>())
                if (auto* panel = dynamic_cast<GraphPanel*>(child)) return panel;
        return nullptr;
    }
    static GraphChart* chartIn(QWidget* window) {
        GraphPanel* panel = panelIn(window);
        return panel ? panel->chart() : nullptr;
    }
    // The slices on show, as "name=value".
    static QStringList slices(QWidget* window) {
        QStringList shown;
        GraphChart* chart = chartIn(window);
        if (!chart) return {"<no chart>"};
        for (QAbstractSeries* series : chart->series())
            if (auto* pie = qobject_cast<QPieSeries*>(series))
                for (QPieSlice* slice : pie->slices())
                    shown << slice->label() + "=" + QString::number(slice->value());
        return shown;
    }
    static QList<QPointF> linePoints(QWidget* window) {
        GraphChart* chart = chartIn(window);
        if (chart)
            for (QAbstractSeries* series : chart->series())
                if (auto* line = qobject_cast<QLineSeries*>(series)) return line->points();
        return {};
    }
    // The chart's right-click menu, opened as the user opens it.
    QMenu* rightClick(QWidget* window) {
        GraphPanel* panel = panelIn(window);
        if (!panel) return nullptr;
        QWidget* viewport = panel->view()->viewport();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20),
                                viewport->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(viewport, &event);
        dispatchPending();
        return panel->menu();
    }
    static QAction* actionAt(QMenu* menu, const QStringList& path) {
        QAction* found = nullptr;
        for (const QString& caption : path) {
            found = nullptr;
            if (!menu) return nullptr;
            for (QAction* action : menu->actions())
                if (action->text() == caption) found = action;
            if (!found) return nullptr;
            menu = found->menu();
        }
        return found;
    }
    void choose(QMenu* menu, const QStringList& path) {
        QAction* action = actionAt(menu, path);
        ASSERT_NE(action, nullptr) << path.join(" > ").toStdString();
        action->trigger();
        menu->close();
        dispatchPending();
    }
    static void activate(QWidget* window) {
        QEvent event(QEvent::WindowActivate);
        QApplication::sendEvent(window, &event);
        dispatchPending();
    }
};

// At open the end date becomes today and the chart shows one slice per workshop of the range, the blank
// workshop first; the start keeps the program-wide value.
TEST_F(RangeChartTest, PieOpensUpToTodayWithOneSlicePerCode) {
    addRepair(1, day(1, 12, 2026), "T1", "50.00");
    addRepair(2, day(2, 12, 2026), "", "100.00");
    addRepair(3, day(14, 12, 2026), "T1", "25.00");
    addRepair(4, day(1, 1, 2026), "T2", "9.00");
    GLO.FECHA1 = day(1, 12, 2026);
    GLO.FECHA2 = day(2, 12, 2026);
    QWidget* w = open(RepairsByWorkshopItem, Workshops);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(GLO.FECHA2, day(14, 12, 2026));
    EXPECT_EQ(in<QLineEdit>(w, "GLO:FECHA2")->text().trimmed(), "14/12/2026");
    EXPECT_EQ(in<QLineEdit>(w, "GLO:FECHA1")->text().trimmed(), "1/12/2026");
    EXPECT_EQ(slices(w), (QStringList{"=100", "T1=75"}));
    EXPECT_EQ(chartIn(w)->title(), Workshops);
    closeWindow(w);
}

// A range typed in changes the chart at "&Chart"; a range another window stores shows at the next gain of
// the focus, in the entries too.
TEST_F(RangeChartTest, PieRedrawsOnChartAndOnGainingTheFocus) {
    addRepair(1, day(1, 11, 2026), "T1", "50.00");
    addRepair(2, day(1, 12, 2026), "T2", "20.00");
    GLO.FECHA1 = day(1, 12, 2026);
    QWidget* w = open(RepairsByWorkshopItem, Workshops);
    ASSERT_EQ(slices(w), (QStringList{"T2=20"}));
    typeInto(w, "GLO:FECHA1", "1/11/2026");
    EXPECT_EQ(slices(w), (QStringList{"T2=20"})) << "a typed date waits for the chart";
    press(w, "&Chart");
    EXPECT_EQ(slices(w), (QStringList{"T1=50", "T2=20"}));

    GLO.FECHA1 = day(2, 11, 2026); // as another window stores it
    GLO.FECHA2 = day(30, 11, 2026);
    EXPECT_EQ(slices(w), (QStringList{"T1=50", "T2=20"}));
    activate(w);
    EXPECT_EQ(slices(w), QStringList{});
    EXPECT_EQ(in<QLineEdit>(w, "GLO:FECHA1")->text().trimmed(), "2/11/2026");
    closeWindow(w);
}

// The five pies read their own tables and codes, each titled as its chart.
TEST_F(RangeChartTest, EachPieChartsItsOwnAmounts) {
    addLoad(day(1, 12, 2026), "V2", "30.00", "0", "E9");
    addLoad(day(2, 12, 2026), "V1", "10.00", "0", "E9");
    addTicket(day(3, 12, 2026), "V1", "D2", "5.00");
    addTicket(day(4, 12, 2026), "V1", "D1", "7.00");
    GLO.FECHA1 = day(1, 12, 2026);
    const struct {
        int item;
        const char* window;
        const char* title;
        QStringList slices;
    } cases[] = {
        {FuelByVehicleItem, "Fuel fill bye vehicle chart", "Fuel fill by vehicle", {"V1=10", "V2=30"}},
        {FuelByStationItem, "Fuel fill by gas station chart", "Fuel fill by stations gas", {"E9=40"}},
        {TicketsByVehicleItem, "Tickets by vehicle", "Tickets by vehicle", {"V1=12"}},
        {TicketsByDriverItem, "Tickets by driver", "Tickets by driver", {"D1=7", "D2=5"}},
    };
    for (const auto& c : cases) {
        QWidget* w = open(c.item, c.window);
        ASSERT_NE(w, nullptr) << c.window;
        EXPECT_EQ(slices(w), c.slices) << c.window;
        EXPECT_EQ(chartIn(w)->title(), c.title);
        closeWindow(w);
    }
}

// The menu offers every item; those that do not apply to a pie are disabled, the chart type is not
// offered; a choice lasts across the redraws while the window is open.
TEST_F(RangeChartTest, PieMenuStatesAndChoicesThatLast) {
    addRepair(1, day(1, 12, 2026), "T1", "50.00");
    GLO.FECHA1 = day(1, 12, 2026);
    QWidget* w = open(RepairsByWorkshopItem, Workshops);
    QMenu* menu = rightClick(w);
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) items << action->text();
    EXPECT_EQ(items, (QStringList{"Title", "Zoom", "Figure", "3D Effect", "Legend", "Axis", "Node",
                                  "Wallpaper", "Print", "Print best fit", "Save", "Save As..."}));
    EXPECT_FALSE(actionAt(menu, {"Figure"})->isEnabled());
    EXPECT_FALSE(actionAt(menu, {"Axis"})->isEnabled());
    EXPECT_FALSE(actionAt(menu, {"Node", "Square"})->isEnabled());
    EXPECT_TRUE(actionAt(menu, {"Node", "Show a value"})->isChecked());
    EXPECT_TRUE(actionAt(menu, {"Legend", "Bottom"})->isChecked());

    choose(menu, {"Legend", "None"});
    EXPECT_FALSE(chartIn(w)->legend()->isVisible());
    press(w, "&Chart");
    EXPECT_FALSE(chartIn(w)->legend()->isVisible()) << "the choice lasts across a redraw";
    EXPECT_TRUE(actionAt(rightClick(w), {"Legend", "None"})->isChecked());
    closeWindow(w);
}

// Print shows the page in the preview first; Save As writes a picture file.
TEST_F(RangeChartTest, PiePrintsThroughThePreviewAndSavesAPicture) {
    addRepair(1, day(1, 12, 2026), "T1", "50.00");
    GLO.FECHA1 = day(1, 12, 2026);
    QWidget* w = open(RepairsByWorkshopItem, Workshops);
    choose(rightClick(w), {"Print"});
    QWidget* preview = separate(QStringLiteral("Report Preview"));
    ASSERT_NE(preview, nullptr);
    closeWindow(preview);
    EXPECT_EQ(separate(QStringLiteral("Report Preview")), nullptr);

    const QString file = dir.filePath("pie.png");
    dialogs.answers = {file};
    choose(rightClick(w), {"Save As..."});
    EXPECT_TRUE(QFileInfo(file).size() > 0);
    closeWindow(w);
}

// In the program's own save dialog a screen reader finds the picture types by their names, under the
// list's own name, and picks one from outside (the list opened by the combo's action, a click where the
// item is); Save pressed through its action writes a picture of the type picked.
TEST_F(RangeChartTest, SaveAsTypesAreFoundAndPickedByAScreenReader) {
    addRepair(1, day(1, 12, 2026), "T1", "50.00");
    GLO.FECHA1 = day(1, 12, 2026);
    QWidget* w = open(RepairsByWorkshopItem, Workshops);
    setFileDialogService(nullptr);
    choose(rightClick(w), {"Save As..."});
    QFileDialog* dialog = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QFileDialog*>(top); d && d->isVisible()) dialog = d;
    ASSERT_NE(dialog, nullptr);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(dialog);

    QAccessibleInterface* jpeg = accessibleFound(reader, QAccessible::ListItem, "JPEG picture (*.jpg)");
    ASSERT_NE(jpeg, nullptr);
    QAccessibleInterface* types = jpeg->parent() ? jpeg->parent()->parent() : nullptr;
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->role(), QAccessible::ComboBox);
    EXPECT_EQ(types->text(QAccessible::Name), "Files of type:");
    EXPECT_EQ(types->text(QAccessible::Value), "PNG picture (*.png)");
    EXPECT_EQ(itemNames(comboList(types)),
              (QStringList{"PNG picture (*.png)", "JPEG picture (*.jpg)", "Bitmap picture (*.bmp)"}));
    types->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    ASSERT_TRUE(clickWhereItIs(jpeg));
    dispatchPending();
    EXPECT_EQ(types->text(QAccessible::Value), "JPEG picture (*.jpg)");
    EXPECT_EQ(types->text(QAccessible::Name), "Files of type:");

    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(dir.filePath("pie")); // typed without an extension
    QAccessibleInterface* save = accessibleFound(reader, QAccessible::Button, "Save");
    ASSERT_NE(save, nullptr);
    save->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); // clicked after a moment
    EXPECT_TRUE(pumpUntil([&] { return QFileInfo::exists(dir.filePath("pie.jpg")); }));
    EXPECT_EQ(QImageReader(dir.filePath("pie.jpg")).format(), "jpeg");
    closeWindow(w);
}

// The vehicle's loads with a performance, one point each in date order, named by their day numbers.
TEST_F(RangeChartTest, MpgChartsTheVehicleInGloClave1) {
    addVehicle("V1", "Torton");
    addVehicle("V2", "Camioneta");
    addLoad(day(1, 12, 2026), "V1", "10", "20.00");
    addLoad(day(2, 12, 2026), "V1", "10", "0");
    addLoad(day(3, 12, 2026), "V1", "10", "22.00");
    addLoad(day(3, 12, 2026), "V2", "10", "30.00");
    GLO.CLAVE1 = "V1";
    GLO.FECHA1 = day(1, 12, 2026);
    GLO.FECHA2 = day(31, 12, 2026);
    QWidget* w = open(MpgItem, Mpg);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(GLO.FECHA2, day(31, 12, 2026)) << "no date is preset";
    EXPECT_EQ(linePoints(w), (QList<QPointF>{{1, 20}, {2, 22}}));
    EXPECT_EQ(chartIn(w)->title(), "MPG");
    auto* combo = in<QComboBox>(w, "GLO:CLAVE1");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), "V1");
    EXPECT_EQ(combo->model()->columnCount(), 2);

    // Another window's code gives way to the chosen vehicle at the next gain of the focus.
    GLO.CLAVE1 = "D7";
    activate(w);
    EXPECT_EQ(GLO.CLAVE1.text(), "V1");

    combo->setCurrentIndex(1); // chosen from the drop list
    emit combo->activated(1);
    dispatchPending();
    EXPECT_EQ(GLO.CLAVE1.text(), "V2");
    EXPECT_EQ(linePoints(w), (QList<QPointF>{{1, 30}}));
    closeWindow(w);
}

// A code in GLO:CLAVE1 that is no vehicle's is cleared at open and the chart stays empty.
TEST_F(RangeChartTest, MpgClearsACodeOfNoVehicle) {
    addVehicle("V1", "Torton");
    addLoad(day(1, 12, 2026), "V1", "10", "20.00");
    GLO.CLAVE1 = "D7";
    GLO.FECHA2 = day(31, 12, 2026);
    QWidget* w = open(MpgItem, Mpg);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(GLO.CLAVE1.text(), "");
    EXPECT_TRUE(linePoints(w).isEmpty());
    closeWindow(w);
}

} // namespace
} // namespace karvento::graphs::testing
