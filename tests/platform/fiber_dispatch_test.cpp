/*
 * Logical threads started on the Scheduler run once posted events are delivered, and one delivery
 * runs every ready thread. In debug builds, running an event loop from inside a logical thread
 * aborts with a message naming the event loop.
 */
#include "platform/fiber_dispatch.h"
#include "runtime/logical_thread.h"
#include "support/dispatch.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace karvento {
namespace {

TEST(FiberDispatch, ReadyThreadsRunFromTheEventLoop) {
    installFiberDispatch();
    int ran = 0;
    for (int i = 0; i < 3; ++i)
        Scheduler::instance().start([&ran] { ++ran; });
    QCoreApplication::sendPostedEvents(); // one dispatch runs all three
    EXPECT_EQ(ran, 3);
}

#ifndef NDEBUG
TEST(FiberDispatchDeathTest, AnEventLoopInsideALogicalThreadAborts) {
    // The threadsafe style runs the death statement in a freshly started process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            installFiberDispatch();
            Scheduler::instance().start([] { QCoreApplication::processEvents(); });
            dispatchPending();
        },
        "event loop");
}
#endif

} // namespace
} // namespace karvento
