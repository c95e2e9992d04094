#pragma once

#include "runtime/thread_key.h"

#include <QWidget>

namespace karvento {

// The windows open on each logical thread, innermost last. Message boxes and dialogs disable the
// calling thread's top window while they are shown; the one-instance registry brings it forward.
void pushThreadWindow(ThreadKey key, QWidget* window);
void removeThreadWindow(ThreadKey key, QWidget* window);
QWidget* topThreadWindow(ThreadKey key);

// The frame: parent of the child windows' area, of the separate windows and of the message boxes.
void setFrameWindow(QWidget* frame);
QWidget* frameWindow();

} // namespace karvento
