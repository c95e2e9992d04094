#pragma once

#include "common/thread_sessions.h"
#include "common/window_manager.h"
#include "dictionary/session.h"
#include "platform/fiber_dispatch.h"
#include "platform/ini_file.h"
#include "platform/program_globals.h"
#include "runtime/logical_thread.h"
#include "support/dispatch.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace karvento::reports::testing {

// Report procedures on logical threads as the program runs them: each thread's session over the test's
// own table folder, an INI file of its own, and the program-wide values put back afterwards.
class ReportThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        installFiberDispatch();
        s.unwindAll();
        installThreadSessions(dir.path().toStdString());
        INIMgr().init(dir.filePath(QStringLiteral("Tolmarine.INI")));
        savedGlobals = GLO;
        tables = std::make_unique<Session>(dir.path().toStdString());
    }
    void TearDown() override {
        WindowManager::holdTimers(false); // a failed test may leave them held
        tables.reset();
        s.unwindAll();
        INIMgr().kill();
        dispatchPending();
        GLO = savedGlobals;
    }

    static QWidget* windowTitled(const QString& title) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == title) return w;
        return nullptr;
    }
    static QPushButton* buttonIn(QWidget* window, const QString& text) {
        if (window)
            for (auto* b : window->findChildren<QPushButton*>())
                if (b->text() == text) return b;
        return nullptr;
    }

    Scheduler& s = Scheduler::instance();
    QTemporaryDir dir;
    ProgramGlobals savedGlobals;
    std::unique_ptr<Session> tables; // fills the tables before the reports read them
};

} // namespace karvento::reports::testing
