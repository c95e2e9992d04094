/*
 * Runs logical threads cooperatively on one OS thread, each as a Boost.Context fiber on a
 * protected fixed-size stack. Key 0 is the main thread, whose record is made on first use. start
 * builds a thread and queues it ready, and runReady resumes queued threads from the dispatcher. A
 * thread runs until it waits for an accepted event or yields, and either way it jumps back through
 * its stored continuation. post queues events and marks a waiting thread ready when its filter
 * accepts one. Hooks tell the host when another dispatch pass is wanted, when the current thread
 * changes and when a thread ends.
 */
#include "runtime/logical_thread.h"

#include <algorithm>
#include <boost/context/protected_fixedsize_stack.hpp>
#include <cassert>
#include <iostream>
#include <vector>

namespace karvento {

namespace ctx = boost::context;

// One scheduler per process, made on first call.
Scheduler& Scheduler::instance() {
    static Scheduler scheduler;
    return scheduler;
}

void Scheduler::setThreadStateFactory(std::function<std::unique_ptr<ThreadState>()> factory) {
    stateFactory_ = std::move(factory);
    // The first thread may exist already (the main stack is its place): it gets its state now.
    auto main = threads_.find(0);
    if (main != threads_.end() && stateFactory_) main->second->state_ = stateFactory_();
}

// The map owns the thread through a unique_ptr, so the returned reference stays valid while its
// entry remains; an existing entry with the same key is replaced.
LogicalThread& Scheduler::make(ThreadKey key) {
    auto thread = std::unique_ptr<LogicalThread>(new LogicalThread(key));
    LogicalThread& made = *thread;
    threads_[key] = std::move(thread);
    return made;
}

LogicalThread& Scheduler::mainThread() {
    auto found = threads_.find(0);
    if (found != threads_.end()) return *found->second;
    LogicalThread& main = make(0);
    if (stateFactory_) main.state_ = stateFactory_();
    return main;
}

// Outside any fiber the main thread is current.
LogicalThread& Scheduler::current() {
    return running_ ? *running_ : mainThread();
}

LogicalThread* Scheduler::find(ThreadKey key) {
    auto found = threads_.find(key);
    return found == threads_.end() ? nullptr : found->second.get();
}

// The main thread is never counted.
std::size_t Scheduler::liveThreads() const {
    return static_cast<std::size_t>(std::count_if(threads_.begin(), threads_.end(), [](const auto& entry) {
        return entry.first != 0 && entry.second->running();
    }));
}

void Scheduler::becomeCurrent(LogicalThread& thread) {
    setCurrentThreadKey(thread.key());
    if (switchHook_) switchHook_(thread);
}

// Stack size 0 means the default, and any size is raised to at least the minimum.
void Scheduler::makeFiber(LogicalThread& thread, std::size_t stackSize) {
    if (stackSize == 0) stackSize = DefaultStack;
    stackSize = std::max(stackSize, MinimumStack);
    thread.fiber_ = ctx::fiber(std::allocator_arg, ctx::protected_fixedsize_stack(stackSize),
                               [this, &thread](ctx::fiber&& back) {
                                   thread.back_ = std::move(back);
                                   // A thread with no state yet gets one on first entry and is
                                   // made current again, so the switch hook sees it with its
                                   // state.
                                   if (!thread.state_ && stateFactory_) {
                                       thread.state_ = stateFactory_();
                                       becomeCurrent(thread);
                                   }
                                   try {
                                       thread.procedure_();
                                   } catch (const std::exception& error) {
                                       // The boundary of the thread: its windows are gone, the others go on.
                                       std::cerr << "logical thread " << thread.number()
                                                 << " ended by an error: " << error.what() << '\n';
                                   }
                                   // On return the continuation resumes the dispatcher inside
                                   // resume. Every thread except the main one drops its state
                                   // here; the main thread keeps its state for later runs.
                                   if (thread.key_ != 0) thread.state_.reset();
                                   thread.status_ = LogicalThread::Status::Ended;
                                   return std::move(thread.back_);
                               });
}

// Keys count up from 1 and are never reused until unwindAll resets them. When fiber creation
// throws, the entry is removed and 0 is answered.
int Scheduler::start(Procedure procedure, std::size_t stackSize) {
    const ThreadKey key = nextKey_++;
    LogicalThread& thread = make(key);
    thread.procedure_ = std::move(procedure);
    thread.stackRequested_ = stackSize;
    try {
        makeFiber(thread, stackSize);
    } catch (const std::exception&) {
        // No stack for it: the start answers 0 and nothing opens.
        threads_.erase(key);
        return 0;
    }
    markReady(thread);
    return thread.number();
}

// Reuses the key-0 record, so the main thread can be started again once an earlier run has ended.
void Scheduler::startMain(Procedure procedure) {
    LogicalThread& main = mainThread();
    main.procedure_ = std::move(procedure);
    main.status_ = LogicalThread::Status::Made;
    makeFiber(main, DefaultStack);
    markReady(main);
}

// queuedReady_ keeps a thread in the ready queue at most once. The wake hook is skipped during a
// dispatch pass, because runReady asks for one itself at the end.
void Scheduler::markReady(LogicalThread& thread) {
    thread.status_ = LogicalThread::Status::Ready;
    if (thread.queuedReady_) return;
    thread.queuedReady_ = true;
    ready_.push_back(thread.key());
    if (!dispatching_ && wakeHook_) wakeHook_();
}

// Events for a missing or no-longer-running thread are dropped. A waiting thread is woken only if
// its filter accepts this event.
void Scheduler::post(ThreadKey key, const ThreadEvent& event) {
    LogicalThread* thread = find(key);
    if (!thread || !thread->running()) return;
    thread->queue_.push_back(event);
    if (thread->status_ == LogicalThread::Status::Waiting && thread->accepts_ && thread->accepts_(event))
        markReady(*thread);
}

void Scheduler::discard(ThreadKey key, const Accept& which) {
    if (LogicalThread* thread = find(key))
        thread->queue_.erase(std::remove_if(thread->queue_.begin(), thread->queue_.end(), which),
                             thread->queue_.end());
}

// Jumps back to the dispatcher; when the thread is resumed, back_ holds the dispatcher's fresh
// continuation.
void Scheduler::suspend(LogicalThread& thread) {
    thread.back_ = std::move(thread.back_).resume();
}

// Takes the first accepted event in queue order. Otherwise it records the filter and suspends, and
// on waking it looks again, since a ready mark does not hand over the event; clearing accepts_
// stops later posts from marking it ready again.
ThreadEvent Scheduler::wait(const Accept& accepts) {
    assert(inFiber() && "only a logical thread can wait for events");
    LogicalThread& thread = *running_;
    for (;;) {
        auto found = std::find_if(thread.queue_.begin(), thread.queue_.end(), accepts);
        if (found != thread.queue_.end()) {
            ThreadEvent event = *found;
            thread.queue_.erase(found);
            thread.accepts_ = nullptr;
            return event;
        }
        thread.accepts_ = accepts;
        thread.status_ = LogicalThread::Status::Waiting;
        suspend(thread);
    }
}

// A no-op outside a fiber; marking ready before suspending puts the thread back at the end of the
// queue.
void Scheduler::yieldSlice() {
    if (!inFiber()) return;
    LogicalThread& thread = *running_;
    markReady(thread);
    suspend(thread);
}

// After the fiber jumps back, the main thread is current again. An ended thread is erased (never
// key 0) and the end hook is given its key.
void Scheduler::resume(LogicalThread& thread) {
    running_ = &thread;
    thread.status_ = LogicalThread::Status::Running;
    becomeCurrent(thread);
    thread.fiber_ = std::move(thread.fiber_).resume();
    running_ = nullptr;
    becomeCurrent(mainThread());
    if (thread.status_ != LogicalThread::Status::Ended) return;
    const ThreadKey key = thread.key();
    if (key != 0) threads_.erase(key);
    if (endHook_) endHook_(key);
}

void Scheduler::runReady() {
    // Re-entry means some code spun an event loop inside a logical thread.
    assert(!inFiber() && "an event loop ran inside a logical thread");
    if (inFiber() || dispatching_) return;
    dispatching_ = true;
    // Each pass runs only as many entries as were queued at its start, so a thread that yields
    // waits for the next pass: with 3 ready and one yielding, 3 are resumed and 1 stays queued.
    for (std::size_t slice = ready_.size(); slice > 0 && !ready_.empty(); --slice) {
        const ThreadKey key = ready_.front();
        ready_.pop_front();
        LogicalThread* thread = find(key);
        if (!thread) continue;
        thread->queuedReady_ = false;
        // Entries whose thread is gone are skipped, and so is a thread that is no longer Ready.
        if (thread->status_ == LogicalThread::Status::Ready) resume(*thread);
    }
    dispatching_ = false;
    if (!ready_.empty() && wakeHook_) wakeHook_();
}

// Posts CloseDown to every running thread except the caller; each thread handles the event when it
// next runs.
void Scheduler::closeDown() {
    const ThreadKey caller = current().key();
    std::vector<ThreadKey> keys;
    for (const auto& [key, thread] : threads_)
        if (key != caller && thread->running()) keys.push_back(key);
    for (ThreadKey key : keys)
        post(key, ThreadEvent{EventKind::CloseDown});
}

// Tears every thread down from the dispatcher side, main thread last, then resets the scheduler to
// its initial state with keys starting at 1.
void Scheduler::unwindAll() {
    assert(!inFiber());
    std::vector<ThreadKey> keys;
    for (const auto& entry : threads_)
        keys.push_back(entry.first);
    // Newest first, so that a thread goes before the thread that started it.
    std::reverse(keys.begin(), keys.end());
    keys.erase(std::remove(keys.begin(), keys.end(), ThreadKey{0}), keys.end());
    keys.push_back(0);
    for (ThreadKey key : keys) {
        LogicalThread* thread = find(key);
        if (!thread) continue;
        // While a thread unwinds it is running and current, so code run during its stack unwinding
        // sees it as the current thread.
        running_ = thread;
        becomeCurrent(*thread);
        // The windows it unwinds post events as they close: the window that waited for them is gone.
        thread->accepts_ = nullptr;
        thread->fiber_ = ctx::fiber{}; // a suspended fiber unwinds its stack here
        thread->state_.reset();
        running_ = nullptr;
    }
    threads_.clear();
    ready_.clear();
    nextKey_ = 1;
    setCurrentThreadKey(0);
}

// Free-function form for code that has no scheduler at hand.
void yieldSlice() {
    Scheduler::instance().yieldSlice();
}

} // namespace karvento
