#include "app/program.h"

#include "app/main_frame.h"
#include "app/termination.h"
#include "common/requests.h"
#include "common/thread_sessions.h"
#include "common/vs_thread_mgr.h"
#include "dictionary/session.h"
#include "platform/fiber_dispatch.h"
#include "platform/fiber_message_box.h"
#include "platform/images.h"
#include "platform/ini_file.h"
#include "platform/message_box.h"
#include "platform/single_instance.h"
#include "platform/window_dragging.h"
#include "runtime/logical_thread.h"
#include "runtime/storage/sealed_file.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace karvento {

namespace {

const QString ApplicationName = QStringLiteral("Tolmarine");
const QString HelpFile = QStringLiteral("AYUDA.HLP");
int signalPipe[2] = {-1, -1};

void onTerminate(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

// A termination request closes the frame as its close box does, so windows store their places.
void closeOnTerminationSignals(QObject* owner) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char byte;
        [[maybe_unused]] const ssize_t got = ::read(signalPipe[0], &byte, 1);
        requestFrameClose();
    });
    struct sigaction action {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// A copy killed while it wrote the company file left its temporary beside it.
void removeCompanyFileLeftovers() {
    storage::SealedFile company;
    company.setPath(tableDef<LINEAS>().fileName);
    company.removeLeftovers();
}

// Start-up, the frame and shut-down, on the first logical thread.
void programMain(const QStringList& arguments) {
    InstanceLock guard;
    if (!forceRunGiven(arguments)) {
        const QString name = instanceName(ApplicationName, directoryShortForm(QDir::currentPath()));
        if (guard.acquire(name) == InstanceLock::Result::AlreadyRunning) {
            messageBoxes().show(
                {"Aviso", "Este programa ya está en ejecución", BoxIcon::Warning, ButtonOk, ButtonOk});
            return;
        }
    }
    removeCompanyFileLeftovers();
    qApp->setProperty("helpFile", HelpFile);
    INIMgr().init();
    qApp->setWindowIcon(programIcon(QStringLiteral("AUTO.ico")));
    VSThreadMgr.Init();
    const bool draggingWasOn = fullWindowDragging();
    if (draggingWasOn) setFullWindowDragging(false);

    try {
        Main();
    } catch (const ProgramEnded&) {
        // A fatal message on the frame's own thread: the others still close in order.
        closeOtherThreads(true);
    }

    VSThreadMgr.Kill();
    if (!forceRunGiven(arguments)) guard.release();
    if (draggingWasOn) setFullWindowDragging(true);
    INIMgr().kill();
}

} // namespace

int runProgram(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    installFiberDispatch();
    installThreadSessions();
    installFiberMessageBoxes();
    closeOnTerminationSignals(&app);
    installTermination();

    Scheduler& scheduler = Scheduler::instance();
    scheduler.setThreadEndHook([&scheduler](ThreadKey key) {
        if (key == 0)
            QCoreApplication::exit(programExitCode());
        else
            scheduler.post(0, ThreadEvent{EventKind::Wake});
    });
    scheduler.startMain([arguments] { programMain(arguments); });
    // The one event loop of the process, on the main stack: fibers only ever wait for its dispatch.
    const int code = app.exec();
    // Threads still waiting (a box nobody answered) are unwound while their widgets can still go.
    scheduler.unwindAll();
    scheduler.setThreadEndHook(nullptr);
    return code;
}

} // namespace karvento
