/*
 * Keeps the running logical thread's key in one process-wide variable that starts at 0.
 */
#include "runtime/thread_key.h"

namespace karvento {

namespace {
ThreadKey current = 0;
}

ThreadKey currentThreadKey() {
    return current;
}
void setCurrentThreadKey(ThreadKey key) {
    current = key;
}

} // namespace karvento
