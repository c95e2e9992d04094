/*
 * Tests the chart object while it runs on a logical thread of its own. The fixture starts a
 * scheduler thread that registers the window, builds an AmountsPie inside a child region,
 * refreshes it once, and then passes each event to TakeEvent until a CloseDown event arrives.
 * Tests reach the chart through its panel and open its context menu with a synthetic right-click.
 * After triggering a menu action they call dispatchPending, so the chart thread handles the action
 * before anything is checked. File dialogs and message boxes are replaced by scripted services,
 * which each test restores when it is done. Printing goes either to a hook or to the shared report
 * printer.
 */
#include "platform/graph_chart.h"
#include "platform/graph_class.h"
#include "platform/graph_panel.h"
#include "platform/message_box.h"
#include "platform/report_printer.h"
#include "platform/thread_windows.h"
#include "runtime/logical_thread.h"
#include "support/answered_dialogs.h"
#include "support/dispatch.h"

#include <QChartView>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLegend>
#include <QMenu>
#include <QPieSeries>
#include <QPrinter>
#include <QScrollArea>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace karvento {
namespace {

// Callers pass only literals that parse, because the result of parse is dereferenced without a
// check.
Decimal dec(const char* text) {
    return *Decimal::parse(text);
}

// A pie of amounts per code as a chart window makes it: its settings in SetDefault, its series in
// BeginRefresh, read from `groups` as they stand at each refresh.
class AmountsPie final : public GraphClass {
public:
    // Each code and total becomes one slice, in vector order. Every refresh reads this vector
    // again, so a test reshapes the pie by editing it and then calling Refresh.
    std::vector<std::pair<QString, Decimal>> groups;
    // Counts BeginRefresh calls. SetUp's Init and Refresh leave it at 1.
    int refreshes = 0;

protected:
    // The base defaults are set first, so the pie kind, title and empty axis style override them.
    // The first test shows the kind is already Pie right after Init.
    void SetDefault() override {
        GraphClass::SetDefault();
        GraphType(GraphKind::Pie, false);
        Title().SetText("Repairs by workshop store");
        Title().SetFontSize(16);
        settings().axisStyle = AxisStyle::None;
    }
    // GraphSearch selects the series by name before each NodeAdd, so every node lands in it. The x
    // value is the 1-based slice number: T01 gets 1, T02 gets 2, T03 gets 3. A zero total such as
    // T03 still adds a node, and the tests count three slices.
    int BeginRefresh() override {
        ++refreshes;
        GraphAdd("Reparaciones", GraphKind::Line);
        GraphFill(QColor(128, 0, 0));
        int slice = 0;
        for (const auto& [code, total] : groups) {
            GraphSearch("Reparaciones", true);
            NodeAdd(total, Decimal(++slice), 0, code, 0);
        }
        // The base BeginRefresh runs only after the series is filled, and its result is what this
        // override returns.
        return GraphClass::BeginRefresh();
    }
};

// Answers message boxes with their default button and keeps what they said.
class KeptBoxes final : public MessageBoxService {
public:
    // Every request, in the order it was shown, so tests can count the boxes and read their text.
    std::vector<MessageBoxRequest> shown;
    std::optional<BoxButton> answer; // none: the default button
    // Returns the preset answer if one is set, otherwise the request's own default button.
    BoxButton show(const MessageBoxRequest& request) override {
        shown.push_back(request);
        return answer.value_or(request.defaultButton);
    }
};

// Follows the captions level by level through the submenus, for example {"Node", "Triangle"}. At
// each level the last action with a matching caption wins. Returns null if a caption is missing,
// or if a step before the last has no submenu; in that case menu becomes null and the next pass
// stops.
QAction* actionAt(QMenu* menu, const QStringList& path) {
    QAction* found = nullptr;
    for (const QString& caption : path) {
        if (!menu) return nullptr;
        found = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == caption) found = a;
        if (!found) return nullptr;
        menu = found->menu();
    }
    return found;
}

