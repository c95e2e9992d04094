#include "platform/shell_open.h"

#include "platform/background_work.h"

#include <QDir>
#include <QFile>
#include <chrono>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace karvento {

namespace {

OpenerShell desktopShell;
ShellService* current = &desktopShell;

// Waits for the opener's exit within the patience given: its status, or nothing while it still runs.
std::optional<int> exitWithin(pid_t pid, int patienceMs) {
    using namespace std::chrono;
    const auto until = steady_clock::now() + milliseconds(patienceMs);
    for (;;) {
        int status = 0;
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (ended < 0) return -1;
        if (steady_clock::now() >= until) return std::nullopt;
        std::this_thread::sleep_for(milliseconds(20));
    }
}

} // namespace

OpenerShell::OpenerShell(QString opener, int patienceMs)
    : opener_(std::move(opener))
    , patienceMs_(patienceMs) {}

bool OpenerShell::open(const QString& path, QWidget*) {
    const QByteArray program = QFile::encodeName(opener_);
    const QByteArray document = QFile::encodeName(QDir::current().absoluteFilePath(path));
    bool opened = false;
    runInBackground([&] {
        char* arguments[] = {const_cast<char*>(program.constData()), const_cast<char*>(document.constData()),
                             nullptr};
        pid_t pid = 0;
        if (::posix_spawnp(&pid, program.constData(), nullptr, nullptr, arguments, environ) != 0) return;
        const std::optional<int> status = exitWithin(pid, patienceMs_);
        if (!status) {
            // Still showing the document: its end is collected whenever it comes.
            std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
            opened = true;
            return;
        }
        opened = *status == 0;
    });
    return opened;
}

ShellService& shell() {
    return *current;
}

ShellService* setShellService(ShellService* service) {
    ShellService* previous = current;
    current = service ? service : &desktopShell;
    return previous;
}

} // namespace karvento
