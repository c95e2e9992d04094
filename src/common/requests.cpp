/*
 * The request and response codes are fields of the running logical thread's state, so each thread
 * has its own pair.
 */
#include "common/requests.h"

namespace karvento {

namespace {
WindowThreadState& state() {
    // The cast needs every thread's state to come from the factory that
    // `installWindowThreadStates` installs.
    return static_cast<WindowThreadState&>(*Scheduler::instance().current().state());
}
} // namespace

std::uint8_t& globalRequest() {
    return state().GlobalRequest;
}
std::uint8_t& globalResponse() {
    return state().GlobalResponse;
}

void installWindowThreadStates() {
    Scheduler::instance().setThreadStateFactory([] { return std::make_unique<WindowThreadState>(); });
}

} // namespace karvento
