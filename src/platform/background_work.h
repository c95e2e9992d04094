#pragma once

#include <functional>

namespace karvento {

// Runs blocking work that touches no window (compressing a large file) on a worker thread while only the
// calling logical thread waits for it: the other windows stay live meanwhile. Outside a logical thread,
// or before the application exists, the work runs in place. The work must not throw. If the waiting
// thread is unwound at shut-down, the work still ends before this returns.
void runInBackground(const std::function<void()>& work);

} // namespace karvento
