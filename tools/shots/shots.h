#pragma once

// What the picture-taking tools share: the frame's commands, pictures of the whole screen, and steps
// taken one after another while the program runs.
#include "platform/thread_windows.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <vector>

namespace karvento::shots {

// The frame's menu item or toolbar button with that number; null when there is none.
inline QAction* command(int number) {
    for (QAction* action : frameWindow()->findChildren<QAction*>())
        if (action->data().toInt() == number) return action;
    return nullptr;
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

} // namespace karvento::shots
