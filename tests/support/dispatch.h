#pragma once

#include "platform/fiber_dispatch.h"
#include "runtime/logical_thread.h"

#include <QCoreApplication>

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

} // namespace karvento
