#pragma once

// What the picture-taking tools share: the frame's commands, pictures of the whole screen, and steps
// taken one after another while the program runs.
#include "app/program.h"
#include "fleet/fleet_fixture.h"
#include "platform/thread_windows.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace karvento::shots {

// The frame's menu item or toolbar button with that number; null when there is none.
inline QAction* command(int number) {
    for (QAction* action : frameWindow()->findChildren<QAction*>())
        if (action->data().toInt() == number) return action;
    return nullptr;
}

// The frame's child window with that title; null when none is open.
inline QMdiSubWindow* subWindow(const QString& title) {
    for (QMdiSubWindow* sub : frameWindow()->findChild<QMdiArea*>()->subWindowList())
        if (sub->windowTitle() == title) return sub;
    return nullptr;
}

// Presses the button with that text in the child window with that title.
inline void clickIn(const QString& title, const QString& text) {
    QMdiSubWindow* window = subWindow(title);
    for (QPushButton* b : window ? window->findChildren<QPushButton*>() : QList<QPushButton*>{})
        if (b->text() == text) b->click();
}

// The whole screen as `name` in `folder`; false (and said on the error output) when it was not written.
inline bool saveScreen(const QDir& folder, const char* name) {
    if (QGuiApplication::primaryScreen()->grabWindow(0).save(folder.filePath(QString::fromUtf8(name))))
        return true;
    std::fprintf(stderr, "could not write %s\n", name);
    return false;
}

// Each step a while after the one before, so that the program has shown what that one asked for.
inline void steps(std::vector<std::function<void()>> list, std::size_t at = 0) {
    if (at == list.size()) return;
    QTimer::singleShot(at == 0 ? 1500 : 600, [list, at] {
        list[at]();
        steps(list, at + 1);
    });
}

// The folder the pictures go to, the first argument; nullopt (after saying how to call the tool) when
// none is given.
inline std::optional<QDir> outputFolder(int argc, char** argv) {
    if (argc >= 2) return QDir(QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1])));
    std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
    return std::nullopt;
}

// The small fleet the pictures are taken over: 40 vehicles, two years of records.
inline FleetOptions pictureFleet() {
    FleetOptions fleet;
    fleet.vehicles = 40;
    fleet.years = 2;
    fleet.fuelLoadsPerVehicleYear = 40;
    return fleet;
}

// Runs the program over `fleet`, generated into a temporary folder that becomes the working directory
// (with a configuration folder of its own, so that no window remembers a place); `prepare` completes the
// data first, and `pictures` starts with the program's event loop. Answers the program's exit code.
inline int runOverFleet(char* program, FleetOptions fleet, const std::function<void(const QDir&)>& prepare,
                        QtStartUpFunction pictures) {
    QTemporaryDir data;
    qputenv("XDG_CONFIG_HOME", data.filePath(QStringLiteral("config")).toLocal8Bit());
    fleet.directory = data.path().toStdString();
    generateFleet(fleet);
    if (prepare) prepare(QDir(data.path()));
    QDir::setCurrent(data.path());
    qAddPreRoutine(pictures);
    char* arguments[] = {program, nullptr};
    return runProgram(1, arguments);
}

} // namespace karvento::shots
