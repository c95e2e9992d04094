/*
 * Holds one global registry of running procedures, sorted by upper-cased name and guarded by
 * `ICS`. `Init` registers the calling thread's number for a name. If the name is already
 * registered, it refuses and posts `GainFocus` to that copy's thread, whose `OnGainFocus` brings
 * its top window forward. `Kill` removes the name again. `Active` turns false in the destructor,
 * which makes every later call do nothing.
 */
#include "common/vs_thread_mgr.h"

#include "common/requests.h"
#include "platform/thread_windows.h"
#include "runtime/logical_thread.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QString>
#include <QWidget>
#include <algorithm>

namespace karvento {

VSThreadClass VSThreadMgr;

VSThreadClass::VSThreadClass() {
    Active = true;
}

VSThreadClass::~VSThreadClass() {
    std::lock_guard guard(ICS);
    Q.clear();
    Active = false;
}

std::string VSThreadClass::key(const std::string& procedure) {
    // The name is upper-cased, cut to 64 characters, then trimmed, so "  list" and "LIST" are the
    // same key.
    return QString::fromStdString(procedure).toUpper().left(64).trimmed().toStdString();
}

long VSThreadClass::Init(const std::string& procedure, long request, bool gainFocus) {
    if (!Active || request == SelectRecord) return 0;
    const std::string name = key(procedure);
    std::lock_guard guard(ICS);
    // `lower_bound` gives both the lookup and the insertion point, which keeps `Q` sorted.
    auto at = std::lower_bound(Q.begin(), Q.end(), name,
                               [](const Entry& e, const std::string& n) { return e.PROC < n; });
    if (at != Q.end() && at->PROC == name) {
        if (gainFocus)
            Scheduler::instance().post(static_cast<ThreadKey>(at->THREADNO - 1),
                                       ThreadEvent{EventKind::GainFocus});
        return -1;
    }
    const int number = Scheduler::instance().current().number();
    Q.insert(at, Entry{name, number});
    return number;
}

void VSThreadClass::Kill(const std::string& procedure, long isActive) {
    if (!Active || isActive <= 0) return;
    const std::string name = key(procedure);
    std::lock_guard guard(ICS);
    // Every entry with that name is removed.
    Q.erase(std::remove_if(Q.begin(), Q.end(), [&](const Entry& e) { return e.PROC == name; }), Q.end());
}

void VSThreadClass::OnGainFocus(long isOpen) {
    if (!Active || isOpen == 0) return;
    QWidget* window = topThreadWindow(currentThreadKey());
    if (!window) return;
    if (window->isMinimized()) window->showNormal();
    // A window inside an MDI area is made the area's active subwindow rather than raised on its
    // own.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window); sub && sub->mdiArea()) {
        if (sub->mdiArea()->activeSubWindow() != sub) sub->mdiArea()->setActiveSubWindow(sub);
        return;
    }
    if (!window->isActiveWindow()) {
        window->raise();
        window->activateWindow();
    }
}

std::vector<VSThreadClass::Entry> VSThreadClass::entries() const {
    std::lock_guard guard(ICS);
    return Q;
}

} // namespace karvento
