#include "common/window_look.h"
#include "platform/thread_windows.h"
#include "report_fibers.h"
#include "reports/catalogue_listings.h"
#include "reports/engine/preview_window.h"
#include "reports/engine/report_manager.h"
#include "reports/engine/report_procedure.h"
#include "reports/engine/window_geometry.h"
#include "runtime/collation.h"
#include "runtime/date.h"
#include "sample_report.h"
#include "support/answered_dialogs.h"

#include <QCursor>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>

namespace karvento::reports {
namespace {

using testing::ReportThreadTest;

class ReportManagerTest : public ReportThreadTest {
protected:
    void addDrivers(int count) {
        tables->Access.CHOFERES.Open();
        for (int i = 1; i <= count; ++i) {
            tables->CHO.clear();
            tables->CHO.CLAVE = "C" + std::to_string(100 + i);
            tables->CHO.NOMBRE = "Driver " + std::to_string(i);
            ASSERT_EQ(tables->Access.CHOFERES.Insert(), 0);
        }
        tables->Access.CHOFERES.Close();
    }
    // Starts the drivers' listing on a thread of its own; the answer it leaves lands in `response`.
    void startListing() {
        s.start([this] {
            ReporteChoferes();
            response = session().GlobalResponse;
            ended = true;
        });
    }

    int response = -1;
    bool ended = false;
};

// The listing's thread waits on its preview without an event loop of its own; closing the preview ends
// the procedure with the answer completed; every window kept its place in the INI file.
TEST_F(ReportManagerTest, ListingRunsOnItsThreadAndWaitsForThePreview) {
    addDrivers(5);
    GLO.EMPRESA = "Transportes del Norte";
    startListing();
    ASSERT_TRUE(pumpUntil([] { return windowTitled(QStringLiteral("Report Preview")) != nullptr; }));
    auto* preview = PreviewWindow::of(windowTitled(QStringLiteral("Report Preview")));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->pageCount(), 2);
    EXPECT_EQ(windowTitled(QStringLiteral("Printing...")), nullptr) << "the progress window hides";
    dispatchPending();
    EXPECT_FALSE(ended) << "the procedure waits for its preview";