// A window with the chart's region, and the chart on a logical thread of its own that takes its events
// as a chart window does until it is told to stop.
class GraphClassTest : public ::testing::Test {
protected:
    // The top-level window the chart thread registers. region is its child and holds the chart
    // panel.
    QWidget window;
    QWidget* region = new QWidget(&window);
    AmountsPie graph;
    // The chart thread's key, used by TearDown to post CloseDown to it.
    ThreadKey thread = 0;
    // Set by the chart thread only once its loop has ended and the window has been unregistered.
    bool stopped = false;

    void SetUp() override {
        installFiberDispatch();
        window.resize(640, 400);
        region->setGeometry(100, 10, 500, 300);
        graph.groups = {{"T01", dec("120.50")}, {"T02", dec("80.00")}, {"T03", dec("0.00")}};
        // The window is registered for this thread before the chart is built, and it is removed
        // only after the event loop ends.
        thread = ThreadKey(Scheduler::instance().start([this] {
            pushThreadWindow(currentThreadKey(), &window);
            graph.Init(region);
            graph.Refresh(true);
            for (;;) {
                // The predicate accepts any event, so every posted event wakes the loop. CloseDown
                // ends the loop, and any other event goes to TakeEvent.
                const ThreadEvent e = Scheduler::instance().wait([](const ThreadEvent&) { return true; });
                if (e.kind == EventKind::CloseDown) break;
                graph.TakeEvent();
            }
            removeThreadWindow(currentThreadKey(), &window);
            stopped = true;
        }) - 1);
        window.show();
        // Runs the new thread up to its first wait, so the chart exists and has been drawn once
        // before the test body starts.
        dispatchPending();
    }
    void TearDown() override {
        // Posting CloseDown and then pumping lets the thread leave its loop. stopped then confirms
        // it unregistered the window.
        Scheduler::instance().post(thread, ThreadEvent{EventKind::CloseDown});
        dispatchPending();
        EXPECT_TRUE(stopped);
    }

    // Null when there is no panel, as after Kill.
    GraphChart* chart() { return graph.panel() ? graph.panel()->chart() : nullptr; }
    // The first series as a pie. Null if there is no chart, the chart has no series, or the first
    // series is not a pie.
    QPieSeries* pie() {
        return chart() && !chart()->series().isEmpty() ? qobject_cast<QPieSeries*>(chart()->series().front())
                                                       : nullptr;
    }
    // The event position is in viewport coordinates, and the global position is mapped from the
    // same point. The menu stays open afterwards, so every caller must close it.
    QMenu* rightClick() {
        QWidget* viewport = graph.panel()->view()->viewport();
        const QPoint at(50, 50);
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QCoreApplication::sendEvent(viewport, &e);
        return graph.panel()->menu();
    }
    // A failed ASSERT here returns only from this helper, not from the test, so the test carries
    // on with what follows.
    void choose(const QStringList& path) {
        QMenu* menu = rightClick();
        ASSERT_NE(menu, nullptr);
        QAction* action = actionAt(menu, path);
        ASSERT_NE(action, nullptr) << path.join(" > ").toStdString();
        ASSERT_TRUE(action->isEnabled()) << path.join(" > ").toStdString();
        action->trigger();
        menu->close();
        // The triggered choice is handled on the chart thread, so this pump must run before any
        // result is checked.
        dispatchPending();
    }
};

TEST_F(GraphClassTest, InitBindsTheChartToItsRegionAndRefreshDrawsTheSeries) {
    GraphPanel* panel = graph.panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parentWidget(), region);
    // The panel sits 2 pixels inside the region on every side. The 500 by 300 region gives a panel
    // of 496 by 296 at (2, 2).
    EXPECT_EQ(panel->geometry(), region->rect().marginsRemoved(QMargins(2, 2, 2, 2)));
    EXPECT_EQ(graph.settings().kind, GraphKind::Pie) << "SetDefault ran at Init";
    ASSERT_NE(pie(), nullptr);
    EXPECT_EQ(pie()->count(), 3);
    EXPECT_EQ(pie()->slices()[1]->label(), "T02");
    EXPECT_EQ(chart()->title(), "Repairs by workshop store");
    EXPECT_EQ(graph.refreshes, 1);
}

