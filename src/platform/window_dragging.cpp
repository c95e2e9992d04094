/*
 * Reports full-window dragging as always off; setting it does nothing.
 */
#include "platform/window_dragging.h"

namespace karvento {

bool fullWindowDragging() {
    return false;
}

void setFullWindowDragging(bool) {}

} // namespace karvento
