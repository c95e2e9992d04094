/*
 * Tests the yearly charts: monthly bar charts of fuel, repairs, tickets and accidents for a typed
 * year, and the accident pie of the vehicles picked in a filter window. The fixture finds the
 * drawn chart through the window's QChartView children, reads bar values and pie slices back from
 * its series, and drives the menu bar, spin boxes and filter buttons as a user would. A chart
 * exists only after "&Chart" is pressed, so the helpers return null or empty before that. The
 * filter keeps its chosen vehicles between openings, and the accident tests open it with pick
 * before "&Graph" opens the chart window.
 */
#include "chart_fixture.h"
#include "platform/chart_host.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLegend>
#include <QLegendMarker>
#include <QMenu>
#include <QMenuBar>
#include <QPieSeries>
#include <QPieSlice>
#include <QSpinBox>

namespace karvento::graphs::testing {
namespace {

// Captions that open, window and separate look the windows up by.
const QString Fuel = QStringLiteral("MPG");
const QString Filter = QStringLiteral("Vehicles to graph");
const QString Accidents = QStringLiteral("Accidents by vehicle - Annual chart");

class YearChartTest : public ChartTest {
protected:
    // Returns the chart of the first view whose chart is a HostChartItem, or null for a null
    // window or one that has drawn nothing yet; tests read that null as "no chart".
    static HostChartItem* hostChart(QWidget* window) {
        if (window)
            for (QChartView* view : window->findChildren<QChartView*>())
                if (auto* chart = dynamic_cast<HostChartItem*>(view->chart())) return chart;
        return nullptr;
    }
    static QChartView* hostView(QWidget* window) {
        HostChartItem* chart = hostChart(window);
        // The view is taken back from the chart's scene, so it is the one showing this chart;
        // value(0) yields null rather than failing when the scene has no view.
        return chart ? qobject_cast<QChartView*>(chart->scene()->views().value(0)) : nullptr;
    }
    // Reads only the first bar set of each bar series, one value per month, so every bar series is
    // expected to hold at least one set.
    static std::vector<double> bars(QWidget* window) {
        std::vector<double> values;
        if (HostChartItem* chart = hostChart(window))
            for (QAbstractSeries* series : chart->series())
                if (auto* bar = qobject_cast<QBarSeries*>(series))
                    for (int i = 0; i < bar->barSets().front()->count(); ++i)
                        values.push_back(bar->barSets().front()->at(i));
        return values;
    }
    // Each slice reads as "label=value", and QString::number drops trailing zeros, so a slice of
    // 100.00 reads "V1=100".
    static QStringList slices(QWidget* window) {
        QStringList shown;
        if (HostChartItem* chart = hostChart(window))
            for (QAbstractSeries* series : chart->series())
                if (auto* pie = qobject_cast<QPieSeries*>(series))
                    for (QPieSlice* slice : pie->slices())
                        shown << slice->label() + "=" + QString::number(slice->value());
        return shown;
    }
    // The "&Actions" item with that text, chosen as the user chooses it.
    void action(QWidget* window, const QString& text) {
        auto* bar = window->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        // Only the first menu of the menu bar is searched; the first item whose text matches is
        // triggered and any later duplicate is ignored.
        for (QAction* item : bar->actions().front()->menu()->actions())
            if (item->text() == text) {
                item->trigger();
                dispatchPending();
                return;
            }
        // Reached only when no item matched; FAIL returns from this helper, and the calling test
        // goes on.
        FAIL() << "no action " << text.toStdString();
    }
    // The box takes the focus before its value changes and Tab leaves it afterwards, as when a
    // user types a value and moves on.
    void spinTo(QWidget* window, const char* name, int value) {
        auto* box = in<QSpinBox>(window, name);
        ASSERT_NE(box, nullptr) << name;
        focus(box);
        box->setValue(value);
        key(Qt::Key_Tab);
    }

