#pragma once

#include <exception>

namespace karvento {

// Unwinds the logical thread that showed a fatal message, so that its windows go as they would on close.
struct ProgramEnded : std::exception {
    const char* what() const noexcept override { return "ended after a fatal message"; }
};

// The termination hook of the running program: after a fatal numbered message the frame closes every
// thread's windows in order, shut-down runs as usual, and the process ends with a failure code.
void installTermination();
// The process's exit code so far: 0, or non-zero once a fatal message has ended the program.
int programExitCode();

} // namespace karvento
