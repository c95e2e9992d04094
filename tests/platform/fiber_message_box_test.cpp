/*
 * Tests of FiberMessageBoxes, installed in place of the program's service by setMessageBoxService
 * and put back at the end. A box shown from a logical thread is not modal: only that thread waits,
 * and the window it registered with pushThreadWindow is disabled until the box is answered. Other
 * threads meanwhile keep receiving events. Record text is shown in plain-text format, so markup
 * characters appear as typed.
 */
#include "platform/fiber_dispatch.h"
#include "platform/fiber_message_box.h"
#include "platform/thread_windows.h"
#include "runtime/logical_thread.h"
#include "support/dispatch.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace karvento {
namespace {

// The first visible message box among the top-level widgets, or nullptr when none is up.
QMessageBox* shownBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
    return nullptr;
}

TEST(FiberMessageBoxes, BlockOnlyTheCallingThreadAndDisableItsWindow) {
    installFiberDispatch();
    FiberMessageBoxes boxes;
    MessageBoxService* previous = setMessageBoxService(&boxes);
    Scheduler& s = Scheduler::instance();
    QWidget windowA;
    QWidget windowB;
    BoxButton answer = ButtonNone;
    int eventsSeenByB = 0;

    const ThreadKey a = s.start([&] {
        pushThreadWindow(currentThreadKey(), &windowA);
        answer = messageBoxes().show(
            {"Confirmar Borrado", "¿ Está seguro?", BoxIcon::Warning, ButtonYes | ButtonNo, ButtonYes});
        removeThreadWindow(currentThreadKey(), &windowA);
    }) - 1;
    const ThreadKey b = s.start([&] {
        pushThreadWindow(currentThreadKey(), &windowB);
        // Thread b counts every event it is woken for until a CloseDown arrives.
        while (s.wait([](const ThreadEvent&) { return true; }).kind != EventKind::CloseDown)
            ++eventsSeenByB;
        removeThreadWindow(currentThreadKey(), &windowB);
    }) - 1;
    dispatchPending();

    QMessageBox* box = shownBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Confirmar Borrado");
    EXPECT_FALSE(box->isModal());
    EXPECT_FALSE(windowA.isEnabled());
    EXPECT_TRUE(windowB.isEnabled());

    // B wakes once for Accepted while A is still waiting, so A's answer stays ButtonNone.
    s.post(b, ThreadEvent{EventKind::Accepted});
    dispatchPending();
    EXPECT_EQ(eventsSeenByB, 1) << "the other thread goes on while the box is up";
    EXPECT_EQ(answer, ButtonNone);

    box->button(QMessageBox::No)->click();
    dispatchPending();
    EXPECT_EQ(answer, ButtonNo);
    EXPECT_TRUE(windowA.isEnabled());
    // Once answered, A's function has returned and the scheduler no longer finds its thread.
    EXPECT_EQ(s.find(a), nullptr);

    s.post(b, ThreadEvent{EventKind::CloseDown});
    dispatchPending();
    EXPECT_EQ(s.liveThreads(), 0u);
    setMessageBoxService(previous);
}

TEST(FiberMessageBoxes, ShowRecordValuesAsPlainText) {
    installFiberDispatch();
    FiberMessageBoxes boxes;
    MessageBoxService* previous = setMessageBoxService(&boxes);
    Scheduler& s = Scheduler::instance();
    // Tags and an ampersand that rich text would interpret must reach the box unchanged.
    const std::string text = "<b>Ford</b> & <i>hijos</i> ya existe";
    s.start([&] { messageBoxes().show({"Aviso", text, BoxIcon::Information, ButtonOk, ButtonOk}); });
    dispatchPending();
    QMessageBox* box = shownBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->text(), QString::fromStdString(text));
    box->button(QMessageBox::Ok)->click();
    dispatchPending();
    EXPECT_EQ(s.liveThreads(), 0u);
    setMessageBoxService(previous);
}

} // namespace
} // namespace karvento
