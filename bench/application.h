#pragma once

#include "runtime/logical_thread.h"

#include <QApplication>
#include <QEvent>

namespace karvento::bench {

// The toolkit the windows and pictures need, made once, on the offscreen platform.
inline void ensureApplication() {
    static int argc = 1;
    static char name[] = "karvento_bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}

// Runs Qt's posted events and the ready threads until neither has work.
inline void pump() {
    Scheduler& scheduler = Scheduler::instance();
    for (int round = 0; round < 100; ++round) {
        QCoreApplication::sendPostedEvents();
        if (!scheduler.hasReady()) return;
        scheduler.runReady();
    }
}

// Counts the paints of the widgets it watches, to time a step until the user sees it.
class PaintCount : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

} // namespace karvento::bench
