#pragma once

#include <functional>

namespace karvento::reports {

// Called by the page writers after each page; a report's thread yields there so a long save or print
// leaves the other windows live.
using BetweenPages = std::function<void()>;

} // namespace karvento::reports
