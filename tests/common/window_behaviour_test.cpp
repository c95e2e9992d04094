/*
 * Drives demo windows, each run by Run on a thread started through the fixture, and checks how
 * they behave. It covers geometry written to and read back from each window's INI section, the
 * three Enter modes, the focus marker, rejected input, how controls stretch or move on resize,
 * registered alert keys and timer events. Each test opens a window, acts on its Qt widgets from
 * the test thread, and calls pump so the window's thread takes the resulting events. It closes the
 * window with a CloseWindow event, so settings are written before the test reads them.
 */
#include "common/focus_marker.h"
#include "platform/thread_windows.h"
#include "window_test_support.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>

namespace karvento {
namespace {

using demo::DemoForm;
using demo::windowTitled;

// Runs one DemoForm per open call and exposes it through form while its Run is in progress.
class BehaviourTest : public WindowTest {
protected:
    // Set only between the window's construction and the return of Run, so a null value tells a
    // test the window has closed (as after OK is pressed).
    DemoForm* form = nullptr;
    // Holds what Run returned for the last form opened; it is only meaningful after the form has
    // closed.
    std::uint8_t answer = 0;

    // The window object lives inside the started thread's lambda, so form points at it only while
    // that lambda runs.
    void open(WindowSettings settings = WindowSettings::form("DemoForm", "Demo form")) {
        s.start([this, settings] {
            DemoForm window(settings);
            form = &window;
            answer = window.Run();
            form = nullptr;
        });
        // Lets the new thread build and show the window before the pointer is checked.
        pump();
        ASSERT_NE(form, nullptr);
    }
    QWidget* outer() const { return form->outer(); }
    // Posting the event and then pumping lets Run return and the geometry be written before the
    // caller inspects the INI.
    void close() {
        form->post(EventKind::CloseWindow);
        pump();
    }
    // The outer window is activated first, so the focus set next is the application's focus widget
    // and enter() sends its key there.
    void focus(int control) {
        outer()->activateWindow();
        pump();
        form->widget(control)->setFocus();
        pump();
    }
    // sendEvent delivers the key at once to the current focus widget; the pump afterwards runs
    // anything the window posted in response.
    void enter() {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &key);
        pump();
    }
    // Yields nullopt when the section has no such key, which is how the tests tell a key that was
    // removed or never written.
    std::optional<QString> ini(const char* section, const char* key) { return INIMgr().fetch(section, key); }
};

// Inside an MDI frame, a window remembers position and size only while it is in its normal state.
// Maximized and minimized states are stored as flags instead.
TEST_F(BehaviourTest, GeometryIsRememberedByState) {
    // Child windows inside the frame, as in the program.
    QMainWindow frame;
    auto* area = new QMdiArea(&frame);
    frame.setCentralWidget(area);
    frame.resize(1000, 800);
    frame.show();
    // From here forms open as sub-windows of this frame, which the check two lines below relies
    // on.
    setFrameWindow(&frame);
    open();
    ASSERT_NE(qobject_cast<QMdiSubWindow*>(outer()), nullptr);
    // The INI holds positions and sizes in these units rather than pixels, so the window moved to
    // units.x(30) must store XPos 30.
    const DialogUnits units(form->settings().font);
    // Kept for the later check that restoring a window with no stored size gives it this designed
    // size.
    const QSize design = outer()->size();
    outer()->move(units.x(30), units.y(20));
    outer()->resize(units.x(320), units.y(160)); // whole window units, larger than the design
    const QSize grown = outer()->size();
    close();
    EXPECT_EQ(ini("DemoForm", "Maximize"), "No");
    EXPECT_EQ(ini("DemoForm", "Minimize"), "No");
    EXPECT_EQ(ini("DemoForm", "XPos"), "30");
    EXPECT_EQ(ini("DemoForm", "YPos"), "20");
    // The stored width is the pixel width converted back to units, so it is compared with the
    // converted actual size, not with 320.
    EXPECT_EQ(ini("DemoForm", "Width"), QString::number(units.unitsX(grown.width())));

    // On reopening, the stored units are turned back into the same pixel position and size.
    open();
    EXPECT_EQ(outer()->pos(), QPoint(units.x(30), units.y(20)));
    EXPECT_EQ(outer()->size(), grown);
    outer()->showMaximized();
    close();
    EXPECT_EQ(ini("DemoForm", "Maximize"), "Yes");
    // Closing while maximized writes Maximize Yes and removes all four geometry keys.
    for (const char* key : {"XPos", "YPos", "Width", "Height"})
        EXPECT_EQ(ini("DemoForm", key), std::nullopt) << key;

    // With no size stored, restoring from maximized falls back to the design.
    open();
    EXPECT_TRUE(outer()->isMaximized());
    outer()->showNormal();
    EXPECT_EQ(outer()->size(), design) << "restored, it has its designed size";
    outer()->showMinimized();
    close();
    EXPECT_EQ(ini("DemoForm", "Minimize"), "Yes");
    EXPECT_EQ(ini("DemoForm", "Maximize"), "No");
    open();
    EXPECT_TRUE(outer()->isMinimized());
    close();
    // Resets the frame so later tests open top-level windows again.
    setFrameWindow(nullptr);
}

// For a window that cannot be resized, only its position is applied and saved; stored Width and
// Height are ignored and not written.
TEST_F(BehaviourTest, FixedWindowsIgnoreWidthAndHeight) {
    // Seeds the section before opening, since the stored values are read when the window opens.
    INIMgr().apply({{"Fixed", "Maximize", QString("No")},
                    {"Fixed", "XPos", QString("10")},
                    {"Fixed", "Width", QString("900")},
                    {"Fixed", "Height", QString("900")}});
    WindowSettings fixed = WindowSettings::form("Fixed", "Fixed");
    fixed.resizable = false;
    open(fixed);
    const QSize design = outer()->size();
    // XPos 10 from the INI is applied through the window font's dialog units.
    EXPECT_EQ(outer()->x(), DialogUnits(fixed.font).x(10));
    EXPECT_LT(design.width(), 900);
    close();
    EXPECT_EQ(ini("Fixed", "Width"), std::nullopt);
    EXPECT_NE(ini("Fixed", "XPos"), std::nullopt);
}

// Geometry keys are applied only when the section also holds Maximize; here XPos 50 and Width 300
// both leave the window where it was designed.
TEST_F(BehaviourTest, ASectionWithoutMaximizeIsLeftAlone) {
    INIMgr().apply({{"DemoForm", "XPos", QString("50")}, {"DemoForm", "Width", QString("300")}});
    open();
    EXPECT_NE(outer()->x(), DialogUnits(form->settings().font).x(50));
    EXPECT_LT(outer()->width(), DialogUnits(form->settings().font).x(300));
    form->settings();
    close();
}

// With rememberGeometry off, even the Maximize flag stays unwritten on close.
TEST_F(BehaviourTest, WindowsThatRememberNothingWriteNothing) {
    WindowSettings settings = WindowSettings::form("Forgetful", "Forgetful");
    settings.rememberGeometry = false;
    open(settings);
    close();
    EXPECT_EQ(ini("Forgetful", "Maximize"), std::nullopt);
}

// In the default mode, Enter moves on like Tab from a single-line entry and adds a line in a
// multi-line text. It presses a button only when that button has the focus.
TEST_F(BehaviourTest, FormEnterMovesOnAndPressesOnlyTheEnterButtons) {
    open();
    focus(form->name);
    ASSERT_EQ(QApplication::focusWidget(), form->widget(form->name));
    enter();
    EXPECT_EQ(QApplication::focusWidget(), form->widget(form->notes)) << "Enter works as Tab";
    // The form is still open, so this Enter did not press any button.
    EXPECT_NE(form, nullptr);

    enter();
    EXPECT_EQ(QApplication::focusWidget(), form->widget(form->notes)) << "a multi-line text keeps the focus";
    // The Enter went into the text as a newline instead of moving the focus.
    EXPECT_EQ(static_cast<QPlainTextEdit*>(form->widget(form->notes))->toPlainText(), "\n");

    focus(form->ok);
    enter();
    // Pressing OK ends Run, which clears form and stores the answer.
    EXPECT_EQ(form, nullptr) << "Enter on OK presses it";
    EXPECT_EQ(answer, RequestCompleted);
}

// In Plain mode, Enter on OK moves the focus on to Cancel instead of pressing OK. A multi-line
// text still takes Enter as a newline.
TEST_F(BehaviourTest, PlainEnterNeverPressesAButton) {
    WindowSettings plain = WindowSettings::form("Plain", "Plain");
    plain.enter = EnterMode::Plain;
    open(plain);
    focus(form->ok);
    enter();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), form->widget(form->cancel));
    focus(form->notes);
    enter();
    EXPECT_EQ(static_cast<QPlainTextEdit*>(form->widget(form->notes))->toPlainText(), "\n");
    close();
}

