#include "app/termination.h"
#include "common/window_manager.h"
#include "dictionary/global_errors.h"
#include "dictionary/session.h"
#include "dictionary/storage_fixture.h"
#include "frame_fixture.h"
#include "platform/program_globals.h"
#include "platform/report_printer.h"
#include "platform/shell_open.h"
#include "reports/report_numbers.h"
#include "support/stand_in_opener.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPushButton>
#include <QShortcut>
#include <QTemporaryDir>
#include <QThread>
#include <QToolBar>

namespace karvento {
namespace {

// A one-instance list as the catalogues are, enough to see how the frame starts it.
struct TestList : WindowManager {
    // The procedure's name serves as both the window's procedure and its title, which is what
    // activeTitle and windowsTitled compare.
    explicit TestList(const char* procedure)
        : WindowManager(WindowSettings::list(procedure, procedure)) {}
    void buildControls() override {
        // One close button, enough for the window to be built and closed.
        addControl(new QPushButton, ControlKind::Button, QRect(4, 4, 40, 14), 0, ControlRole::Close);
    }
};

// How each start of a test procedure came: its thread and the stack size asked for.
struct Start {
    ThreadKey thread;
    std::size_t stack;
};

class FrameCommands : public FrameTest {
protected:
    std::vector<Start> starts;

    // The user guide window's "View user guide" button, then its other one.
    static std::pair<QPushButton*, QPushButton*> guideButtons(QWidget* guide) {
        QPushButton* view = nullptr;
        QPushButton* cancel = nullptr;
        // Any button other than the view button is taken as the other one; with more than two, the
        // last one wins.
        for (QPushButton* b : guide->findChildren<QPushButton*>())
            (b->text() == "View user guide" ? view : cancel) = b;
        return {view, cancel};
    }

