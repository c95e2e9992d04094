#pragma once

namespace karvento {

// The whole program: start-up, the frame, shut-down. Answers the process's exit code.
int runProgram(int argc, char** argv);

} // namespace karvento