// In None mode, the window does nothing with Enter, so the focus stays on the entry.
TEST_F(BehaviourTest, WithoutEnterHandlingEnterIsLeftToTheControl) {
    WindowSettings none = WindowSettings::form("NoEnter", "NoEnter");
    none.enter = EnterMode::None;
    open(none);
    focus(form->name);
    enter();
    EXPECT_EQ(QApplication::focusWidget(), form->widget(form->name));
    close();
}

// The marker is a "»" label placed 8 dialog units to the left of the focused field, at the field's
// top. While the field has the focus, its base colour is replaced by the highlight colour.
TEST_F(BehaviourTest, TheFocusMarkerFollowsTheFocusedField) {
    open();
    const DialogUnits units(form->settings().font);
    QWidget* entry = form->widget(form->name);
    focus(form->name);
    FocusMarker& marker = form->focusMarker();
    EXPECT_EQ(marker.SCField, form->name);
    // SCColor holds the field's colour from before the highlight, which is given back when the
    // focus leaves.
    const QColor before = marker.SCColor;
    EXPECT_NE(before, QColor(0xCD, 0xF5, 0xFE));
    EXPECT_EQ(entry->palette().color(QPalette::Base), QColor(0xCD, 0xF5, 0xFE));
    ASSERT_NE(marker.marker(), nullptr);
    EXPECT_EQ(marker.marker()->text(), "»");
    EXPECT_TRUE(marker.marker()->isVisible());
    EXPECT_EQ(marker.marker()->pos(), QPoint(entry->x() - units.x(8), entry->y()));
    EXPECT_EQ(marker.marker()->palette().color(QPalette::WindowText), QColor(0x80, 0x80, 0x80));

    // After a 200 pixel widening, the marker must still sit at the same offset from the entry.
    outer()->resize(outer()->size() + QSize(200, 0));
    pump();
    EXPECT_EQ(marker.marker()->pos(), QPoint(entry->x() - units.x(8), entry->y())) << "it follows a resize";

    focus(form->ok);
    // SCField 0 means no field is marked.
    EXPECT_EQ(marker.SCField, 0) << "buttons get no marker";
    EXPECT_FALSE(marker.marker()->isVisible());
    EXPECT_EQ(entry->palette().color(QPalette::Base), before);

    // Selecting a control that is disabled must not move the marker onto it.
    form->widget(form->check)->setEnabled(false);
    form->post(EventKind::Selected, form->check);
    pump();
    EXPECT_EQ(marker.SCField, 0) << "a disabled control shows no marker";
    close();
}

