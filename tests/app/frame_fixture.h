#pragma once

#include "app/main_frame.h"
#include "app/procedures.h"
#include "common/thread_sessions.h"
#include "platform/ini_file.h"
#include "platform/thread_windows.h"
#include "reports/report_numbers.h"
#include "support/dispatch.h"

#include <QAction>
#include <QMdiArea>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace karvento {

// The frame on the first thread, as start-up runs it, with its table files and INI file in a folder of
// its own. Procedures a test puts into the procedure table are taken out again.
class FrameTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Scheduler& s = Scheduler::instance();
    bool frameDone = false;
    std::map<QString, Procedure> savedTable;
    std::map<std::pair<reports::ReportFilter, int>, reports::NumberedReport> savedReports;

    void SetUp() override {
        s.unwindAll();
        installThreadSessions(dataDirectory());
        INIMgr().init(dir.filePath("Tolmarine.INI"));
        savedTable = procedureTable();
        savedReports = reports::reportNumbers();
        s.setThreadEndHook([this](ThreadKey key) {
            if (key == 0)
                frameDone = true;
            else
                s.post(0, ThreadEvent{EventKind::Wake});
        });
    }
    void TearDown() override {
        s.setThreadEndHook(nullptr);
        s.unwindAll();
        procedureTable() = savedTable;
        reports::reportNumbers() = savedReports;
        INIMgr().kill();
        installThreadSessions();
        dispatchPending();
    }
    std::string dataDirectory() const { return dir.path().toStdString(); }
    // A report that does nothing under that filter window's number, so that its menu item is live (give it
    // before the frame opens).
    static void standInReport(reports::ReportFilter filter, int number) {
        reports::reportNumbers()[{filter, number}] = [] {};
    }

    // A frame on a fresh first thread: what a frame closed before left in its queue is gone.
    void openFrame() {
        s.unwindAll();
        installThreadSessions(dataDirectory());
        s.startMain([] { Main(); });
        dispatchPending();
        ASSERT_NE(frameWindow(), nullptr);
    }
    QMdiArea* area() const { return frameWindow()->findChild<QMdiArea*>(); }
    // The frame's menu entry or toolbar button with that number.
    QAction* command(int number) const {
        for (QAction* action : frameWindow()->findChildren<QAction*>())
            if (action->data().toInt() == number) return action;
        return nullptr;
    }
    void pick(int number) {
        QAction* action = command(number);
        ASSERT_NE(action, nullptr) << number;
        action->trigger();
        dispatchPending();
    }
};

} // namespace karvento
