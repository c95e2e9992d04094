#pragma once

#include "platform/fiber_dispatch.h"
#include "runtime/logical_thread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace karvento {

// Tests play the user and the event loop at once: run Qt's pending events and the ready logical threads
// until neither has work left.
inline void dispatchPending() {
    installFiberDispatch();
    Scheduler& scheduler = Scheduler::instance();
    for (int round = 0; round < 1000; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (!scheduler.hasReady()) {
            QCoreApplication::sendPostedEvents();
            if (!scheduler.hasReady()) return;
        }
        scheduler.runReady();
    }
}

// Lets the threads and the toolkit run, timers included, until `done` holds (false after `ms`, 10 s).
template <class Done> bool pumpUntil(Done done, qint64 ms = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        dispatchPending();
        if (clock.elapsed() > ms) return false;
        QThread::msleep(5);
    }
    return true;
}

} // namespace karvento