TEST_F(GraphClassTest, EachRefreshRebuildsTheSeriesFromNothing) {
    GraphChart* before = chart();
    graph.Refresh(false);
    EXPECT_EQ(graph.refreshes, 2);
    // A second refresh with the same groups keeps the same chart object.
    EXPECT_EQ(chart(), before) << "the same series, nothing to draw again";
    EXPECT_EQ(graph.data().series().size(), 1u) << "the series before was emptied";
    graph.groups.push_back({"T04", dec("5.00")});
    graph.Refresh(false);
    EXPECT_EQ(pie()->count(), 4);
    graph.groups.clear();
    graph.Refresh(true);
    // Clearing groups leaves an empty pie, but the title from SetDefault stays.
    EXPECT_EQ(pie()->count(), 0) << "no record, no slice";
    EXPECT_EQ(chart()->title(), "Repairs by workshop store");
}

TEST_F(GraphClassTest, TheMenuShowsWhatAppliesToAPie) {
    QMenu* menu = rightClick();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(menu->isModal());
    // Hidden items are missing from a pie's menu altogether, while items that do not apply to a
    // pie, such as Figure and Axis, are present but disabled.
    EXPECT_EQ(actionAt(menu, {"Graph Type"}), nullptr);
    EXPECT_EQ(actionAt(menu, {"Drill Down"}), nullptr);
    EXPECT_EQ(actionAt(menu, {"Return from DrillDown"}), nullptr);
    EXPECT_EQ(actionAt(menu, {"ToolTip"}), nullptr);
    EXPECT_FALSE(actionAt(menu, {"Figure"})->isEnabled());
    EXPECT_FALSE(actionAt(menu, {"Axis"})->isEnabled());
    EXPECT_FALSE(actionAt(menu, {"Node", "Triangle"})->isEnabled());
    EXPECT_TRUE(actionAt(menu, {"Node", "Show a value"})->isChecked());
    EXPECT_TRUE(actionAt(menu, {"Legend", "Bottom"})->isChecked());
    EXPECT_TRUE(actionAt(menu, {"Save As..."})->isEnabled());
    menu->close();
}

TEST_F(GraphClassTest, AChoiceRedrawsAndLastsAcrossRefreshes) {
    choose({"Legend", "Top"});
    EXPECT_EQ(graph.settings().legend, LegendPlace::Top);
    EXPECT_EQ(chart()->legend()->alignment(), Qt::AlignTop);
    choose({"Node", "Show a label"});
    // With both labels and values shown, each text is the code, a space, and the total with the
    // decimals it was parsed with.
    EXPECT_EQ(chart()->shownTexts(), (std::vector<QString>{"T01 120.50", "T02 80.00", "T03 0.00"}));
    choose({"Title"});
    EXPECT_TRUE(chart()->title().isEmpty());
    // The settings chosen from the menu survive a full refresh, and the menu's checks follow them.
    graph.Refresh(true);
    EXPECT_EQ(chart()->legend()->alignment(), Qt::AlignTop);
    EXPECT_TRUE(chart()->title().isEmpty());
    EXPECT_TRUE(actionAt(rightClick(), {"Legend", "Top"})->isChecked());
    graph.panel()->menu()->close();
}

TEST_F(GraphClassTest, ZoomSizesTheChartAgainstItsRegion) {
    const QSize normal = graph.panel()->chartSize();
    choose({"Zoom", "200%"});
    // At 200% the chart is twice the scroll area's largest viewport. Back at 100%, the resize
    // forces a layout pass, after which the size matches the one before zooming.
    const QSize room = graph.panel()->findChild<QScrollArea*>()->maximumViewportSize();
    EXPECT_EQ(graph.panel()->chartSize(), room * 2);
    choose({"Zoom", "100%"});
    window.resize(641, 400); // a layout pass
    dispatchPending();
    EXPECT_EQ(graph.panel()->chartSize(), normal);
}