// A value outside the allowed range is put back to what the entry showed before, and the focus is
// kept on it.
TEST_F(BehaviourTest, RejectedInputIsRedisplayedAndKeepsTheFocus) {
    open();
    focus(form->amount);
    auto* entry = static_cast<QLineEdit*>(form->widget(form->amount));
    entry->setText("0"); // outside 1..999
    // Moving the focus away is what triggers the check on the amount.
    form->widget(form->name)->setFocus();
    pump();
    EXPECT_EQ(entry->text(), "5");
    EXPECT_EQ(QApplication::focusWidget(), entry);
    close();
}

// The list takes all extra size; the insert button keeps its distance from the bottom edge, and
// the close button keeps its distance from both the bottom and the right edge. For example, with
// 100 more pixels across and 60 down, the grid grows 100 by 60 and the close button moves 100
// right and 60 down.
TEST_F(BehaviourTest, ResizingStretchesListsAndKeepsButtonsAtTheirNearerEdge) {
    demo::DemoList* list = nullptr;
    s.start([&] {
        demo::DemoList window("Stretchy");
        list = &window;
        window.Run();
        list = nullptr;
    });
    pump();
    ASSERT_NE(list, nullptr);
    QWidget* content = list->content();
    const QSize design = content->size();
    // The content's minimum size is its design, so the window cannot shrink its controls below
    // their designed layout.
    EXPECT_EQ(content->minimumSize(), design) << "never smaller than the design";
    const QRect grid = list->widget(list->list)->geometry();
    const QRect insert = list->widget(list->insert)->geometry();
    const QRect closeButton = list->widget(list->close)->geometry();
    list->outer()->resize(list->outer()->size() + QSize(100, 60));
    pump();
    EXPECT_EQ(list->widget(list->list)->geometry(), grid.adjusted(0, 0, 100, 60));
    EXPECT_EQ(list->widget(list->insert)->geometry(), insert.translated(0, 60));
    EXPECT_EQ(list->widget(list->close)->geometry(), closeButton.translated(100, 60));
    list->post(EventKind::CloseWindow);
    pump();
}

