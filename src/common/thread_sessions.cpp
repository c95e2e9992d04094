/*
 * Gives every logical thread a `SessionState` holding its own `Session` opened on the data
 * directory. The scheduler's switch hook makes that session current each time a thread runs. The
 * factory creates the state for threads created from then on.
 */
#include "common/thread_sessions.h"

#include "dictionary/session.h"
#include "runtime/logical_thread.h"

#include <memory>

namespace karvento {

namespace {

struct SessionState final : ThreadState {
    explicit SessionState(const std::string& directory)
        : session(directory) {}
    Session session;
};

Session* sessionOf(LogicalThread& thread) {
    // The cast needs the thread's state to be a `SessionState`; a thread with no state gives a
    // null session.
    auto* state = static_cast<SessionState*>(thread.state());
    return state ? &state->session : nullptr;
}

} // namespace

void installThreadSessions(const std::string& dataDirectory) {
    Scheduler& scheduler = Scheduler::instance();
    scheduler.setSwitchHook([](LogicalThread& thread) { setCurrentSession(sessionOf(thread)); });
    scheduler.setThreadStateFactory(
        [dataDirectory] { return std::make_unique<SessionState>(dataDirectory); });
    // The thread running now gets no switch until later, so its session is made current here; it
    // is null if that thread has no state.
    setCurrentSession(sessionOf(scheduler.current()));
}

} // namespace karvento