    void addList(const char* name) {
        procedureTable()[name] = [this, name](const ProcedureArguments&) {
            // Recorded before Run, so a start that only brings a running copy forward is counted
            // too.
            starts.push_back({currentThreadKey(), s.current().stackRequested()});
            TestList(name).Run();
        };
    }
    QString activeTitle() const {
        QMdiSubWindow* active = area()->activeSubWindow();
        return active ? active->windowTitle() : QString();
    }
    static std::vector<QWidget*> windowsTitled(const QString& title) {
        std::vector<QWidget*> found;
        // Only visible windows count, so a window that was closed drops out.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == title) found.push_back(w);
        return found;
    }
    bool commandsEnabled() const {
        // The menu bar's enabled state stands for the frame's commands.
        return static_cast<QMainWindow*>(frameWindow())->menuWidget()->isEnabled();
    }
};

TEST_F(FrameCommands, ABuiltProcedureStartsOnItsOwnThreadAndASecondStartBringsItForward) {
    addList("BrowseUnidades");
    addList("BrowseAseguradoras");
    openFrame();
    pick(-2); // Files, Vehicles
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_NE(starts[0].thread, 0u) << "a thread of its own";
    // The menu item asks for a stack of 50000 and the toolbar button later asks for 25000, so the
    // recorded stack shows which command ran.
    EXPECT_EQ(starts[0].stack, 50000u);
    pick(-3);
    ASSERT_EQ(area()->subWindowList().size(), 2);
    EXPECT_EQ(activeTitle(), "BrowseAseguradoras");

    pick(-100); // the toolbar's vehicle button: the same registered procedure
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[2].stack, 25000u);
    EXPECT_EQ(area()->subWindowList().size(), 2) << "no second copy";
    EXPECT_EQ(activeTitle(), "BrowseUnidades") << "the running copy comes forward";
    // Two threads, one for each running list: the third start ended once it had brought the first
    // copy forward.
    EXPECT_EQ(s.liveThreads(), 2u);
    pick(-2);
    EXPECT_EQ(area()->subWindowList().size(), 2);
}

TEST_F(FrameCommands, AnItemWhoseProcedureIsNotBuiltDoesNothing) {
    // Taking the name out of the table leaves item -4 without a built procedure.
    procedureTable().erase("BrowseFabricantes");
    openFrame();
    pick(-4);
    EXPECT_EQ(s.liveThreads(), 0u);
    EXPECT_TRUE(area()->subWindowList().isEmpty());
    EXPECT_TRUE(commandsEnabled());
}

TEST_F(FrameCommands, CompanyNameIsTheFirstLineasRecordInKeyOrder) {
    // An empty company file gives an empty name; three companies stored out of order give the one
    // that comes first by key.
    const struct {
        std::vector<const char*> companies;
        const char* expected;
    } cases[] = {
        {{}, ""},
        {{"Zeta Fletes", "Alfa Transportes", "Media Carga"}, "Alfa Transportes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Each case starts from a fresh company file.
        QFile::remove(dir.filePath("LINEAS.DTK"));
        {
            // The session is closed at the end of this block, before the frame reads the file.
            Session t(dataDirectory());
            t.Relate.LINEAS.Open();
            for (const char* company : c.companies) {
                t.LIN.clear();
                t.LIN.EMPRESA = company;
                ASSERT_EQ(t.Access.LINEAS.Insert(), 0);
            }
        }
        // Cleared so that a name left by an earlier case can't pass the empty expectation.
        GLO.EMPRESA = "";
        frameDone = false;
        openFrame();
        EXPECT_EQ(GLO.EMPRESA.text(), c.expected);
        // The frame is closed before the next case opens one again.
        requestFrameClose();
        dispatchPending();
        ASSERT_TRUE(frameDone);
    }
}

TEST_F(FrameCommands, EveryPickOfTheUserGuideOpensOneMoreWindow) {
    struct RecordingShell : ShellService {
        std::vector<QString> opened;
        bool answer = true;
        // Records each path; when answer is false it calls notOpened, as a shell that found no
        // program would.
        void open(const QString& path, QWidget*, std::function<void()> notOpened) override {
            opened.push_back(path);
            if (!answer) notOpened();
        }
    } recording;
    ShellService* previous = setShellService(&recording);
    openFrame();
    pick(-99);
    // A second pick opens a second guide window, unlike a second start of a list.
    pick(-99);
    const std::vector<QWidget*> guides = windowsTitled("User guide");
    ASSERT_EQ(guides.size(), 2u);
    const auto [view, cancel] = guideButtons(guides[0]);
    ASSERT_TRUE(view && cancel);
    EXPECT_EQ(cancel->text(), "&Cancel");
    EXPECT_FALSE(cancel->icon().isNull());
    EXPECT_EQ(cancel->toolTip(), "Cancel data entry");
    EXPECT_TRUE(view->toolTip().isEmpty());

    view->click();
    dispatchPending();
    view->click();
    dispatchPending();
    // Each click hands the shell the same relative path.
    EXPECT_EQ(recording.opened, (std::vector<QString>{"./manual.pdf", "./manual.pdf"}));
    EXPECT_EQ(windowsTitled("User guide").size(), 2u) << "the window stays open";

    // A guide no program opens is told with where it is.
    testing::ScriptedBoxes boxes;
    MessageBoxService* previousBoxes = setMessageBoxService(&boxes);
    recording.answer = false;
    view->click();
    dispatchPending();
    // The earlier message box service is put back before the checks are made.
    setMessageBoxService(previousBoxes);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "User guide");
    EXPECT_EQ(boxes.shown[0].text, "No program on this computer opened the user guide " +
                                       QDir::current().absoluteFilePath("manual.pdf").toStdString() + ".");
    EXPECT_EQ(windowsTitled("User guide").size(), 2u);
    // Cancel closes only the first guide window.
    cancel->click();
    dispatchPending();
    EXPECT_EQ(windowsTitled("User guide").size(), 1u);
    setShellService(previous);
}

// A guide the desktop's opener gives up on only after the program stopped waiting is told then, with its
// place; meanwhile the guide's window answers as ever.
TEST_F(FrameCommands, AUserGuideNoProgramOpenedIsToldWhenTheOpenerGivesUpLate) {
    QTemporaryDir openers;
    const testing::StandInOpener opener(openers.path(), QStringLiteral("xdg-open"),
                                        testing::StandInOpener::exitWhenLetGo(3));
    // The desktop shell runs that opener and waits on it for 200 only.
    OpenerShell desktop(opener.path, 200);
    ShellService* previous = setShellService(&desktop);
    testing::ScriptedBoxes boxes;
    MessageBoxService* previousBoxes = setMessageBoxService(&boxes);
    openFrame();
    pick(-99);
    const std::vector<QWidget*> guides = windowsTitled("User guide");
    ASSERT_EQ(guides.size(), 1u);
    const auto [view, cancel] = guideButtons(guides[0]);
    ASSERT_TRUE(view && cancel);
    view->click();
    // The opener has received its argument before the window is cancelled.
    ASSERT_TRUE(pumpUntil([&] { return !opener.given().isEmpty(); }));
    cancel->click();
    ASSERT_TRUE(pumpUntil([&] { return windowsTitled("User guide").empty(); }));
    EXPECT_TRUE(boxes.shown.empty()) << "nothing is told while the opener tries";
    opener.letGo();
    // Once the opener exits, the message appears, although its guide window is already gone.
    EXPECT_TRUE(pumpUntil([&] { return !boxes.shown.empty(); }));
    setMessageBoxService(previousBoxes);
    setShellService(previous);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "User guide");
    const std::string guide = QDir::current().absoluteFilePath("manual.pdf").toStdString();
    EXPECT_EQ(boxes.shown[0].text, "No program on this computer opened the user guide " + guide + ".");
    // The opener was given the guide's absolute path.
    EXPECT_EQ(QDir::cleanPath(QString::fromUtf8(opener.given())).toStdString(), guide);
}

