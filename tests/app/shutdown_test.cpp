/*
 * Checks how closing the frame shuts down windows that run on other threads. Form is a form with
 * one OK button. List is a list whose Insert button triggers a registered call, and that call runs
 * a Form and logs its result. The first test opens the list on its own thread, opens the form from
 * it, closes the frame, and expects form, list and frame to end in that order, each saving
 * Maximize=No. The second shows that a window refusing one close keeps the frame and its thread
 * alive until the next close.
 */
#include "common/window_manager.h"
#include "frame_fixture.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <gtest/gtest.h>

namespace karvento {
namespace {

// A list that calls a form on its own thread, enough to see the order of shut-down.
struct Form : WindowManager {
    Form()
        : WindowManager(WindowSettings::form("ShutForm", "Shut form")) {}
    void buildControls() override {
        addControl(new QPushButton, ControlKind::Button, QRect(4, 4, 40, 14), 0, ControlRole::Ok);
    }
};

struct List : WindowManager {
    std::vector<std::string>& log;
    explicit List(std::vector<std::string>& trace)
        : WindowManager(WindowSettings::list("ShutList", "Shut list"))
        , log(trace) {
        // The call runs the Form on the list's thread and logs what Run returns, which the first
        // test expects to be 2.
        addCall([this] {
            Form form;
            log.push_back("form " + std::to_string(form.Run()));
        });
    }
    void buildControls() override {
        addControl(new QPushButton, ControlKind::Button, QRect(4, 4, 40, 14), 0, ControlRole::Insert);
    }
    int TakeAccepted() override {
        Run(1, 1);
        return WindowManager::TakeAccepted();
    }
};

TEST_F(FrameTest, ClosingItClosesEveryThreadsWindowsFirst) {
    std::vector<std::string> log;
    // "frame closed" is pushed only after Main returns, so it marks the frame's end in the log.
    s.startMain([&] {
        Main();
        log.push_back("frame closed");
    });
    dispatchPending();
    ASSERT_NE(frameWindow(), nullptr);
    EXPECT_EQ(frameWindow()->windowTitle(), "Karvento");
    s.start([&] {
        List list(log);
        list.Run();
        log.push_back("list closed");
    });
    dispatchPending();
    auto* area = frameWindow()->findChild<QMdiArea*>();
    ASSERT_EQ(area->subWindowList().size(), 1) << "the list is a child window of the frame";
    // The list's only button opens the form as a second child window of the frame's MDI area.
    area->subWindowList()[0]->findChild<QPushButton*>()->click();
    dispatchPending();
    ASSERT_EQ(area->subWindowList().size(), 2);

    frameWindow()->close(); // the close box
    dispatchPending();
    EXPECT_TRUE(frameDone);
    // The order in the log shows that the frame waits for the form, then the list, before Main
    // returns.
    EXPECT_EQ(log, (std::vector<std::string>{"form 2", "list closed", "frame closed"}));
    EXPECT_EQ(INIMgr().fetch("ShutForm", "Maximize"), "No");
    EXPECT_EQ(INIMgr().fetch("ShutList", "Maximize"), "No");
    EXPECT_EQ(INIMgr().fetch("Main", "Maximize"), "No");
}

TEST_F(FrameTest, AWindowKeptOpenKeepsItOpen) {
    struct Stubborn : WindowManager {
        int refusals = 1;
        Stubborn()
            : WindowManager(WindowSettings::form("Stubborn", "Stubborn")) {}
        void buildControls() override {
            addControl(new QPushButton, ControlKind::Button, QRect(4, 4, 40, 14));
        }
        // With refusals at 1, the first close gets Notify and drops it to 0, and every later close
        // gets Benign.
        int TakeCloseEvent() override { return refusals-- > 0 ? Level::Notify : Level::Benign; }
    };
    s.startMain([] { Main(); });
    dispatchPending();
    s.start([] { Stubborn().Run(); });
    dispatchPending();

    frameWindow()->close();
    dispatchPending();
    EXPECT_FALSE(frameDone) << "the user kept a window open";
    ASSERT_NE(frameWindow(), nullptr);
    // The one live thread is the one running Stubborn.
    EXPECT_EQ(s.liveThreads(), 1u);

    frameWindow()->close(); // this time the window agrees
    dispatchPending();
    EXPECT_TRUE(frameDone);
    EXPECT_EQ(s.liveThreads(), 0u);
}

} // namespace
} // namespace karvento