TEST_F(GraphClassTest, SaveAsWritesThePictureUnderItsTypesExtension) {
    QTemporaryDir dir;
    AnsweredDialogs dialogs;
    FileDialogService* previous = setFileDialogService(&dialogs);
    // One answer and one type are used per dialog, in order: repairs as type 0, then second.JPG as
    // type 1. The third Save As finds no answer left and counts as cancelled.
    dialogs.answers = {dir.filePath("repairs"), dir.filePath("second.JPG")};
    dialogs.types = {0, 1};
    choose({"Save As..."});
    ASSERT_EQ(dialogs.asked.size(), 1u);
    // askedInThread shows that the dialog was asked from the chart's thread.
    EXPECT_TRUE(dialogs.askedInThread[0]) << "the chart's thread waits for the dialog";
    const QString png = dir.filePath("repairs.png");
    ASSERT_TRUE(QFile::exists(png));
    EXPECT_EQ(QImage(png).size(), graph.panel()->chartSize());
    EXPECT_EQ(graph.savedName(), png);

    QFile::remove(png);
    // Save reuses savedName, so no dialog is opened and the removed file is written again.
    choose({"Save"});
    EXPECT_EQ(dialogs.asked.size(), 1u) << "Save writes where Save As wrote";
    EXPECT_TRUE(QFile::exists(png));

    choose({"Save As..."});
    EXPECT_EQ(QImageReader(dir.filePath("second.JPG")).format(), "jpeg");
    choose({"Save As..."}); // cancelled: nothing more is written
    // Only repairs.png and second.JPG exist. The uppercase JPG already names a jpeg, so no extra
    // extension was added to it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    setFileDialogService(previous);
}

// The type chosen in the dialog makes the picture and its extension, whatever name was typed.
TEST_F(GraphClassTest, TheChosenTypeGivesThePictureAndItsExtension) {
    QTemporaryDir dir;
    const struct {
        const char* typed;
        int type;
        const char* written;
        const char* format;
    } cases[] = {
        {"pie", 1, "pie.jpg", "jpeg"},          {"pie.png", 1, "pie.png.jpg", "jpeg"},
        {"pie.jpeg", 1, "pie.jpeg", "jpeg"},    {"bars", 2, "bars.bmp", "bmp"},
        {"bars.jpg", 0, "bars.jpg.png", "png"},
    };
    // The chosen type's extension is appended unless the typed name already ends in one for that
    // type. So pie.png saved as type 1 becomes pie.png.jpg, while pie.jpeg stays pie.jpeg.
    for (const auto& c : cases) {
        AnsweredDialogs dialogs;
        dialogs.answers = {dir.filePath(c.typed)};
        dialogs.types = {c.type};
        // The dialog service is swapped in for each case and restored straight after the choice.
        FileDialogService* previous = setFileDialogService(&dialogs);
        choose({"Save As..."});
        setFileDialogService(previous);
        EXPECT_EQ(graph.savedName(), dir.filePath(c.written)) << c.typed;
        EXPECT_EQ(QImageReader(dir.filePath(c.written)).format(), c.format) << c.typed;
    }
    // Five distinct names, so each case wrote a file of its own and nothing else was created.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 5) << "nothing but the pictures";
}

// The dialog confirmed "chart"; "chart.png", which the extension makes of it, is another file.
TEST_F(GraphClassTest, SaveAsAsksBeforeReplacingAFileItsExtensionNames) {
    QTemporaryDir dir;
    const QString png = dir.filePath("chart.png");
    QFile kept(png);
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("the user's own picture");
    kept.close();
    AnsweredDialogs dialogs;
    FileDialogService* previous = setFileDialogService(&dialogs);
    KeptBoxes boxes;
    MessageBoxService* previousBoxes = setMessageBoxService(&boxes);
    // The same name is given twice: the first time the default No keeps the file, and the second
    // time the preset Yes replaces it.
    dialogs.answers = {dir.filePath("chart"), dir.filePath("chart")};
    choose({"Save As..."}); // No, the default
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, png.toStdString() + " already exists.\nDo you want to replace it?");
    QFile read(png);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), "the user's own picture");
    read.close();
    // Declining the replacement saves nothing, so no name is recorded.
    EXPECT_TRUE(graph.savedName().isEmpty());
    boxes.answer = ButtonYes;
    choose({"Save As..."});
    EXPECT_EQ(QImage(png).size(), graph.panel()->chartSize()) << "replaced after Yes";
    EXPECT_EQ(graph.savedName(), png);
    setMessageBoxService(previousBoxes);
    setFileDialogService(previous);
}