    preview->outer()->close();
    ASSERT_TRUE(pumpUntil([this] { return ended; }));
    EXPECT_EQ(response, 1);
    EXPECT_TRUE(INIMgr().fetch(QStringLiteral("ReporteChoferes"), QStringLiteral("Maximize")));
    EXPECT_TRUE(INIMgr().fetch(QStringLiteral("_PreviewWindow_"), QStringLiteral("Maximize")));
}

// Save As from the preview's menu asks its file on the report's thread, which waits on the dialog; the
// preview stays open.
TEST_F(ReportManagerTest, SaveAsAsksTheFileOnTheReportsThread) {
    addDrivers(2);
    QTemporaryDir dir;
    AnsweredDialogs dialogs;
    dialogs.answers = {dir.filePath(QStringLiteral("drivers"))};
    FileDialogService* previous = setFileDialogService(&dialogs);
    startListing();
    ASSERT_TRUE(pumpUntil([] { return windowTitled(QStringLiteral("Report Preview")) != nullptr; }));
    auto* preview = PreviewWindow::of(windowTitled(QStringLiteral("Report Preview")));
    ASSERT_NE(preview, nullptr);
    QString savedAs;
    preview->setSavedHandler([&savedAs](const QString& name, bool) { savedAs = name; });

    buttonIn(preview->outer(), QStringLiteral("Save As..."))->click();
    ASSERT_TRUE(pumpUntil([preview] { return preview->outer()->findChild<QMenu*>() != nullptr; }));
    QMenu* menu = preview->outer()->findChild<QMenu*>();
    const QList<QAction*> actions = menu->actions();
    const auto text = std::find_if(actions.begin(), actions.end(),
                                   [](QAction* a) { return a->text() == QStringLiteral("Text"); });
    ASSERT_NE(text, actions.end());
    (*text)->trigger();
    ASSERT_TRUE(pumpUntil([&savedAs] { return !savedAs.isEmpty(); }));
    setFileDialogService(previous);

    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Save as TXT File"));
    EXPECT_EQ(dialogs.askedInThread, std::vector<bool>{true});
    EXPECT_EQ(savedAs, dir.filePath(QStringLiteral("drivers.TXT")));
    EXPECT_TRUE(QFileInfo::exists(savedAs));
    EXPECT_FALSE(ended);
    preview->outer()->close();
    ASSERT_TRUE(pumpUntil([this] { return ended; }));
}

// A long save writes page by page on the report's thread: while it runs, the toolkit dispatches its events
// and the other threads take their turns between pages.
TEST_F(ReportManagerTest, OtherThreadsStayLiveWhileALongSaveRuns) {
    addDrivers(60);
    QTemporaryDir dir;
    AnsweredDialogs dialogs;
    dialogs.answers = {dir.filePath(QStringLiteral("drivers"))};
    FileDialogService* previous = setFileDialogService(&dialogs);
    startListing();
    ASSERT_TRUE(pumpUntil([] { return windowTitled(QStringLiteral("Report Preview")) != nullptr; }));
    auto* preview = PreviewWindow::of(windowTitled(QStringLiteral("Report Preview")));
    ASSERT_NE(preview, nullptr);
    ASSERT_GT(preview->pageCount(), 5);
    bool saved = false;
    preview->setSavedHandler([&saved](const QString&, bool) { saved = true; });
    const auto saving = [&] { return !dialogs.asked.empty() && !saved; };
    int otherSlices = 0;
    int timerTicks = 0;
    bool watching = true;
    s.start([&] {
        while (watching) {
            if (saving()) ++otherSlices;
            yieldSlice();
        }
    });
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (saving()) ++timerTicks;
    });
    timer.start(0);

    buttonIn(preview->outer(), QStringLiteral("Save As..."))->click();
    ASSERT_TRUE(pumpUntil([preview] { return preview->outer()->findChild<QMenu*>() != nullptr; }));
    preview->outer()->findChild<QMenu*>()->actions().back()->trigger(); // Text
    ASSERT_TRUE(pumpUntil([&saved] { return saved; }));
    setFileDialogService(previous);
    timer.stop();
    watching = false;

    EXPECT_GE(otherSlices, preview->pageCount() - 1) << "another thread ran between the pages";
    EXPECT_GT(timerTicks, 0) << "the toolkit dispatched events during the save";
    preview->outer()->close();
    ASSERT_TRUE(pumpUntil([this] { return ended; }));
}

