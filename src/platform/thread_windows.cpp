/*
 * Keeps, for each logical thread, a stack of the windows it opened, and the one frame window.
 * QPointer entries become null when their widget is destroyed, so callers never get a dangling
 * window.
 */
#include "platform/thread_windows.h"

#include <QPointer>
#include <algorithm>
#include <map>
#include <vector>

namespace karvento {

namespace {
std::map<ThreadKey, std::vector<QPointer<QWidget>>> windows;
QPointer<QWidget> frame;
} // namespace

void pushThreadWindow(ThreadKey key, QWidget* window) {
    // The same window pushed twice is kept twice; one removal takes out both.
    windows[key].emplace_back(window);
}

void removeThreadWindow(ThreadKey key, QWidget* window) {
    auto found = windows.find(key);
    if (found == windows.end()) return;
    auto& stack = found->second;
    // Entries for destroyed windows are pruned together with the given window.
    stack.erase(
        std::remove_if(stack.begin(), stack.end(),
                       [window](const QPointer<QWidget>& w) { return w.isNull() || w.data() == window; }),
        stack.end());
    // A thread's entry goes once its stack is empty, so ended threads leave no keys behind.
    if (stack.empty()) windows.erase(found);
}

QWidget* topThreadWindow(ThreadKey key) {
    auto found = windows.find(key);
    if (found == windows.end()) return nullptr;
    for (auto it = found->second.rbegin(); it != found->second.rend(); ++it)
        if (!it->isNull()) return it->data();
    return nullptr;
}

void setFrameWindow(QWidget* window) {
    frame = window;
}
QWidget* frameWindow() {
    // This is null once the frame is destroyed or before it is set.
    return frame.data();
}

} // namespace karvento
