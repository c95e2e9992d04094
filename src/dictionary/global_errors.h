#pragma once

#include "platform/message_box.h"
#include "runtime/thread_key.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace karvento {

// Results of the managers' operations, as their callers test them.
namespace Level {
inline constexpr int Benign = 0;
inline constexpr int User = 1;
inline constexpr int Program = 2;
inline constexpr int Fatal = 3;
inline constexpr int Cancel = 4;
inline constexpr int Notify = 5;
} // namespace Level

enum class MessageLevel { Question, Notice, Fatal, ProgramError };

struct NumberedMessage {
    int number;
    MessageLevel level;
    const char* title;
    const char* text;
};

// What the placeholders of a message stand for.
struct MessageArgs {
    std::string file;      // %File
    std::string errorText; // %ErrorText
    std::string message;   // %Message
    std::string field;     // %Field
    std::string key;       // %Key
};

// The process-wide error manager: shows the numbered messages through the message box service and keeps
// each logical thread's procedure names. Its state is guarded by its own lock, never held while a box is up.
class GlobalErrors {
public:
    // Shows the message as its level says; answers Level::Benign to go on (Yes, OK) or Level::Cancel (No).
    // After a fatal message or a program error the termination hook runs.
    int Throw(int number, const MessageArgs& args = {});
    // Throw for a question whose Yes repeats an operation that failed, asked after `repeats` repeats.
    // When nobody answers the boxes (an unattended run), Yes is the default of the first asking only:
    // a repeat that fails too is given up and its failure reported, instead of being tried for ever.
    int Retry(int number, int repeats, const MessageArgs& args = {});
    // Shows the message with a warning icon and the buttons asked for, whatever its level.
    BoxButton Message(int number, unsigned buttons, BoxButton defaultButton, const MessageArgs& args = {});

    void SetProcedureName(const std::string& name); // push, at a window's Init
    void SetProcedureName();                        // pop, at its Kill
    std::string procedureName() const;              // the running thread's innermost, "" when none
    int lastError() const;                          // the number of the running thread's last message

    static const NumberedMessage* find(int number);
    static std::string expand(const char* text, const MessageArgs& args); // placeholders; "|" a new line

    // What ends the program after a fatal message; tests replace it. Answers the previous hook.
    using TerminationHook = std::function<void(int number)>;
    TerminationHook setTerminationHook(TerminationHook hook);

private:
    int show(int number, const MessageArgs& args, BoxButton questionDefault);

    mutable std::mutex lock_;
    std::map<ThreadKey, std::vector<std::string>> procedures_;
    std::map<ThreadKey, int> lastError_;
    TerminationHook terminate_;
};

GlobalErrors& globalErrors();

} // namespace karvento
