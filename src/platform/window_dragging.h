#pragma once

namespace karvento {

// The system setting that shows a window's contents while it is dragged. This desktop has no such
// switch for programs to change: it reads as off, so start-up and shut-down leave it alone.
bool fullWindowDragging();
void setFullWindowDragging(bool on);

} // namespace karvento