// A long save shows the report's own progress window again, as "Saving..." with the file's name, its
// thermometer counting the pages written of the pages, under the wait cursor; the other threads run
// between the pages, and the window hides once the file is whole.
TEST_F(ReportManagerTest, ALongSaveShowsTheProgressWindowPageByPage) {
    const ReportLayout layout = testing::sampleLayout();
    const MemoryValues globals = testing::sampleGlobals();
    MemoryRecordSource records({"CAR:UNIDAD", "UNI:DESCRIPCION", "CAR:ESTACION", "EST:NOMBRE", "CAR:FECHA",
                                "CAR:LITROS", "CAR:IMPORTE"});
    for (int i = 0; i < 20000; ++i)
        records.addRow({FieldValue::text("A01"), FieldValue::text("Pickup 2005"), FieldValue::text("E1"),
                        FieldValue::text("Gas del Norte"), FieldValue::date(dayNumber(2007, 3, 1) + i / 10),
                        FieldValue::number(Decimal(10)), FieldValue::number(Decimal(315))});
    ReportManager* manager = nullptr;
    s.start([&] {
        ReportManager window(layout, records, globals, "CAR:UNIDAD");
        manager = &window;
        window.Run();
        manager = nullptr;
        ended = true;
    });
    ASSERT_TRUE(pumpUntil([] { return windowTitled(QStringLiteral("Report Preview")) != nullptr; }, 120000));
    auto* preview = PreviewWindow::of(windowTitled(QStringLiteral("Report Preview")));
    ASSERT_NE(preview, nullptr);
    ASSERT_GE(preview->pageCount(), 1000);
    preview->setSaveProgress(manager, 0); // shown from the first page, however fast the machine
    QTemporaryDir dir;
    AnsweredDialogs dialogs;
    dialogs.answers = {dir.filePath(QStringLiteral("fleet"))};
    FileDialogService* previous = setFileDialogService(&dialogs);
    bool saved = false;
    preview->setSavedHandler([&saved](const QString&, bool written) { saved = written; });

    struct Seen {
        QString name;
        int thermometer;
        QString percent;
        bool waitCursor;
        bool cancelShown;
        bool enabled;
    };
    std::vector<Seen> seen;
    bool watching = true;
    s.start([&] {
        while (watching) {
            if (QWidget* progress = windowTitled(QStringLiteral("Saving..."))) {
                EXPECT_EQ(progress, manager->outer()) << "the report's own progress window";
                QString name;
                for (QLabel* label : progress->findChildren<QLabel*>())
                    if (label->text().startsWith(QStringLiteral("fleet"))) name = label->text();
                seen.push_back({name, manager->thermometer()->value(), manager->percentLabel()->text(),
                                QApplication::overrideCursor() &&
                                    QApplication::overrideCursor()->shape() == Qt::WaitCursor,
                                buttonIn(progress, QStringLiteral("Cancel"))->isVisible(),
                                progress->isEnabled()});
            }
            yieldSlice();
        }
    });
    buttonIn(preview->outer(), QStringLiteral("Save As..."))->click();
    ASSERT_TRUE(pumpUntil([preview] { return preview->outer()->findChild<QMenu*>() != nullptr; }));
    preview->outer()->findChild<QMenu*>()->actions().back()->trigger(); // Text
    ASSERT_TRUE(pumpUntil([&saved] { return saved; }, 120000));
    setFileDialogService(previous);
    dispatchPending();
    watching = false;

    ASSERT_GE(seen.size(), std::size_t(preview->pageCount() - 1)) << "seen between the pages";
    int distinct = 0;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].name, QStringLiteral("fleet.TXT"));
        EXPECT_EQ(seen[i].percent, QStringLiteral("%1% Completo").arg(seen[i].thermometer));
        EXPECT_TRUE(seen[i].waitCursor);
        EXPECT_FALSE(seen[i].cancelShown) << "a save is not cancelled half-way";
        EXPECT_TRUE(seen[i].enabled) << "not greyed out";
        if (i > 0) EXPECT_GE(seen[i].thermometer, seen[i - 1].thermometer);
        distinct += i == 0 || seen[i].thermometer != seen[i - 1].thermometer;
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_EQ(distinct, 101) << "0% to 100%";
    EXPECT_EQ(seen.back().thermometer, 100);
    EXPECT_EQ(windowTitled(QStringLiteral("Saving...")), nullptr) << "hidden once the file is whole";
    EXPECT_FALSE(manager->outer()->isEnabled()) << "under the preview again";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("fleet.TXT"))).size() > 0, true);
    preview->outer()->close();
    ASSERT_TRUE(pumpUntil([this] { return ended; }));
}

