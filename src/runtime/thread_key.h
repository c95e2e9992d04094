#pragma once

#include <cstdint>

namespace karvento {

// Identifies the logical thread that is running right now. All logical threads share one OS thread,
// so per-thread state of process-wide objects (error status, procedure names) is keyed by this value.
// 0 is the first (main) logical thread; the fiber scheduler sets the value on every switch.
using ThreadKey = std::uint32_t;

ThreadKey currentThreadKey();
void setCurrentThreadKey(ThreadKey key);

} // namespace karvento
