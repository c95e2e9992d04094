#pragma once

#include "common/window_look.h"
#include "dictionary/global_errors.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace karvento {

// Control kinds the common behaviour tells apart.
enum class ControlKind {
    Entry,
    Button,
    Check,
    Radio,
    List,
    Combo,
    Spin,
    Text,
    DropList,
    DropCombo,
    Sheet,
    Tab,
    Prompt,
    String,
    Image,
    Region,
    Group,
    Option,
};

// Standard controls that get their texts when the window opens and their part in the common behaviour.
enum class ControlRole { None, Ok, Cancel, BrowseList, Insert, Change, Delete, Select, Close };

// Frame: the application window itself, a QMainWindow whose client area holds the child windows.
enum class WindowKind { Child, Separate, Frame };
enum class EnterMode { None, Form, Plain };

// A procedure a window calls on its own thread by its number: Run(number, request).
struct CalledProcedure {
    int number = 0;
    std::function<void()> procedure;
};

// A window's settings; the defaults are those of a list (child window, no Enter handling, remembered
// geometry, resizable). forms(), lists() and separate() start from the usual ones of each kind.
struct WindowSettings {
    std::string procedure; // INI section, name for messages and the one-instance registry
    QString title;
    WindowKind kind = WindowKind::Child;
    EnterMode enter = EnterMode::None;
    QColor background = bgrColor(WindowBackground); // invalid: system colours
    QFont font = windowFont();
    bool rememberGeometry = true;
    bool resizable = true;
    bool oneInstance = false;
    bool designedMaximised = false;
    QSize designSize;                   // window units; empty: from the layout
    std::vector<CalledProcedure> calls; // {1, UpdateChoferes}: what Run(1, request) calls

    static WindowSettings named(std::string procedure, QString title) {
        WindowSettings s;
        s.procedure = std::move(procedure);
        s.title = std::move(title);
        return s;
    }
    static WindowSettings form(std::string procedure, QString title) {
        WindowSettings s = named(std::move(procedure), std::move(title));
        s.enter = EnterMode::Form;
        return s;
    }
    static WindowSettings list(std::string procedure, QString title, bool oneInstance = true) {
        WindowSettings s = named(std::move(procedure), std::move(title));
        s.oneInstance = oneInstance;
        return s;
    }
    static WindowSettings frame(std::string procedure, QString title) {
        WindowSettings s = named(std::move(procedure), std::move(title));
        s.kind = WindowKind::Frame;
        // No Enter handling: the frame has no entries, and keys the child windows of other threads leave
        // unhandled rise to the frame, where plain Enter would turn them into Tab.
        s.enter = EnterMode::None;
        s.background = QColor(); // system colours
        return s;
    }
    static WindowSettings separate(std::string procedure, QString title) {
        WindowSettings s = named(std::move(procedure), std::move(title));
        s.kind = WindowKind::Separate;
        s.resizable = false;
        return s;
    }
};

} // namespace karvento
