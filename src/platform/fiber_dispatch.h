#pragma once

namespace karvento {

// Connects the logical threads to Qt's event loop: a thread that becomes ready posts one coalesced
// dispatch event, and only that dispatch, on the main stack, resumes fibers. Debug builds abort when an
// event loop is spun inside a logical thread. Call once after the QApplication exists.
void installFiberDispatch();

} // namespace karvento
