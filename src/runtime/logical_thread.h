#pragma once

#include "runtime/thread_key.h"

#include <boost/context/fiber.hpp>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>

namespace karvento {

// What a logical thread's windows react to. Toolkit callbacks only push these; the thread's own code takes
// them when it waits.
enum class EventKind : std::uint8_t {
    Accepted,     // a control was accepted (button pressed, entry left after a change)
    Selected,     // a control received the focus
    NewSelection, // a new tab or row was chosen
    AlertKey,     // a key the window registered was pressed (value: key code)
    Rejected,     // an entry's text did not fit its picture
    CloseWindow,  // the user asked to close the window
    OpenWindow,   // the window is on screen
    GainFocus,    // bring the window forward and refresh it
    Completed,    // the window is to complete (forms save)
    Timer,
    CloseDown, // the program is shutting down: close every window of the thread
    KeptOpen,  // to the first thread: a window refused to close at shut-down
    BoxAnswer, // a message box or dialog was answered (control: box id, value: answer)
    Wake,      // resumes a thread that waits for something of its own
    Gesture,   // a list control kept a key, click or scroll of its own for the thread to take
};

struct ThreadEvent {
    EventKind kind = EventKind::Wake;
    std::uint64_t target = 0; // the window the event belongs to; 0: the thread's current window
    int control = 0;
    int value = 0;
};

// Per-thread state of the upper layers (record buffers, managers, request and response). The runtime only
// owns it: one per thread, made by the installed factory when the thread is made, destroyed when it ends.
class ThreadState {
public:
    virtual ~ThreadState() = default;
};

class LogicalThread {
public:
    ThreadKey key() const { return key_; }
    // The number the program shows for a thread: 1 is the first thread, started ones count on from 2.
    int number() const { return static_cast<int>(key_) + 1; }
    ThreadState* state() const { return state_.get(); }
    bool running() const { return status_ != Status::Ended; }
    std::size_t pendingEvents() const { return queue_.size(); }
    // The stack size its starter asked for (the fiber gets at least the minimum); 0 for the first thread.
    std::size_t stackRequested() const { return stackRequested_; }

private:
    friend class Scheduler;
    enum class Status { Made, Ready, Running, Waiting, Ended };

    explicit LogicalThread(ThreadKey key)
        : key_(key) {}

    ThreadKey key_;
    Status status_ = Status::Made;
    std::function<void()> procedure_;
    boost::context::fiber fiber_; // the suspended fiber, seen from the main stack
    boost::context::fiber back_;  // the main stack, seen from inside the fiber
    std::deque<ThreadEvent> queue_;
    std::function<bool(const ThreadEvent&)> accepts_;
    std::unique_ptr<ThreadState> state_;
    bool queuedReady_ = false;
    std::size_t stackRequested_ = 0;
};

// Runs every logical thread as a fiber on the one GUI thread. Fibers are resumed only from the main stack
// (runReady), so a thread runs until it waits for its next event, yields, or ends.
class Scheduler {
public:
    static constexpr std::size_t DefaultStack = 1024 * 1024;
    static constexpr std::size_t MinimumStack = 256 * 1024;
    using Procedure = std::function<void()>;
    using Accept = std::function<bool(const ThreadEvent&)>;

    static Scheduler& instance();

    // Makes a thread for the procedure and answers its number; it first runs after the caller next waits.
    // A requested stack below the minimum gets the minimum (widgets built in a fiber need room).
    int start(Procedure procedure, std::size_t stackSize = 0);
    // Runs the first thread's own procedure (the frame) in a fiber of its own.
    void startMain(Procedure procedure);

    // Pushes an event into a thread's queue; events for ended threads are dropped.
    void post(ThreadKey key, const ThreadEvent& event);
    // Inside a fiber: suspends until an accepted event is queued, removes and answers it. Events not
    // accepted stay queued in order for a later wait.
    ThreadEvent wait(const Accept& accepts);
    // Drops the queued events of a thread that nobody will take any more (those of a closed window).
    void discard(ThreadKey key, const Accept& which);
    // Inside a fiber: lets the other threads and the toolkit run, then goes on.
    void yieldSlice();

    bool inFiber() const { return running_ != nullptr; }
    // The running thread; on the main stack the first thread.
    LogicalThread& current();
    LogicalThread* find(ThreadKey key);
    LogicalThread& mainThread();
    std::size_t liveThreads() const;
    bool hasReady() const { return !ready_.empty(); }

    // Main stack only: resumes the threads that are ready now; asks for another dispatch when some are
    // still ready afterwards, so the toolkit gets its turn between slices.
    void runReady();
    // Posts the close-down event to every thread but the calling one.
    void closeDown();
    // Main stack only: unwinds every suspended fiber (their destructors run) and forgets all threads.
    void unwindAll();

    // Called (outside runReady) when a thread becomes ready: the toolkit glue posts one dispatch.
    void setWakeHook(std::function<void()> hook) { wakeHook_ = std::move(hook); }
    // Called whenever another thread becomes current, main stack included (the first thread).
    void setSwitchHook(std::function<void(LogicalThread&)> hook) { switchHook_ = std::move(hook); }
    void setThreadStateFactory(std::function<std::unique_ptr<ThreadState>()> factory);
    // Called on the main stack after a thread has ended.
    void setThreadEndHook(std::function<void(ThreadKey)> hook) { endHook_ = std::move(hook); }

private:
    Scheduler() = default;
    LogicalThread& make(ThreadKey key);
    void makeFiber(LogicalThread& thread, std::size_t stackSize);
    void markReady(LogicalThread& thread);
    void suspend(LogicalThread& thread);
    void resume(LogicalThread& thread);
    void becomeCurrent(LogicalThread& thread);

    std::map<ThreadKey, std::unique_ptr<LogicalThread>> threads_;
    std::deque<ThreadKey> ready_;
    LogicalThread* running_ = nullptr;
    ThreadKey nextKey_ = 1;
    bool dispatching_ = false;
    bool wakeRequested_ = false;
    std::function<void()> wakeHook_;
    std::function<void(LogicalThread&)> switchHook_;
    std::function<std::unique_ptr<ThreadState>()> stateFactory_;
    std::function<void(ThreadKey)> endHook_;
};

// Shorthand for long work in a logical thread: lets other windows stay live.
void yieldSlice();

} // namespace karvento
