#pragma once

namespace karvento {

// `Manual`: the "User guide" window, a separate window from which the user guide document opens in the
// desktop's viewer. Not single-instance: every pick opens one more.
void Manual();

} // namespace karvento