// Print opens the page-selection window on the report's thread; its OK prints the chosen pages and the
// window keeps its place under its own section.
TEST_F(ReportManagerTest, PrintAsksThePagesOnTheReportsThreadAndKeepsThatWindowsPlace) {
    addDrivers(5);
    startListing();
    ASSERT_TRUE(pumpUntil([] { return windowTitled(QStringLiteral("Report Preview")) != nullptr; }));
    auto* preview = PreviewWindow::of(windowTitled(QStringLiteral("Report Preview")));
    ASSERT_NE(preview, nullptr);
    std::vector<std::pair<int, int>> printed;
    preview->setPrintHandler([&](int from, int to) { printed.emplace_back(from, to); });

    buttonIn(preview->outer(), QStringLiteral("Print..."))->click();
    ASSERT_TRUE(pumpUntil([] { return windowTitled(QStringLiteral("Pages to print")) != nullptr; }));
    QWidget* pages = windowTitled(QStringLiteral("Pages to print"));
    const QList<QSpinBox*> boxes = pages->findChildren<QSpinBox*>();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1]->value(), preview->pageCount());
    boxes[0]->setValue(2);
    buttonIn(pages, QStringLiteral("OK"))->click();
    ASSERT_TRUE(pumpUntil([&printed] { return !printed.empty(); }));
    EXPECT_EQ(printed, (std::vector<std::pair<int, int>>{{2, 2}}));
    EXPECT_EQ(windowTitled(QStringLiteral("Pages to print")), nullptr);
    EXPECT_TRUE(INIMgr().fetch(kAskPagesSection, QStringLiteral("XPos")));

    buttonIn(preview->outer(), QStringLiteral("Print..."))->click();
    ASSERT_TRUE(pumpUntil([] { return windowTitled(QStringLiteral("Pages to print")) != nullptr; }));
    buttonIn(windowTitled(QStringLiteral("Pages to print")), QStringLiteral("Cancel"))->click();
    ASSERT_TRUE(pumpUntil([] { return windowTitled(QStringLiteral("Pages to print")) == nullptr; }));
    dispatchPending();
    EXPECT_EQ(printed.size(), 1u) << "Cancel prints nothing";
    EXPECT_FALSE(ended);
    preview->outer()->close();
    ASSERT_TRUE(pumpUntil([this] { return ended; }));
}

// No record: the progress window closes at once, no preview, no message, the answer is cancelled.
TEST_F(ReportManagerTest, AnEmptyTableClosesAtOnceWithoutPreview) {
    startListing();
    ASSERT_TRUE(pumpUntil([this] { return ended; }));
    EXPECT_EQ(response, 2);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->windowTitle().toStdString();
}

// Cancel before the loop has finished: no preview, the answer is cancelled.
TEST_F(ReportManagerTest, CancelGivesNoPreview) {
    addDrivers(3);
    WindowManager::holdTimers(true);
    startListing();
    dispatchPending(); // the progress window is open; its first timer event is yet to come
    QWidget* progress = windowTitled(QStringLiteral("Printing..."));
    ASSERT_NE(progress, nullptr);
    QPushButton* cancel = buttonIn(progress, QStringLiteral("Cancel"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(cancel->toolTip().isEmpty());
    cancel->click();
    WindowManager::holdTimers(false);
    ASSERT_TRUE(pumpUntil([this] { return ended; }));
    EXPECT_EQ(response, 2);
    EXPECT_EQ(windowTitled(QStringLiteral("Report Preview")), nullptr);
    EXPECT_TRUE(INIMgr().fetch(QStringLiteral("ReporteChoferes"), QStringLiteral("Maximize")))
        << "the progress window keeps its place under the procedure's name";
}

// The thermometer and the "NN% Completo" text show the same percentage from the moment the report opens.
TEST_F(ReportManagerTest, ProgressWindowShowsThePercentage) {
    addDrivers(3);
    startListing();
    dispatchPending();
    QWidget* progress = windowTitled(QStringLiteral("Printing..."));
    ASSERT_NE(progress, nullptr);
    QProgressBar* bar = progress->findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    QStringList texts;
    for (QLabel* label : progress->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("%1% Completo").arg(bar->value())))
        << texts.join('|').toStdString();
    ASSERT_TRUE(pumpUntil([] { return windowTitled(QStringLiteral("Report Preview")) != nullptr; }));
    windowTitled(QStringLiteral("Report Preview"))->close();
    ASSERT_TRUE(pumpUntil([this] { return ended; }));
}

// Closing the program while a preview is open ends the report's thread and takes the preview with it.
TEST_F(ReportManagerTest, ShutDownClosesTheOpenPreview) {
    addDrivers(2);
    startListing();
    ASSERT_TRUE(pumpUntil([] { return windowTitled(QStringLiteral("Report Preview")) != nullptr; }));
    s.closeDown();
    ASSERT_TRUE(pumpUntil([this] { return ended; }));
    EXPECT_EQ(windowTitled(QStringLiteral("Report Preview")), nullptr);
}

// Reports keep out of the one-instance registry: the same listing runs on two threads at once, each with its
// own progress window, loop and preview.
TEST_F(ReportManagerTest, TheSameListingRunsOnTwoThreadsAtOnce) {
    addDrivers(2);
    int answers = 0;
    for (int i = 0; i < 2; ++i)
        s.start([&answers] {
            ReporteChoferes();
            answers += session().GlobalResponse;
        });
    const auto previews = [] {
        std::vector<QWidget*> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QStringLiteral("Report Preview")) open.push_back(w);
        return open;
    };
    ASSERT_TRUE(pumpUntil([&] { return previews().size() == 2; }));
    for (QWidget* preview : previews())
        preview->close();
    ASSERT_TRUE(pumpUntil([&] { return answers == 2; }));
}

