#pragma once

namespace karvento {

// `Main`: the frame, run on the first thread until the user closes it. Closing it sends the close-down
// event to every other thread and waits until their windows have closed.
void Main();

// Asks the frame to close, as its close box does (used on a termination signal).
void requestFrameClose();

} // namespace karvento
