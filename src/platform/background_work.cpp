#include "platform/background_work.h"

#include "runtime/logical_thread.h"

#include <QCoreApplication>
#include <thread>

namespace karvento {

namespace {

int nextWorkId = 1;

// Joins however the wait ends: the work refers to the waiting thread's data.
struct JoinedWorker {
    std::thread worker;
    ~JoinedWorker() {
        if (worker.joinable()) worker.join();
    }
};

} // namespace

void runInBackground(const std::function<void()>& work) {
    Scheduler& scheduler = Scheduler::instance();
    QCoreApplication* application = QCoreApplication::instance();
    if (!scheduler.inFiber() || !application) {
        work();
        return;
    }
    const ThreadKey key = scheduler.current().key();
    const int id = nextWorkId++;
    JoinedWorker joined;
    joined.worker = std::thread([&work, application, key, id] {
        work();
        // The scheduler belongs to the GUI thread: the end of the work travels there as a queued call.
        QMetaObject::invokeMethod(
            application,
            [key, id] {
                Scheduler::instance().post(key, ThreadEvent{EventKind::Wake, 0, id});
            },
            Qt::QueuedConnection);
    });
    scheduler.wait([id](const ThreadEvent& e) { return e.kind == EventKind::Wake && e.control == id; });
}

} // namespace karvento
