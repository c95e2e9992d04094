#include "platform/shell_open.h"

#include "platform/background_work.h"
#include "runtime/logical_thread.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace karvento {

namespace {

OpenerShell desktopShell;
ShellService* current = &desktopShell;

int statusOf(int waited) {
    return WIFEXITED(waited) ? WEXITSTATUS(waited) : -1;
}

// Waits for the opener's exit within the patience given: its status, or nothing while it still runs.
std::optional<int> exitWithin(pid_t pid, int patienceMs) {
    using namespace std::chrono;
    const auto until = steady_clock::now() + milliseconds(patienceMs);
    for (;;) {
        int waited = 0;
        const pid_t ended = ::waitpid(pid, &waited, WNOHANG);
        if (ended == pid) return statusOf(waited);
        if (ended < 0) return -1;
        if (steady_clock::now() >= until) return std::nullopt;
        std::this_thread::sleep_for(milliseconds(20));
    }
}

// Where the late ends of openers are taken on the GUI thread: an object that goes with the application, so
// that an opener ending after it is told to nobody.
std::mutex receiverLock;
QObject* receiver = nullptr;

bool makeReceiver() {
    const std::lock_guard<std::mutex> hold(receiverLock);
    if (receiver) return true;
    if (!QCoreApplication::instance()) return false;
    receiver = new QObject(QCoreApplication::instance());
    QObject::connect(receiver, &QObject::destroyed, [] {
        const std::lock_guard<std::mutex> hold(receiverLock);
        receiver = nullptr;
    });
    return true;
}

// The opener outlives the wait: its end is collected whenever it comes, and a failure is told then.
void watchToItsEnd(pid_t pid, std::function<void()> notOpened) {
    const bool told = makeReceiver();
    std::thread([pid, told, notOpened = std::move(notOpened)]() mutable {
        int waited = 0;
        pid_t ended = 0;
        do
            ended = ::waitpid(pid, &waited, 0);
        while (ended < 0 && errno == EINTR);
        if (!told || ended != pid || statusOf(waited) == 0) return;
        const std::lock_guard<std::mutex> hold(receiverLock);
        if (receiver) QMetaObject::invokeMethod(receiver, std::move(notOpened), Qt::QueuedConnection);
    }).detach();
}

} // namespace

OpenerShell::OpenerShell(QString opener, int patienceMs)
    : opener_(std::move(opener))
    , patienceMs_(patienceMs) {}

void OpenerShell::open(const QString& path, QWidget*, std::function<void()> notOpened) {
    const QByteArray program = QFile::encodeName(opener_);
    const QByteArray document = QFile::encodeName(QDir::current().absoluteFilePath(path));
    pid_t pid = 0;
    std::optional<int> status = -1; // no opener to start is a failure at once
    runInBackground([&] {
        char* arguments[] = {const_cast<char*>(program.constData()), const_cast<char*>(document.constData()),
                             nullptr};
        if (::posix_spawnp(&pid, program.constData(), nullptr, nullptr, arguments, environ) != 0) return;
        status = exitWithin(pid, patienceMs_);
    });
    if (!status)
        watchToItsEnd(pid, std::move(notOpened));
    else if (*status != 0)
        notOpened();
}

ShellService& shell() {
    return *current;
}

ShellService* setShellService(ShellService* service) {
    ShellService* previous = current;
    current = service ? service : &desktopShell;
    return previous;
}

void openOrTell(const QString& path, QWidget* owner, const MessageBoxRequest& notOpened) {
    shell().open(path, owner, [notOpened] {
        Scheduler& scheduler = Scheduler::instance();
        if (scheduler.inFiber()) {
            messageBoxes().show(notOpened);
            return;
        }
        // The caller went on long ago: the box waits for its answer on a thread of its own.
        scheduler.start([notOpened] { messageBoxes().show(notOpened); });
    });
}

} // namespace karvento