// The filter windows run on the frame's thread with their arguments: the frame's commands wait, the
// windows of other threads go on.
TEST_F(FrameCommands, FiltersRunOnTheFramesThreadWithTheirArguments) {
    std::vector<QString> calls;
    for (const char* name : {"FiltroFechas", "FiltroFechaUnidad"})
        procedureTable()[name] = [&calls, name](const ProcedureArguments& a) {
            calls.push_back(QStringLiteral("%1(%2, %3) on %4")
                                .arg(name)
                                .arg(a.report)
                                .arg(a.caption)
                                .arg(currentThreadKey()));
            TestList("Filter").Run();
        };
    // Items -46 and -39 are live only because these reports exist.
    standInReport(reports::ReportFilter::Dates, 1);
    standInReport(reports::ReportFilter::DatesAndCodes, 13);
    addList("BrowseUnidades");
    openFrame();
    pick(-2);
    // A list on another thread, to see that its window stays usable while a filter waits.
    QMdiSubWindow* vehicles = area()->subWindowList().front();
    for (int number : {-46, -39}) {
        pick(number);
        EXPECT_FALSE(commandsEnabled()) << "the menus and toolbar wait";
        EXPECT_FALSE(frameWindow()->findChild<QToolBar*>()->isEnabled());
        EXPECT_TRUE(vehicles->widget()->isEnabled()) << "other threads' windows go on";
        // Closing the filter window ends it and gives the frame its commands back.
        area()->activeSubWindow()->close();
        dispatchPending();
        EXPECT_TRUE(commandsEnabled());
    }
    EXPECT_EQ(calls,
              (std::vector<QString>{"FiltroFechas(1, ) on 0", "FiltroFechaUnidad(13, Unidades) on 0"}));
}

// Reports, Fuel fill, By date (report 1) and Reports, MPG (report 13 over vehicles): the filter window
// opens on the frame's thread, the code-range one under the caption of its item.
TEST_F(FrameCommands, TheFiltersOfTheReportsMenuWaitOnTheFramesThread) {
    // An item is live only once its report exists: stand-ins for this test.
    standInReport(reports::ReportFilter::Dates, 1);
    standInReport(reports::ReportFilter::DatesAndCodes, 13);
    openFrame();
    for (const int number : {-46, -39}) {
        pick(number);
        ASSERT_EQ(windowsTitled("Filter report").size(), 1u) << number;
        EXPECT_FALSE(commandsEnabled());
        QWidget* filter = windowsTitled("Filter report").front();
        if (number == -39) {
            // The code-range group carries the caption of the item that opened it.
            auto* codes = filter->findChild<QGroupBox*>(QStringLiteral("?GROUP2"));
            ASSERT_NE(codes, nullptr);
            EXPECT_EQ(codes->title(), QStringLiteral("Unidades"));
        }
        filter->close();
        dispatchPending();
        EXPECT_TRUE(windowsTitled("Filter report").empty());
        EXPECT_TRUE(commandsEnabled());
    }
}

TEST_F(FrameCommands, AFilterItemWhoseReportIsNotBuiltDoesNothing) {
    // Reports, Accident, By date (report 4) and By vehicle (report 6), as if their reports were missing.
    reports::reportNumbers().erase({reports::ReportFilter::Dates, 4});
    reports::reportNumbers().erase({reports::ReportFilter::DatesAndCodes, 6});
    openFrame();
    for (const int number : {-71, -72}) {
        pick(number);
        EXPECT_TRUE(windowsTitled("Filter report").empty()) << number;
        EXPECT_TRUE(commandsEnabled());
    }
}

// Reports, Tickets, Pending of payment: the report runs on a thread of its own, with no filter window; the
// frame's commands stay usable while its preview is open.
TEST_F(FrameCommands, PendingTicketsStartOnAThreadOfTheirOwn) {
    {
        // A ticket stored before the frame opens, for the report to read.
        Session t(dataDirectory());
        t.Access.INFRACCI.Open();
        t.INF.clear();
        t.INF.DOCUMENTO = "B001";
        t.INF.FECHA = 80000;
        ASSERT_EQ(t.Access.INFRACCI.Insert(), 0);
    }
    openFrame();
    pick(-65);
    QElapsedTimer clock;
    clock.start();
    // The report starts on its own thread, so its preview is awaited for up to ten seconds while
    // events are dispatched.
    while (windowsTitled("Report Preview").empty() && clock.elapsed() < 10000) {
        dispatchPending();
        QThread::msleep(5);
    }
    ASSERT_EQ(windowsTitled("Report Preview").size(), 1u);
    EXPECT_TRUE(windowsTitled("Filter report").empty());
    EXPECT_TRUE(commandsEnabled());
    // The report's thread is the only one running, and it ends with its preview.
    EXPECT_EQ(s.liveThreads(), 1u);
    windowsTitled("Report Preview").front()->close();
    dispatchPending();
    EXPECT_EQ(s.liveThreads(), 0u);
}

