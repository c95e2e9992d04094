#pragma once

// A tiny procedure set for the window tests: a list-like window that calls a form-like window on its own
// thread, configured only by settings, as the program's windows are.

#include "common/window_manager.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <string>
#include <vector>

namespace karvento::demo {

// What the demo windows did, for the tests to read.
struct Trace {
    std::vector<std::string> lines;
    void add(std::string line) { lines.push_back(std::move(line)); }
    bool has(const std::string& line) const;
};
Trace& trace();

class DemoForm : public WindowManager {
public:
    explicit DemoForm(WindowSettings settings = WindowSettings::form("DemoForm", "Demo form"));
    int name = 0, notes = 0, check = 0, amount = 0, ok = 0, cancel = 0;
    QString value = "start";
    QString number = "5";
    QString memo;

protected:
    void buildControls() override;
};

class DemoList : public WindowManager {
public:
    // Its procedure 1 is the form; DemoFormProcedure unless said otherwise.
    explicit DemoList(const std::string& procedure, std::function<void()> form = {});
    int list = 0, insert = 0, select = 0, close = 0;

protected:
    void buildControls() override;
    int TakeAccepted() override;
};

// The procedures themselves, as a thread runs them.
void DemoListProcedure(const std::string& procedure);
void DemoFormProcedure();

// The visible window with that title, or null.
QWidget* windowTitled(const QString& title);
template <class W> W* findIn(const QString& title, int index = 0) {
    QWidget* window = windowTitled(title);
    if (!window) return nullptr;
    auto found = window->findChildren<W*>();
    return index < found.size() ? found[index] : nullptr;
}

} // namespace karvento::demo
