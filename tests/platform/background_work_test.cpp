/*
 * Checks how runInBackground behaves. Inside a logical thread started through Scheduler, the
 * calling thread waits for its work while other logical threads keep being dispatched. Outside any
 * logical thread, the work runs in place on the caller's own OS thread. dispatchUntil drives the
 * event loop by repeatedly calling dispatchPending.
 */
#include "platform/background_work.h"
#include "runtime/logical_thread.h"
#include "support/dispatch.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace karvento {
namespace {

using namespace std::chrono_literals;

// Plays the event loop until the condition holds (or a generous time has passed).
template <class Condition> void dispatchUntil(Condition done) {
    // The ten-second deadline stops a stuck scheduler from hanging the test, and the 1 ms sleep
    // keeps the loop from spinning a core.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        dispatchPending();
        std::this_thread::sleep_for(1ms);
    }
}

TEST(BackgroundWork, OtherThreadsRunWhileOneWaitsForItsWork) {
    std::atomic<bool> otherRan{false};
    bool sawOther = false;
    bool returned = false;
    Scheduler::instance().start([&] {
        runInBackground([&] {
            // The work ends only once another logical thread has run meanwhile.
            const auto deadline = std::chrono::steady_clock::now() + 5s;
            while (!otherRan && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(1ms);
            sawOther = otherRan;
        });
        returned = true;
    });
    // One dispatch pass starts the first thread, which then blocks in runInBackground, so the line
    // after runInBackground has not run yet.
    dispatchPending();
    EXPECT_FALSE(returned) << "the thread waits for its work";
    // otherRan is atomic because the background work polls it while this second logical thread
    // sets it.
    Scheduler::instance().start([&] { otherRan = true; });
    dispatchUntil([&] { return returned; });
    EXPECT_TRUE(returned);
    EXPECT_TRUE(sawOther);
}

TEST(BackgroundWork, OutsideALogicalThreadTheWorkRunsInPlace) {
    const std::thread::id caller = std::this_thread::get_id();
    std::thread::id ranOn;
    runInBackground([&] { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(ranOn, caller);
}

} // namespace
} // namespace karvento