TEST_F(FrameCommands, ExitAndAltF4CloseTheFrame) {
    // Once through the Exit item and once through the frame's Alt+F4 shortcut, each round on a
    // fresh frame.
    for (bool shortcut : {false, true}) {
        frameDone = false;
        openFrame();
        if (shortcut) {
            // The first shortcut found on the frame is taken to be Alt+F4, which the next line
            // checks.
            auto* altF4 = frameWindow()->findChild<QShortcut*>();
            ASSERT_EQ(altF4->key(), QKeySequence(Qt::ALT | Qt::Key_F4));
            emit altF4->activated();
            dispatchPending();
        } else {
            pick(-16);
        }
        EXPECT_TRUE(frameDone);
        EXPECT_EQ(frameWindow(), nullptr);
    }
}

TEST_F(FrameCommands, PrinterSetupAsksForTheReportsPrinterWithoutBlocking) {
    // One named printer, so that setup opens its dialog instead of the no-printer message.
    const PrinterNames previous = setPrinterNames([] { return QStringList{"Office"}; });
    openFrame();
    pick(-15);
    // The printer list is put back right after the pick.
    setPrinterNames(previous);
    QPrintDialog* dialog = frameWindow()->findChild<QPrintDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    QStringList accepts;
    for (auto* buttons : dialog->findChildren<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) accepts << ok->text();
    EXPECT_EQ(accepts, QStringList{"OK"}) << "it sets the printer up, it prints nothing";
    // The dialog is not modal, yet the frame's commands wait until it is closed.
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->printer(), &reportPrinter());
    EXPECT_FALSE(commandsEnabled());
    dialog->reject();
    dispatchPending();
    EXPECT_EQ(frameWindow()->findChild<QPrintDialog*>(), nullptr);
    EXPECT_TRUE(commandsEnabled());
}

// With no printer installed, printer setup says so instead of offering an empty list.
TEST_F(FrameCommands, PrinterSetupWithoutAPrinterSaysSo) {
    testing::ScriptedBoxes boxes;
    MessageBoxService* previousBoxes = setMessageBoxService(&boxes);
    const PrinterNames previous = setPrinterNames([] { return QStringList{}; });
    openFrame();
    pick(-15);
    setPrinterNames(previous);
    setMessageBoxService(previousBoxes);
    EXPECT_EQ(frameWindow()->findChild<QPrintDialog*>(), nullptr);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown.front().text.find("No printer is installed"), std::string::npos);
    EXPECT_TRUE(commandsEnabled());
}

// A fatal message ends the program in order: every thread's windows close and store their places (a
// filter window over the frame too), the frame closes, and the exit code says it failed.
TEST_F(FrameCommands, AFatalMessageClosesEverythingInOrder) {
    // The current termination hook is saved and cleared, then put back after both rounds. Each
    // round installs the termination again before its frame opens.
    const GlobalErrors::TerminationHook previous = globalErrors().setTerminationHook(nullptr);
    procedureTable()["FiltroFechas"] = [](const ProcedureArguments&) { TestList("Filter").Run(); };
    standInReport(reports::ReportFilter::Dates, 1);
    addList("BrowseUnidades");
    for (bool filterOpen : {false, true}) {
        SCOPED_TRACE(filterOpen);
        installTermination();
        frameDone = false;
        openFrame();
        pick(-2);
        if (filterOpen) pick(-46);
        bool unwound = true;
        // A thread of its own raises error 26 on a table file; Throw does not return to it.
        s.start([&unwound] {
            globalErrors().Throw(26, {"UNIDADES.DTK", "damaged", "", "", ""});
            unwound = false; // never reached
        });
        dispatchPending();
        EXPECT_TRUE(unwound);
        EXPECT_TRUE(frameDone);
        EXPECT_NE(programExitCode(), 0);
        // Each window stored its place on closing: the list and the frame in both rounds, the
        // filter window only in the round that opened it.
        EXPECT_EQ(INIMgr().fetch("BrowseUnidades", "Maximize"), "No");
        EXPECT_EQ(INIMgr().fetch("Main", "Maximize"), "No");
        EXPECT_EQ(INIMgr().fetch("Filter", "Maximize").has_value(), filterOpen);
    }
    globalErrors().setTerminationHook(previous);
}

} // namespace
} // namespace karvento
