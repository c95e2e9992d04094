#include "app/main_frame.h"

#include "common/ini_geometry.h"
#include "common/window_look.h"
#include "platform/ini_file.h"
#include "platform/thread_windows.h"
#include "runtime/logical_thread.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <cstdio>

namespace karvento {

namespace {

const QString Section = QStringLiteral("Main");

// The frame's close box only asks; the frame's own thread decides.
class FrameWindow final : public QMainWindow {
public:
    bool closing = false;

protected:
    void closeEvent(QCloseEvent* event) override {
        if (closing) return QMainWindow::closeEvent(event);
        event->ignore();
        requestFrameClose();
    }
};

bool frameEvent(const ThreadEvent& e) {
    return e.target == 0 && e.kind == EventKind::CloseWindow;
}

} // namespace

void requestFrameClose() {
    Scheduler::instance().post(0, ThreadEvent{EventKind::CloseWindow});
}

void Main() {
    Scheduler& scheduler = Scheduler::instance();
    FrameWindow frame;
    frame.setWindowTitle(QStringLiteral("Karvento"));
    frame.setCentralWidget(new QMdiArea(&frame));
    frame.resize(1024, 700);
    setFrameWindow(&frame);
    // While a window of the first thread is open the frame serves no command, but the child windows of
    // other threads inside it stay usable: only its commands are disabled.
    pushThreadWindow(0, frame.menuBar());
    const DialogUnits units(windowFont());
    frame.show();
    fetchWindowGeometry(INIMgr(), Section, &frame, units, true, false);
    if (!qEnvironmentVariableIsEmpty("KARVENTO_UNATTENDED"))
        std::printf("Karvento ready\n"), std::fflush(stdout);

    for (bool closing = false; !closing;) {
        scheduler.wait(frameEvent);
        // Every other thread closes its windows. A window kept open keeps the frame open; a second close
        // request while they close does not wait any longer.
        scheduler.closeDown();
        closing = true;
        while (scheduler.liveThreads() > 0) {
            const ThreadEvent e = scheduler.wait([](const ThreadEvent& e) {
                return e.target == 0 && (e.kind == EventKind::Wake || e.kind == EventKind::CloseWindow ||
                                         e.kind == EventKind::KeptOpen);
            });
            if (e.kind == EventKind::CloseWindow) break;
            if (e.kind == EventKind::KeptOpen) {
                closing = false;
                break;
            }
        }
    }
    storeWindowGeometry(INIMgr(), Section, &frame, units, true);
    removeThreadWindow(0, frame.menuBar());
    setFrameWindow(nullptr);
    frame.closing = true;
    frame.close();
}

} // namespace karvento