// A window with a sheet of two tabs and an entry on the second one.
class TabbedWindow : public WindowManager {
public:
    // Holds the control numbers returned by addControl and addTab, so the test can look their
    // widgets up.
    TabbedWindow()
        : WindowManager(WindowSettings::form("Tabbed", "Tabbed")) {}
    int sheet = 0, second = 0, entry = 0;

protected:
    void buildControls() override {
        // Rectangles here are in dialog units; the test converts the same rectangle to pixels to
        // know where the entry must end up.
        sheet = addControl(new QTabWidget, ControlKind::Sheet, QRect(4, 4, 200, 100));
        addTab(sheet, "One");
        // bgrColor reads the value with blue in the low byte, as the DialogUnits test checks.
        second = addTab(sheet, "Two", bgrColor(0x00A2ECA7));
        // The last argument places the entry on the second tab's page instead of on the window
        // itself.
        entry = addControl(new QLineEdit, ControlKind::Entry, QRect(20, 30, 60, 10), second);
    }
};

// An entry on a tab that was hidden during layout must appear at its designed place once its tab
// is shown, and that tab's page has its own background colour.
TEST_F(BehaviourTest, ControlsOnATabNotShownYetKeepTheirDesignedPlaces) {
    TabbedWindow* window = nullptr;
    s.start([&] {
        TabbedWindow w;
        window = &w;
        w.Run();
        window = nullptr;
    });
    pump();
    ASSERT_NE(window, nullptr);
    const QRect design = DialogUnits(window->settings().font).rect(QRect(20, 30, 60, 10));
    static_cast<QTabWidget*>(window->widget(window->sheet))->setCurrentIndex(1);
    pump();
    EXPECT_EQ(window->widget(window->entry)->geometry(), design);
    EXPECT_EQ(window->widget(window->second)->palette().color(QPalette::Window), bgrColor(0x00A2ECA7));
    window->post(EventKind::CloseWindow);
    pump();
}

// Registered keys are taken from the focused control and turned into AlertKey events that carry
// the key and the control that had the focus.
TEST_F(BehaviourTest, RegisteredKeysReachTheWindowInsteadOfTheControl) {
    open();
    form->registerAlert(Qt::Key_Delete);
    // Keys with modifiers are registered and reported as the combined integer of the key and its
    // modifiers.
    form->registerAlert(QKeyCombination(Qt::ControlModifier, Qt::Key_Insert).toCombined());
    focus(form->name);
    auto* entry = static_cast<QLineEdit*>(form->widget(form->name));
    entry->setText("abc");
    entry->setCursorPosition(0);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(entry, &del);
    // The check comes right after sendEvent because the entry's refusal is immediate; with the
    // cursor at 0, an unfiltered Delete would have removed the a.
    EXPECT_EQ(entry->text(), "abc") << "the entry never saw the key";
    // The alert event reaches the window only after its thread runs.
    pump();
    EXPECT_EQ(form->event().kind, EventKind::AlertKey);
    EXPECT_EQ(form->event().value, Qt::Key_Delete);
    EXPECT_EQ(form->event().control, form->name);
    QKeyEvent ctrlInsert(QEvent::KeyPress, Qt::Key_Insert, Qt::ControlModifier);
    QApplication::sendEvent(entry, &ctrlInsert);
    pump();
    EXPECT_EQ(form->event().value, QKeyCombination(Qt::ControlModifier, Qt::Key_Insert).toCombined());
    close();
}