    // ---- the vehicle filter
    QWidget* filter() const { return window(Filter); }
    // BRW1 lists the vehicles that can be added; ?LIST lists those already chosen.
    BrowseBox* vehicles() const { return named<BrowseBox>(Filter, QStringLiteral("BRW1")); }
    BrowseBox* chosenList() const { return named<BrowseBox>(Filter, QStringLiteral("?LIST")); }
    // Selects a row of the full list and presses "&Add", which adds that row's vehicle unless it
    // is refused.
    void addRow(int row) {
        ASSERT_NE(vehicles(), nullptr);
        clickRow(vehicles(), row);
        click(Filter, "&Add");
    }
};

// The year starts at this year; "&Chart" draws its twelve months under the title, and a second press the
// same bars; Enter in the year moves on and never charts.
TEST_F(YearChartTest, MonthlyBarsOfTheYearTypedIn) {
    // Loads on the first and last day of 2026 fall in January and December; the two 99.00 loads of
    // the neighbouring years must stay out of the 2026 bars.
    addLoad(day(1, 1, 2026), "V1", "10.00");
    addLoad(day(31, 12, 2026), "V1", "5.25");
    addLoad(day(31, 12, 2025), "V1", "99.00");
    addLoad(day(1, 1, 2027), "V1", "99.00");
    QWidget* w = open(FuelAnnualItem, Fuel);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(in<QLineEdit>(w, "LOC:ANO")->text().trimmed(), "2026");
    EXPECT_EQ(hostChart(w), nullptr) << "nothing is drawn before the first press";
    focus(in<QLineEdit>(w, "LOC:ANO"));
    key(Qt::Key_Return);
    EXPECT_EQ(hostChart(w), nullptr) << "Enter never charts";

    press(w, "&Chart");
    // Twelve values, January first: 10.00 at index 0 and 5.25 at index 11.
    const std::vector<double> year{10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5.25};
    EXPECT_EQ(bars(w), year);
    EXPECT_EQ(hostChart(w)->title(), "Annual Fuel Consumption 2026");
    // A second press redraws from the same table, so the bars must not double.
    press(w, "&Chart");
    EXPECT_EQ(bars(w), year);
    EXPECT_EQ(in<QLabel>(w, "LOC:AVISO")->text(), "");

    // Charting 2025 picks up the 99.00 load of 31 December 2025 at index 11.
    typeInto(w, "LOC:ANO", "2025");
    press(w, "&Chart");
    EXPECT_EQ(bars(w)[11], 99);
    EXPECT_EQ(hostChart(w)->title(), "Annual Fuel Consumption 2025");
    closeWindow(w);
}

// Each member reads its own table under its own caption and title.
TEST_F(YearChartTest, EachMonthlyChartSumsItsOwnTable) {
    // One row in each table, each in a different month, so a chart shows its value in that month
    // only if it reads its own table.
    addRepair(1, day(2, 3, 2026), "T1", "40.00");
    addTicket(day(3, 4, 2026), "V1", "D1", "7.00");
    addAccident(day(4, 5, 2026), "V1", "300.00");
    const struct {
        int item;
        const char* caption;
        const char* title;
        int month;
        double value;
    } cases[] = {
        {RepairsAnnualItem, "Repairs - Annual chart", "Repairs 2026", 3, 40},
        {RepairsByVehicleItem, "Repairs by vehicle - Annual chart", "Reparaciones 2026", 3, 40},
        {TicketsAnnualItem, "Tickets - Annual chart", "Tickets 2026", 4, 7},
        {AccidentsAnnualItem, "Accidents - Annual charts", "Accidents 2026", 5, 300},
    };
    for (const auto& c : cases) {
        QWidget* w = open(c.item, c.caption);
        ASSERT_NE(w, nullptr) << c.caption;
        press(w, "&Chart");
        const std::vector<double> shown = bars(w);
        ASSERT_EQ(shown.size(), 12u) << c.caption;
        // Months are 1-based and the bar vector 0-based: March, month 3, sits at index 2.
        EXPECT_EQ(shown[std::size_t(c.month - 1)], c.value) << c.caption;
        EXPECT_EQ(hostChart(w)->title(), c.title);
        closeWindow(w);
    }
}

// The filter opens with its buttons set from what CLAVEGRA holds; a vehicle chosen twice is refused; the
// tenth disables "&Add", which says why, a deletion enables it again; the choice stays after the window
// closes.
TEST_F(YearChartTest, FilterChoosesUpToTenVehicles) {
    // Eleven vehicles, V00 to V10 with two-digit zero padding, one more than the ten allowed.
    for (int i = 0; i < 11; ++i)
        addVehicle(QStringLiteral("V%1").arg(i, 2, 10, QChar('0')).toUtf8().constData(), "Torton");
    pick(AccidentsByVehicleItem);
    ASSERT_NE(filter(), nullptr);
    EXPECT_TRUE(button(Filter, "&Add")->isEnabled());
    EXPECT_FALSE(button(Filter, "&Delete")->isEnabled()) << "nothing to delete";
    EXPECT_EQ(button(Filter, "&Delete")->toolTip(), "No vehicle is chosen.");

    addRow(0);
    EXPECT_EQ(chosen(), (std::vector<std::string>{"V00"}));
    EXPECT_EQ(column(chosenList()), (std::vector<QString>{"V00"}));
    EXPECT_TRUE(button(Filter, "&Delete")->isEnabled());
    EXPECT_EQ(button(Filter, "&Delete")->toolTip(), "") << "on, its own tip: none";
    // Adding V00 a second time shows one message box and leaves the count at one.
    addRow(0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "La unidad ya está en la lista");
    EXPECT_EQ(chosen().size(), 1u);

    // Rows 1 to 9 bring the count to ten, the limit.
    for (int row = 1; row < 10; ++row)
        addRow(row);
    EXPECT_EQ(chosen().size(), 10u);
    EXPECT_FALSE(button(Filter, "&Add")->isEnabled());
    EXPECT_EQ(button(Filter, "&Add")->toolTip(), "Ten vehicles is the most a chart shows.");
    EXPECT_EQ(button(Filter, "&Add")->statusTip(), "Ten vehicles is the most a chart shows.");
    clickRow(vehicles(), 10);
    // QAbstractButton::click does nothing on a disabled button, so the count stays ten.
    button(Filter, "&Add")->click(); // a press that reaches a disabled button stores nothing
    dispatchPending();
    EXPECT_EQ(chosen().size(), 10u);

    clickRow(chosenList(), 0);
    // Delete asks first; the queued Yes lets it remove the first chosen vehicle, dropping the
    // count to nine and lifting the limit.
    boxes.answers = {ButtonYes};
    click(Filter, "&Delete");
    EXPECT_EQ(chosen().size(), 9u);
    EXPECT_TRUE(button(Filter, "&Add")->isEnabled());
    EXPECT_EQ(button(Filter, "&Add")->toolTip(), "");
    EXPECT_EQ(button(Filter, "&Add")->statusTip(), "");

    click(Filter, "&Close");
    EXPECT_EQ(filter(), nullptr);
    // Reopening shows the nine still chosen, so the choice outlives the window.
    pick(AccidentsByVehicleItem);
    EXPECT_EQ(chosenList()->rowCount(), 9);
    EXPECT_TRUE(button(Filter, "&Delete")->isEnabled());
    click(Filter, "&Close");
}

// Keys typed in the vehicle list collect in "&Locate:" and take the list to the first code from them on.
TEST_F(YearChartTest, FilterLocatesTheVehicleTypedIn) {
    // Typing "b7" in lower case must reach B7 and pass B1, which shares its first letter.
    for (const char* code : {"A1", "B1", "B7", "C3"})
        addVehicle(code);
    pick(AccidentsByVehicleItem);
    ASSERT_NE(vehicles(), nullptr);
    typeInto(vehicles(), "b7");
    EXPECT_EQ(highlighted(vehicles()), "B7");
    auto* locate = named<QLineEdit>(Filter, QStringLiteral("?Locator"));
    ASSERT_NE(locate, nullptr);
    // Compared trimmed and upper-cased, so the locator's own case and padding do not matter.
    EXPECT_EQ(locate->text().trimmed().toUpper(), "B7");
    click(Filter, "&Close");
}

// Opened with ten vehicles chosen, "&Add" is off from the start.
TEST_F(YearChartTest, FilterOpenedWithTenChosenHasAddOff) {
    // The one listable vehicle; with ten already chosen, adding it must be refused.
    addVehicle("V99");
    for (const char* code : {"A0", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9"})
        choose(code);
    pick(AccidentsByVehicleItem);
    ASSERT_NE(filter(), nullptr);
    EXPECT_FALSE(button(Filter, "&Add")->isEnabled());
    addRow(0);
    EXPECT_EQ(chosen().size(), 10u);
    click(Filter, "&Close");
}

// "&Graph" opens the chart; before "&Chart" the spin boxes, Copy and Print do nothing; "&Chart" draws
// the pie of the chosen vehicles with every one in the legend; a spin box moves it from the same totals.
TEST_F(YearChartTest, AccidentChartOfTheChosenVehicles) {
    addVehicle("V1");
    addVehicle("V2");
    choose("V1");
    choose("V2");
    addAccident(day(5, 3, 2026), "V1", "100.00");
    pick(AccidentsByVehicleItem);
    click(Filter, "&Graph");
    QWidget* w = separate(Accidents);
    ASSERT_NE(w, nullptr);
    EXPECT_NE(filter(), nullptr) << "the filter stays open";
    EXPECT_EQ(in<QLineEdit>(w, "LOC:ANO")->text().trimmed(), "2026");
    // The width box starts at 750, the width the drawn view takes below.
    EXPECT_EQ(in<QSpinBox>(w, "W")->value(), 750);

    // A known text on the clipboard shows that Copy before any chart leaves it untouched.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    // X set to 6 becomes the view's left edge once the chart is drawn.
    spinTo(w, "X", 6);
    action(w, "Copy to cli&pboard");
    action(w, "&Print");
    EXPECT_EQ(hostChart(w), nullptr);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");

    press(w, "&Chart");
    ASSERT_NE(hostChart(w), nullptr);
    // V2 has no accident yet still gets a slice of 0, so every chosen vehicle stays in the legend.
    EXPECT_EQ(slices(w), (QStringList{"V1=100", "V2=0"}));
    EXPECT_EQ(hostChart(w)->footerText(), "Accidents by vehicle 2026");
    EXPECT_EQ(hostView(w)->geometry(), QRect(6, 10, 750, 370));

    // An accident added after drawing; the spin box redraw must keep the old totals, V2=0.
    addAccident(day(6, 3, 2026), "V2", "50.00"); // not read by a spin box
    spinTo(w, "H", 300);
    // Only the height changes, 370 to 300; left 6, top 10 and width 750 stay.
    EXPECT_EQ(hostView(w)->geometry(), QRect(6, 10, 750, 300));
    EXPECT_EQ(slices(w), (QStringList{"V1=100", "V2=0"}));

    action(w, "Copy to cli&pboard");
    // The copied image has the view's size, 750 by 300.
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(750, 300));
    closeWindow(w);
    click(Filter, "&Close");
}

// Save writes a JPEG of the chart's size, adding ".jpg" to a name without an extension; another
// extension is refused; an existing file is replaced only when the user says so.
TEST_F(YearChartTest, AccidentChartSavesJpegPictures) {
    choose("V1");
    addAccident(day(5, 3, 2026), "V1", "100.00");
    // The working folder before saving, compared at the end so no save leaves it changed.
    const QString kept = QDir::currentPath();
    pick(AccidentsByVehicleItem);
    click(Filter, "&Graph");
    QWidget* w = separate(Accidents);
    ASSERT_NE(w, nullptr);
    press(w, "&Chart");

    const QString named = dir.filePath("damage");
    // A name with no extension; the picture is expected at damage.jpg.
    dialogs.answers = {named};
    action(w, "&Save");
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].title, "Save as");
    EXPECT_EQ(dialogs.asked[0].filter, "*.jpg");
    EXPECT_EQ(dialogs.asked[0].directory, QDir::current().absoluteFilePath("graficos"));
    QImageReader picture(named + ".jpg");
    EXPECT_EQ(picture.format(), "jpeg");
    // The saved picture has the view's size as drawn, 750 by 370.
    EXPECT_EQ(picture.size(), QSize(750, 370));