// The progress window's look comes from the layout: by default its own font and Cancel with the cancel
// icon; the plain look takes the system's font and a Cancel button without icon at (45, 42), 50 x 15.
TEST_F(ReportManagerTest, TheProgressWindowLooksAsItsLayoutSays) {
    addDrivers(2);
    for (const bool plain : {false, true}) {
        ended = false;
        WindowManager::holdTimers(true);
        s.start([this, plain] {
            ReportDeclaration report = ReporteChoferesDeclaration();
            if (plain) report.layout.progress = ProgressLook::plain();
            runReport(report);
            ended = true;
        });
        dispatchPending(); // the progress window is open; its first timer event is yet to come
        QWidget* progress = windowTitled(QStringLiteral("Printing..."));
        ASSERT_NE(progress, nullptr);
        QPushButton* cancel = buttonIn(progress, QStringLiteral("Cancel"));
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->icon().isNull(), plain);
        EXPECT_TRUE(cancel->toolTip().isEmpty());
        const QFont font = plain ? QApplication::font() : windowFont();
        EXPECT_EQ(cancel->font().family(), font.family());
        EXPECT_EQ(cancel->geometry(),
                  DialogUnits(font).rect(plain ? QRect(45, 42, 50, 15) : QRect(45, 42, 50, 14)));
        cancel->click();
        WindowManager::holdTimers(false);
        ASSERT_TRUE(pumpUntil([this] { return ended; }));
    }
}

// The per-record step tests the range the report took when it started: a window that changes the
// program-wide values while the report runs changes nothing in it.
TEST_F(ReportManagerTest, TheRecordStepSeesTheValuesTakenAtTheStart) {
    addDrivers(4);
    GLO.CLAVE1 = "C101";
    GLO.CLAVE2 = "C102";
    std::vector<std::string> printed;
    s.start([this, &printed] {
        ReportHooks hooks;
        hooks.takeRecord = [&printed](LayoutEngine& engine, const RecordSource& record,
                                      const ValueSource& globals) {
            const std::string code = record.value("CHO:CLAVE").text();
            if (compareKeys(code, globals.value("GLO:CLAVE1").text()) < 0 ||
                compareKeys(code, globals.value("GLO:CLAVE2").text()) > 0)
                return;
            printed.push_back(code);
            engine.printDetail(record);
        };
        runReport(ReporteChoferesDeclaration(), hooks);
        ended = true;
    });
    dispatchPending(); // the report has started; no record is read yet
    GLO.CLAVE2 = "C104";
    ASSERT_TRUE(pumpUntil([] { return windowTitled(QStringLiteral("Report Preview")) != nullptr; }));
    windowTitled(QStringLiteral("Report Preview"))->close();
    ASSERT_TRUE(pumpUntil([this] { return ended; }));
    EXPECT_EQ(printed, (std::vector<std::string>{"C101", "C102"}));
}

} // namespace
} // namespace karvento::reports