// Timeouts that occur while the window's thread is not taking events are merged into one queued
// timer event.
TEST_F(BehaviourTest, TimerEventsDoNotPileUpBehindABusyWindow) {
    struct Ticking : DemoForm {
        int ticks = 0;
        // Counts timer events as the window takes them and leaves the rest of the handling
        // unchanged.
        int TakeWindowEvent() override {
            if (event().kind == EventKind::Timer) ++ticks;
            return DemoForm::TakeWindowEvent();
        }
    };
    Ticking* window = nullptr;
    s.start([&] {
        Ticking w;
        window = &w;
        w.Init();
        // Busy elsewhere (as in a message box): only a wake-up resumes the thread.
        Scheduler::instance().wait([](const ThreadEvent& e) { return e.kind == EventKind::Wake; });
        w.Ask();
        w.Kill();
        window = nullptr;
    });
    pump();
    ASSERT_NE(window, nullptr);
    // The timer's interval is ten times the value given, so 50 gives 500 ms.
    window->setTimer(50);
    auto* timer = window->content()->findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 500);
    // Lets the open event be queued first, so the count taken next covers only the timer's events.
    pump(); // the open event is taken by nobody yet
    const std::size_t before = Scheduler::instance().find(1)->pendingEvents();
    // A zero interval fires a timeout on each pass of the event loop, giving several timeouts
    // while the thread waits.
    timer->setInterval(0);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(); // several timeouts
    EXPECT_EQ(Scheduler::instance().find(1)->pendingEvents(), before + 1) << "one timer event queued";
    // Makes the interval long so no further timeouts come before the count is checked.
    timer->setInterval(60000);
    Scheduler::instance().post(1, ThreadEvent{EventKind::Wake});
    pump();
    EXPECT_EQ(window->ticks, 1);
    // Zero stops the timer instead of making it fire constantly.
    window->setTimer(0);
    EXPECT_FALSE(timer->isActive());
    window->post(EventKind::CloseWindow);
    pump();
}

// A window designed to open maximized keeps doing so until its section says Maximize No.
TEST_F(BehaviourTest, AWindowDesignedMaximisedIsRestoredByMaximizeNo) {
    WindowSettings big = WindowSettings::form("Big", "Big");
    big.designedMaximised = true;
    open(big);
    EXPECT_TRUE(outer()->isMaximized());
    close();
    EXPECT_EQ(ini("Big", "Maximize"), "Yes");
    INIMgr().update("Big", "Maximize", "No");
    open(big);
    EXPECT_FALSE(outer()->isMaximized());
    close();
}

// Entries scale only across, in both position and width, while multi-line texts scale in both
// directions. For example, an entry at x 10 with width 60 moves to x 20 and becomes 120 wide when
// the content doubles.
TEST_F(BehaviourTest, EntriesScaleAcrossAndMultiLineTextsInBothDirections) {
    open();
    QWidget* content = form->content();
    const QSize design = content->size();
    const QRect entry = form->widget(form->name)->geometry();
    const QRect notes = form->widget(form->notes)->geometry();
    // Adding the design size to the outer size doubles the content, because the frame around it
    // stays the same.
    outer()->resize(outer()->size() + design); // twice the design
    pump();
    ASSERT_EQ(content->size(), design * 2);
    EXPECT_EQ(form->widget(form->name)->geometry(),
              QRect(entry.x() * 2, entry.y(), entry.width() * 2, entry.height()));
    EXPECT_EQ(form->widget(form->notes)->geometry(),
              QRect(notes.x() * 2, notes.y() * 2, notes.width() * 2, notes.height() * 2));
    close();
}

} // namespace
} // namespace karvento