    // A .png name is refused with a message naming the path, and nothing is written.
    dialogs.answers = {dir.filePath("chart.png")};
    action(w, "&Save");
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().text, "Invalid file type: " + dir.filePath("chart.png").toStdString());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("chart.png")));

    const qint64 size = QFileInfo(named + ".jpg").size();
    // Width 200 then a No to replacing leaves the old file at its old size.
    spinTo(w, "W", 200);
    dialogs.answers = {named};
    boxes.answers = {ButtonNo};
    action(w, "&Save");
    EXPECT_EQ(QFileInfo(named + ".jpg").size(), size) << "kept when the user says no";
    // An upper-case .JPG counts as JPEG and is written at the new width, 200 by 370.
    dialogs.answers = {named + ".JPG"};
    action(w, "&Save");
    EXPECT_EQ(QImageReader(named + ".JPG").size(), QSize(200, 370));

    // A folder that does not exist gives exactly one message that the file could not be written.
    dialogs.answers = {dir.filePath("missing/folder/x.jpg")};
    const std::size_t shownBefore = boxes.shown.size();
    action(w, "&Save");
    ASSERT_EQ(boxes.shown.size(), shownBefore + 1);
    EXPECT_NE(boxes.shown.back().text.find("could not be written"), std::string::npos);
    EXPECT_EQ(QDir::currentPath(), kept);
    closeWindow(w);
    click(Filter, "&Close");
}

} // namespace
} // namespace karvento::graphs::testing
