#include "app/termination.h"

#include "app/main_frame.h"
#include "dictionary/global_errors.h"
#include "runtime/logical_thread.h"

#include <cstdlib>

namespace karvento {

namespace {

int exitCode = 0;

void endInOrder(int) {
    exitCode = EXIT_FAILURE;
    // Outside every logical thread there is nothing to unwind in order.
    if (!Scheduler::instance().inFiber()) std::exit(EXIT_FAILURE);
    // On the frame's own thread the unwinding reaches start-up, which closes the other threads itself.
    if (currentThreadKey() != 0) requestFrameClose(true);
    throw ProgramEnded();
}

} // namespace

void installTermination() {
    exitCode = 0;
    globalErrors().setTerminationHook(endInOrder);
}

int programExitCode() {
    return exitCode;
}

} // namespace karvento
