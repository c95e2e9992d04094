/*
 * Checks the Scheduler singleton. A started logical thread runs only when the current one waits or
 * yields, and a wait takes only events it accepts while others stay queued. Each thread gets its
 * own state from a factory. An exception ends only its own thread. closeDown and unwindAll end the
 * threads still alive. Because the scheduler is shared, the fixture clears it before and after
 * each test.
 */
#include "runtime/logical_thread.h"

#include <cstring>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace karvento {
namespace {

// The per-thread state that the fixture's factory makes for every thread, including the main one.
struct Counter : ThreadState {
    int value = 0;
};

class LogicalThreadTest : public ::testing::Test {
protected:
    Scheduler& s = Scheduler::instance();
    void SetUp() override {
        // Clears anything an earlier test left on the shared scheduler before a new state factory
        // is installed.
        s.unwindAll();
        s.setThreadStateFactory([] { return std::make_unique<Counter>(); });
    }
    void TearDown() override {
        s.setSwitchHook(nullptr);
        s.unwindAll();
        s.setThreadStateFactory(nullptr);
    }
    void drain() {
        // Runs ready threads until none is ready; threads left waiting stay alive for later posts.
        while (s.hasReady())
            s.runReady();
    }
    static bool any(const ThreadEvent&) { return true; }
};

TEST_F(LogicalThreadTest, StartedThreadRunsWhenTheStarterWaits) {
    std::vector<std::string> trace;
    int started = 0;
    s.startMain([&] {
        // start answers the new thread's key plus one; the main thread is key 0, so the first
        // child, key 1, gives 2.
        started = s.start([&] { trace.push_back("child"); });
        trace.push_back("starter goes on");
        s.wait(any);
        trace.push_back("starter woke");
    });
    drain();
    EXPECT_EQ(started, 2);
    // Starting a thread does not switch to it: the starter goes on first, and the child runs only
    // once the starter waits.
    EXPECT_EQ(trace, (std::vector<std::string>{"starter goes on", "child"}));
    // Posting to key 0 reaches the main thread and ends its wait.
    s.post(0, ThreadEvent{EventKind::Wake});
    drain();
    EXPECT_EQ(trace.back(), "starter woke");
}

TEST_F(LogicalThreadTest, AWaitTakesOnlyWhatItAcceptsAndLeavesTheRestQueued) {
    std::vector<int> taken;
    const int key = s.start([&] {
        auto forWindow = [](std::uint64_t w) { return [w](const ThreadEvent& e) { return e.target == w; }; };
        taken.push_back(s.wait(forWindow(2)).control);
        taken.push_back(s.wait(forWindow(1)).control);
        taken.push_back(s.wait(forWindow(1)).control);
    }) - 1;
    drain();
    // This event is for window 1 while the thread waits for window 2, so it stays queued and the
    // thread sleeps.
    s.post(key, ThreadEvent{EventKind::Accepted, 1, 10});
    drain();
    EXPECT_TRUE(taken.empty()) << "an event of another window does not wake the thread";
    s.post(key, ThreadEvent{EventKind::Accepted, 1, 11});
    s.post(key, ThreadEvent{EventKind::Accepted, 2, 20});
    drain();
    // Events are taken in the order the waits ask for them, not the order they arrived: 20 for
    // window 2 first, then the queued 10 and 11 in arrival order.
    EXPECT_EQ(taken, (std::vector<int>{20, 10, 11}));
    EXPECT_EQ(s.liveThreads(), 0u);
}

TEST_F(LogicalThreadTest, EachThreadHasItsOwnStateAndTheSwitchHookSeesIt) {
    std::vector<ThreadKey> switches;
    s.setSwitchHook([&](LogicalThread& t) { switches.push_back(t.key()); });
    auto bump = [&] {
        // The state comes from the factory installed in SetUp, which makes a Counter, so this cast
        // relies on that factory.
        auto& mine = static_cast<Counter&>(*s.current().state());
        ++mine.value;
        s.yieldSlice();
        ++mine.value;
        EXPECT_EQ(mine.value, 2);
        EXPECT_EQ(currentThreadKey(), s.current().key());
    };
    s.start(bump);
    s.start(bump);
    drain();
    EXPECT_EQ(static_cast<Counter&>(*s.mainThread().state()).value, 0);
    EXPECT_NE(std::find(switches.begin(), switches.end(), 1u), switches.end());
    EXPECT_NE(std::find(switches.begin(), switches.end(), 2u), switches.end());
    // After the threads finish, the last switch reported is back to key 0, the main thread.
    EXPECT_EQ(switches.back(), 0u) << "back on the main stack the first thread is current";
}

TEST_F(LogicalThreadTest, YieldSliceInterleavesLongWork) {
    std::string order;
    auto worker = [&](char c) {
        return [&order, c] {
            for (int i = 0; i < 3; ++i) {
                order += c;
                // Each yield lets the other worker run, so the two strictly alternate.
                yieldSlice();
            }
        };
    };
    s.start(worker('a'));
    s.start(worker('b'));
    drain();
    EXPECT_EQ(order, "ababab");
}

TEST_F(LogicalThreadTest, AnErrorEndsOnlyItsOwnThread) {
    bool otherFinished = false;
    // The exception's message is expected on stderr, which is captured around the drain below.
    s.start([] { throw std::runtime_error("broken window"); });
    s.start([&] {
        s.yieldSlice();
        otherFinished = true;
    });
    testing::internal::CaptureStderr();
    drain();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("broken window"), std::string::npos);
    EXPECT_TRUE(otherFinished);
}

TEST_F(LogicalThreadTest, SmallRequestedStacksStillHoldDeepFrames) {
    bool done = false;
    s.start(
        [&] {
            // A 150 KiB frame on a thread that asked for a 25000-byte stack. It is volatile and
            // written in full, so the frame must really exist.
            volatile char frame[150 * 1024];
            std::memset(const_cast<char*>(frame), 1, sizeof frame);
            done = frame[sizeof frame - 1] == 1;
        },
        25000);
    drain();
    EXPECT_TRUE(done);
}

TEST_F(LogicalThreadTest, CloseDownReachesEveryOtherThreadAndUnwindFreesTheRest) {
    struct Guard {
        int& count;
        ~Guard() { ++count; }
    };
    int unwound = 0;
    int closed = 0;
    auto window = [&] {
        Guard guard{unwound};
        // A window counts only when CloseDown is what wakes it.
        if (s.wait(any).kind == EventKind::CloseDown) ++closed;
    };
    auto stubborn = [&] {
        Guard guard{unwound};
        // This thread accepts only BoxAnswer, so closeDown leaves it waiting.
        s.wait([](const ThreadEvent& e) { return e.kind == EventKind::BoxAnswer; });
    };
    s.start(window);
    s.start(window);
    s.start(stubborn);
    drain();
    EXPECT_EQ(s.liveThreads(), 3u);
    s.closeDown();
    drain();
    EXPECT_EQ(closed, 2);
    // The one thread still alive is the stubborn one; unwindAll ends it, and the guards of all
    // three threads must then have run.
    EXPECT_EQ(s.liveThreads(), 1u);
    s.unwindAll();
    EXPECT_EQ(unwound, 3);
}

} // namespace
} // namespace karvento
