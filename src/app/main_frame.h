#pragma once

namespace karvento {

// `Main`: the frame, run on the first thread until the user closes it. Closing it sends the close-down
// event to every other thread and waits until their windows have closed.
void Main();

// Asks the frame to close, as its close box does (used on a termination signal). `ending`: the program
// ends after a fatal message, and a window that asks to stay open does not keep the frame.
void requestFrameClose(bool ending = false);

// From the first thread: sends every other thread the close-down event and waits until they have ended.
// Answers false when a window was kept open (unless `ending`); a second close request meanwhile stops
// the wait and answers true.
bool closeOtherThreads(bool ending);

} // namespace karvento