TEST_F(GraphClassTest, SaveWithoutANameAsksAndAFailedWriteSaysSo) {
    QTemporaryDir dir;
    AnsweredDialogs dialogs;
    FileDialogService* previous = setFileDialogService(&dialogs);
    KeptBoxes boxes;
    MessageBoxService* previousBoxes = setMessageBoxService(&boxes);
    // The folders do not exist, so the write fails. The message box must name the path, and no
    // name is recorded.
    dialogs.answers = {dir.filePath("missing/folder/chart.png")};
    choose({"Save"});
    EXPECT_EQ(dialogs.asked.size(), 1u) << "nothing saved yet: Save asks";
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text.find("missing/folder/chart.png"), std::string::npos);
    EXPECT_TRUE(graph.savedName().isEmpty());
    setMessageBoxService(previousBoxes);
    setFileDialogService(previous);
}

TEST_F(GraphClassTest, PrintHandsTheHookAPageWithinTheMargins) {
    std::vector<ChartPrintPage> pages;
    graph.setPrintHook([&pages](const ChartPrintPage& page) { pages.push_back(page); });
    choose({"Print"});
    choose({"Print best fit"});
    ASSERT_EQ(pages.size(), 2u);
    const QSize pixels = graph.panel()->chartSize();
    const ChartPrintPage& own = pages[0];
    EXPECT_EQ(own.paper, printerPaper(reportPrinter()));
    // Positions are consistent with thousandths of an inch: 20 mm is about 787 and 10 mm about
    // 394. A pixel at 96 dpi is 1000/96, which is the basis of the width check.
    EXPECT_EQ(own.place.topLeft(), QPoint(787, 394)) << "20 mm from the left, 10 from the top";
    EXPECT_NEAR(own.place.width(), pixels.width() * 1000 / 96, 1) << "at its size on screen";
    EXPECT_EQ(own.picture.size(), pixels * 3) << "drawn finer for paper";
    EXPECT_EQ(own.title, "Repairs by workshop store");
    EXPECT_FALSE(own.frame);
    const ChartPrintPage& fit = pages[1];
    // Best fit fills the width between 787 on the left and 394 on the right, and keeps the
    // picture's aspect ratio within 0.01.
    EXPECT_EQ(fit.place.width(), fit.paper.width() - 787 - 394) << "as wide as the margins leave";
    EXPECT_NEAR(double(fit.place.height()) / fit.place.width(), double(pixels.height()) / pixels.width(),
                0.01);
}

TEST_F(GraphClassTest, WithoutAHookPrintGoesToThePrinter) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("chart.pdf");
    // The printer is shared, so it is pointed at a PDF file here, and its output is checked by the
    // %PDF header.
    reportPrinter().setOutputFormat(QPrinter::PdfFormat);
    reportPrinter().setOutputFileName(pdf);
    choose({"Print"});
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(4) == "%PDF");
}

TEST_F(GraphClassTest, KillReleasesTheChart) {
    // QPointer becomes null when the panel is destroyed. After Kill, Refresh builds no new panel
    // and leaves the picture null.
    QPointer<GraphPanel> panel = graph.panel();
    graph.Kill();
    EXPECT_TRUE(panel.isNull());
    graph.Refresh(true);
    EXPECT_EQ(graph.panel(), nullptr);
    EXPECT_TRUE(graph.picture().isNull());
}

TEST_F(GraphClassTest, ThePositionReadOutGoesToTheStatusHook) {
    QStringList readOuts;
    // The hook is called once per mouse move while readOutPosition is on. Turning it off stops the
    // calls.
    graph.setPositionReadOut([&readOuts](const QString& text) { readOuts << text; });
    QWidget* viewport = graph.panel()->view()->viewport();
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 40), viewport->mapToGlobal(QPointF(40, 40)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    EXPECT_EQ(readOuts.size(), 1);
    graph.settings().readOutPosition = false;
    QCoreApplication::sendEvent(viewport, &move);
    EXPECT_EQ(readOuts.size(), 1);
}

} // namespace
} // namespace karvento
