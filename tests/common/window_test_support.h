/*
 * Sets up each window test as the program runs: fiber dispatch and per-thread sessions are
 * installed, logical threads left by an earlier test are unwound, the INI manager gets a file in a
 * fresh temporary directory and the demo trace is emptied. Teardown unwinds again, kills the INI
 * manager and pumps what is still queued.
 */
#pragma once

#include "common/requests.h"
#include "common/thread_sessions.h"
#include "demo_procedures.h"
#include "dictionary/session.h"
#include "platform/fiber_dispatch.h"
#include "platform/ini_file.h"
#include "runtime/logical_thread.h"
#include "support/dispatch.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace karvento {

// Every window test: threads as in the program, an INI file of its own, nothing left behind.
class WindowTest : public ::testing::Test {
protected:
    Scheduler& s = Scheduler::instance();
    QTemporaryDir dir;

    void SetUp() override {
        installFiberDispatch();
        installThreadSessions();
        s.unwindAll();
        INIMgr().init(dir.filePath("Tolmarine.INI"));
        demo::trace().lines.clear();
    }
    void TearDown() override {
        s.unwindAll();
        INIMgr().kill();
        pump();
    }
    static void pump() { dispatchPending(); }
    int startList(const std::string& name) {
        // Starts the demo list on a new logical thread and pumps, so the queued work runs before
        // the thread's number is returned.
        const int number = s.start([name] { demo::DemoListProcedure(name); });
        pump();
        return number;
    }
};

} // namespace karvento
