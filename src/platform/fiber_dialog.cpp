/*
 * Shows a dialog without blocking the GUI thread, suspending only the calling logical thread until
 * the dialog finishes. The dialog's finished signal posts a BoxAnswer event, tagged with a fresh
 * id, to the thread's key; the scheduler's wait resumes that thread on the matching event, and
 * runDialog answers the event's result. Meanwhile the thread's top window is disabled, and
 * re-enabled when the wait ends.
 */
#include "platform/fiber_dialog.h"

#include "platform/thread_windows.h"
#include "runtime/logical_thread.h"
#include "runtime/storage/open_transactions.h"

#include <QDialog>
#include <QPointer>
#include <cassert>

namespace karvento {

namespace {

// Re-enables the thread's window however the wait ends (answer, or unwinding at shut-down).
struct DisabledWhileShown {
    QPointer<QWidget> window;
    // A QPointer, so a window destroyed during the wait is not touched again.
    explicit DisabledWhileShown(QWidget* w)
        : window(w) {
        if (window) window->setEnabled(false);
    }
    ~DisabledWhileShown() {
        if (window) window->setEnabled(true);
    }
    DisabledWhileShown(const DisabledWhileShown&) = delete;
    DisabledWhileShown& operator=(const DisabledWhileShown&) = delete;
};

int nextDialogId = 1;

} // namespace

int runDialog(QDialog& dialog) {
    Scheduler& scheduler = Scheduler::instance();
    assert(scheduler.inFiber() && "dialogs wait in a logical thread");
    assert(!storage::transactionOpenOnThisThread() && "no dialog while a transaction is open");
    const ThreadKey key = scheduler.current().key();
    // Each dialog gets its own id, so dialogs open in several logical threads never take each
    // other's answers.
    const int id = nextDialogId++;
    QMetaObject::Connection finished = QObject::connect(&dialog, &QDialog::finished, [key, id](int result) {
        Scheduler::instance().post(key, ThreadEvent{EventKind::BoxAnswer, 0, id, result});
    });
    DisabledWhileShown disabled(topThreadWindow(key));
    // Non-modal, so other threads' windows stay usable; only this thread's window is disabled.
    dialog.setWindowModality(Qt::NonModal);
    dialog.show();
    const ThreadEvent answer = scheduler.wait(
        [id](const ThreadEvent& e) { return e.kind == EventKind::BoxAnswer && e.control == id; });
    // Disconnected so a later finished signal of the same dialog posts no stale answer.
    QObject::disconnect(finished);
    return answer.value;
}

} // namespace karvento
