/*
 * Checks how windows run on separate threads started by the fixture. A form called from a list
 * disables only that list; the request value and message boxes stay within their own thread; a
 * registered procedure runs only once; shutdown ends every thread; and long work that yields
 * leaves the other windows responding. Tests find windows by title and buttons by their exact
 * text, including the & mnemonic, and click them from the test. They then pump so each thread
 * takes the resulting events, and read back from the shared trace what the demo windows did.
 */
#include "common/focus_marker.h"
#include "common/vs_thread_mgr.h"
#include "common/window_manager.h"
#include "dictionary/session.h"
#include "platform/fiber_message_box.h"
#include "platform/thread_windows.h"
#include "window_test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>

namespace karvento {
namespace {

using demo::findIn;
using demo::trace;
using demo::windowTitled;

// Returns the first button whose text matches exactly, including the & mnemonic, or null when
// either the window or the button is missing.
QPushButton* button(const QString& window, const QString& text) {
    QWidget* w = windowTitled(window);
    if (!w) return nullptr;
    for (auto* b : w->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// A missing button is reported as a non-fatal failure, so the test goes on and the other checks
// still run.
void press(const QString& window, const QString& text) {
    QPushButton* b = button(window, text);
    if (!b) {
        ADD_FAILURE() << "no button " << text.toStdString() << " in " << window.toStdString();
        return;
    }
    b->click();
}

// Takes the window itself, for when two open windows share a title, as the two demo forms here do.
void pressIn(QWidget* window, const QString& text) {
    for (auto* b : window->findChildren<QPushButton*>())
        if (b->text() == text) return b->click();
    ADD_FAILURE() << "no button " << text.toStdString();
}

// Both orders of closing are tried, so one thread's form closing never depends on the other
// thread's form closing first.
TEST_F(WindowTest, CalledWindowsBlockOnlyTheirOwnThread) {
    for (const bool firstClosesFirst : {true, false}) {
        SCOPED_TRACE(firstClosesFirst ? "thread A's form closes first" : "thread B's form closes first");
        trace().lines.clear();
        const ThreadKey a = startList("ListA") - 1;
        const ThreadKey b = startList("ListB") - 1;
        press("ListA", "&Insert");
        press("ListB", "&Insert");
        pump();
        EXPECT_TRUE(trace().has("form request 1")) << "the form is called with the insert request";

        QWidget* listA = windowTitled("ListA");
        QWidget* listB = windowTitled("ListB");
        QWidget* formA = topThreadWindow(a);
        QWidget* formB = topThreadWindow(b);
        ASSERT_NE(formA, listA);
        ASSERT_NE(formB, listB);
        EXPECT_EQ(formA->windowTitle(), "Demo form");
        // Each list is disabled while its own called form is open, but the forms on the two
        // threads stay usable.
        EXPECT_FALSE(listA->isEnabled());
        EXPECT_FALSE(listB->isEnabled());
        EXPECT_TRUE(formA->isEnabled());
        EXPECT_TRUE(formB->isEnabled());

        // One form closes: its list resumes at once while the other thread's form stays open.
        const std::string first = firstClosesFirst ? "ListA" : "ListB";
        const std::string second = firstClosesFirst ? "ListB" : "ListA";
        QWidget* firstList = firstClosesFirst ? listA : listB;
        QWidget* secondList = firstClosesFirst ? listB : listA;
        QWidget* secondForm = firstClosesFirst ? formB : formA;
        // Per the trace checks, Cancel makes a form answer 2 and OK makes it answer 1.
        pressIn(firstClosesFirst ? formA : formB, "&Cancel");
        pump();
        EXPECT_TRUE(trace().has(first + " form answered 2"));
        EXPECT_FALSE(trace().has(second + " form answered 1"));
        EXPECT_TRUE(firstList->isEnabled());
        // The other list stays disabled, because its thread is still inside its own call.
        EXPECT_FALSE(secondList->isEnabled());
        EXPECT_TRUE(secondForm->isVisible());

        pressIn(secondForm, "&OK");
        pump();
        EXPECT_TRUE(trace().has(second + " form answered 1"));
        EXPECT_TRUE(secondList->isEnabled());
        EXPECT_EQ(windowTitled("Demo form"), nullptr);
        s.unwindAll();
    }
}

// GlobalRequest is kept for each thread separately: a value set on one thread is seen neither on
// another thread nor on the test's own.
TEST_F(WindowTest, RequestAndResponseBelongToTheirThread) {
    // Starting at 99 means the later check against 0 fails unless the second thread actually ran.
    std::uint8_t seenOnB = 99;
    s.start([&] {
        session().GlobalRequest = ChangeRecord;
        // Suspends this thread until it is woken, so the other thread and the test read the value
        // while it is still set here.
        s.wait([](const ThreadEvent& e) { return e.kind == EventKind::Wake; });
        EXPECT_EQ(session().GlobalRequest, ChangeRecord);
    });
    s.start([&] { seenOnB = session().GlobalRequest; });
    pump();
    EXPECT_EQ(seenOnB, 0);
    EXPECT_EQ(session().GlobalRequest, 0) << "nor on the first thread";
    s.post(1, ThreadEvent{EventKind::Wake});
    pump();
}

// A message box shown by one thread disables only that thread's window. The second list can still
// call and finish its form, and the box's answer returns to the thread that asked.
TEST_F(WindowTest, AMessageBoxLeavesTheOtherThreadsUsable) {
    FiberMessageBoxes boxes;
    // The previous service is put back at the end so later tests use it again.
    MessageBoxService* previous = setMessageBoxService(&boxes);
    BoxButton answer = ButtonNone;
    startList("ListB");
    s.start([&] {
        demo::DemoForm form(WindowSettings::form("AskingForm", "Asking form"));
        form.Init();
        answer = messageBoxes().show({"Guardar Registro", "¿ Desea guardar los cambios?", BoxIcon::Warning,
                                      ButtonYes | ButtonNo | ButtonCancel, ButtonCancel});
        form.Kill();
    });
    pump();
    EXPECT_FALSE(windowTitled("Asking form")->isEnabled());
    press("ListB", "&Insert");
    pump();
    ASSERT_NE(windowTitled("Demo form"), nullptr) << "the other thread opened its form meanwhile";
    press("Demo form", "&OK");
    pump();
    EXPECT_TRUE(trace().has("ListB form answered 1"));

    QMessageBox* box = nullptr;
    // The visible message box is found among the top-level widgets, because it has no title the
    // test knows.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
    ASSERT_NE(box, nullptr);
    box->button(QMessageBox::Yes)->click();
    pump();
    EXPECT_EQ(answer, ButtonYes);
    setMessageBoxService(previous);
}

// Names of registered procedures are compared in upper case. Starting one that is already running
// ends the new start at once and restores and raises the running copy.
TEST_F(WindowTest, ARegisteredProcedureStartedTwiceOpensOneWindow) {
    startList("BrowseUnidades");
    QWidget* first = windowTitled("BrowseUnidades");
    ASSERT_NE(first, nullptr);
    first->showMinimized();
    pump();
    startList("browseunidades"); // names compare in upper case
    int copies = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        copies += w->isVisible() && w->windowTitle().compare("BrowseUnidades", Qt::CaseInsensitive) == 0;
    EXPECT_EQ(copies, 1);
    EXPECT_TRUE(trace().has("browseunidades ended"));
    EXPECT_FALSE(first->isMinimized()) << "the running copy comes forward, restored";
    ASSERT_EQ(VSThreadMgr.entries().size(), 1u);
    EXPECT_EQ(VSThreadMgr.entries()[0].PROC, "BROWSEUNIDADES");

    // As a selection list it is neither registered nor refused, and its end leaves the entry alone.
    s.start([] {
        session().GlobalRequest = SelectRecord;
        // With the request set to SelectRecord, the same procedure opens a second window that is
        // not registered.
        demo::DemoListProcedure("BrowseUnidades");
    });
    pump();
    copies = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        copies += w->isVisible() && w->windowTitle() == "BrowseUnidades";
    EXPECT_EQ(copies, 2);
    QWidget* selection = topThreadWindow(3);
    button("BrowseUnidades", "&Close"); // both have one; close the selection list itself
    for (auto* b : selection->findChildren<QPushButton*>())
        if (b->text() == "&Close") b->click();
    pump();
    // Closing the selection list leaves the registered entry in place.
    EXPECT_EQ(VSThreadMgr.entries().size(), 1u);

    press("BrowseUnidades", "&Close");
    pump();
    // The entry goes away when the registered copy closes, so the next start opens a new window.
    EXPECT_TRUE(VSThreadMgr.entries().empty());
    startList("BrowseUnidades");
    EXPECT_NE(windowTitled("BrowseUnidades"), nullptr) << "after the copy closed, a new one opens";
}

// In view mode, Run answers RequestCancelled without calling the window's callback.
TEST_F(WindowTest, ViewingWindowsCallNothing) {
    s.start([] {
        session().GlobalRequest = ViewRecord;
        int called = 0;
        demo::DemoList w("Viewer", [&called] { ++called; });
        w.Init();
        EXPECT_EQ(w.Run(1, ChangeRecord), RequestCancelled);
        EXPECT_EQ(called, 0);
        w.Kill();
    });
    pump();
}

// Shutting down cancels the open form, so ListA's form answers 2 before ListA ends, and then no
// thread remains.
TEST_F(WindowTest, ShutDownClosesEveryThreadsWindowsInOrder) {
    startList("ListA");
    startList("ListB");
    press("ListA", "&Insert");
    pump();
    s.closeDown();
    pump();
    EXPECT_EQ(s.liveThreads(), 0u);
    EXPECT_TRUE(trace().has("ListA form answered 2"));
    EXPECT_TRUE(trace().has("ListA ended"));
    EXPECT_TRUE(trace().has("ListB ended"));
    EXPECT_EQ(windowTitled("ListA"), nullptr);
}

// Opening a window gives OK and Cancel their standard tips, gives the entry no tip, and sets the
// background colour and an 8 point font; a list's view gets a tip and a status tip.
TEST_F(WindowTest, OpeningSetsTheStandardTextsAndTheLook) {
    s.start([] { demo::DemoFormProcedure(); });
    pump();
    QPushButton* ok = button("Demo form", "&OK");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->toolTip(), "Accept data entry");
    EXPECT_EQ(button("Demo form", "&Cancel")->toolTip(), "Cancel data entry");
    EXPECT_EQ(findIn<QLineEdit>("Demo form")->toolTip(), "");
    QWidget* form = windowTitled("Demo form");
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(0xF5, 0xF5, 0xCD));
    EXPECT_EQ(QFontInfo(form->font()).family(), "Liberation Sans");
    EXPECT_EQ(QFontInfo(form->font()).pointSize(), 8);

    startList("ListC");
    EXPECT_EQ(findIn<QListWidget>("ListC")->toolTip(), "Browsing records");
    EXPECT_EQ(findIn<QListWidget>("ListC")->statusTip(), "Browsing records");
    for (const char* text : {"&Insert", "&Select", "&Close"})
        EXPECT_NE(button("ListC", text), nullptr) << text;
}

// Four x units are one average character width and eight y units are one line height, so one x
// unit is a quarter of a character width.
TEST(DialogUnits, FollowTheWindowFont) {
    const QFont font = windowFont();
    const QFontMetrics metrics(font);
    const DialogUnits units(font);
    EXPECT_EQ(units.x(4), metrics.averageCharWidth());
    EXPECT_EQ(units.y(8), metrics.height());
    EXPECT_EQ(bgrColor(0x00FF0000), QColor(0, 0, 255)) << "blue comes first";
}

// A thread that keeps calling yieldSlice gives control back on each slice, so the click on the
// other list is served between slices.
TEST_F(WindowTest, LongWorkThatYieldsLeavesTheOtherWindowsLive) {
    startList("ListB");
    int slices = 0;
    bool stop = false;
    s.start([&] {
        while (!stop) {
            ++slices;
            yieldSlice();
        }
    });
    QCoreApplication::processEvents();
    press("ListB", "&Insert");
    // A few passes of the event loop are enough, since the busy thread gives way on each slice.
    for (int round = 0; round < 5 && !demo::windowTitled("Demo form"); ++round)
        QCoreApplication::processEvents();
    EXPECT_NE(demo::windowTitled("Demo form"), nullptr) << "the click was served between slices";
    EXPECT_GT(slices, 1);
    stop = true;
    pump();
    // After the loop stops, only ListB's thread is left.
    EXPECT_EQ(s.liveThreads(), 1u);
}

// A second start while the list's form is open refreshes that form's entry and leaves the list
// minimized behind it.
TEST_F(WindowTest, ASecondStartOnlyRefreshesAFormOpenOverTheList) {
    startList("Polizas");
    QWidget* list = demo::windowTitled("Polizas");
    press("Polizas", "&Insert");
    pump();
    list->showMinimized();
    auto* entry = demo::findIn<QLineEdit>("Demo form");
    ASSERT_NE(entry, nullptr);
    entry->setText("typed, not yet accepted");
    startList("Polizas");
    EXPECT_EQ(entry->text(), "start") << "the form refreshed itself";
    EXPECT_TRUE(list->isMinimized()) << "the list was not brought forward";
}

} // namespace
} // namespace karvento
