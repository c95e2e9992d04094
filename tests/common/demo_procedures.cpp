/*
 * Implements the demo windows that the window tests drive: a list window whose Insert button runs
 * its procedure 1, and a form window whose entries are bound to its own QString members. Each
 * procedure writes what happened into one process-wide Trace, which the tests query with has().
 * windowTitled and findIn let a test reach those windows among Qt's visible top-level widgets.
 */
#include "demo_procedures.h"

#include "common/requests.h"
#include "dictionary/session.h"

#include <QApplication>
#include <QCheckBox>
#include <QIntValidator>
#include <algorithm>

namespace karvento::demo {

// A linear search for an exactly equal line; a line added twice still counts as present.
bool Trace::has(const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A function-local static is created on the first call and shared by every procedure and test in
// the process. Lines accumulate, and nothing in this file clears them.
Trace& trace() {
    static Trace t;
    return t;
}

DemoForm::DemoForm(WindowSettings settings)
    : WindowManager(std::move(settings)) {}

void DemoForm::buildControls() {
    auto* entry = new QLineEdit;
    entry->setToolTip("design tip");
    // addControl returns an int id that is kept in a member; bind and FirstField refer to the
    // control by that id.
    name = addControl(entry, ControlKind::Entry, QRect(40, 8, 100, 10));
    notes = addControl(new QPlainTextEdit, ControlKind::Text, QRect(40, 24, 100, 30));
    check = addControl(new QCheckBox("Flag"), ControlKind::Check, QRect(40, 58, 60, 10));
    auto* numberEntry = new QLineEdit;
    // The validator is parented to the entry, so it is deleted with it. It accepts whole numbers
    // from 1 to 999.
    numberEntry->setValidator(new QIntValidator(1, 999, numberEntry));
    amount = addControl(numberEntry, ControlKind::Entry, QRect(40, 68, 40, 10));
    ok = addControl(new QPushButton("ok"), ControlKind::Button, QRect(100, 80, 40, 14), 0, ControlRole::Ok);
    cancel = addControl(new QPushButton("cancel"), ControlKind::Button, QRect(144, 80, 40, 14), 0,
                        ControlRole::Cancel);
    FirstField = name;
    // Each binding pairs a getter with a setter over a member of this form and captures this.
    // check gets no binding.
    bind(name, {[this] { return value; }, [this](const QString& v) { value = v; }});
    bind(amount, {[this] { return number; }, [this](const QString& v) { number = v; }});
    bind(notes, {[this] { return memo; }, [this](const QString& v) { memo = v; }});
}

// The procedure name is passed twice: once as the name and once, as a QString, as the title.
DemoList::DemoList(const std::string& procedure, std::function<void()> form)
    : WindowManager(WindowSettings::list(procedure, QString::fromStdString(procedure))) {
    // An empty std::function is replaced by DemoFormProcedure, so addCall never receives an empty
    // callable.
    addCall(form ? std::move(form) : std::function<void()>(DemoFormProcedure));
}

void DemoList::buildControls() {
    list = addControl(new QListWidget, ControlKind::List, QRect(4, 4, 150, 80), 0, ControlRole::BrowseList);
    insert =
        addControl(new QPushButton("ins"), ControlKind::Button, QRect(4, 90, 40, 14), 0, ControlRole::Insert);
    select = addControl(new QPushButton("sel"), ControlKind::Button, QRect(60, 90, 40, 14), 0,
                        ControlRole::Select);
    close = addControl(new QPushButton("close"), ControlKind::Button, QRect(150, 90, 40, 14), 0,
                       ControlRole::Close);
    FirstField = list;
}

// When Insert is accepted, procedure 1 runs with InsertRecord and its answer is traced before the
// event still reaches the base handling. The std::uint8_t promotes to int in std::to_string, so
// the trace shows digits rather than a character.
int DemoList::TakeAccepted() {
    if (event().control == insert) {
        const std::uint8_t answer = Run(1, InsertRecord);
        trace().add(settings().procedure + " form answered " + std::to_string(answer));
    }
    return WindowManager::TakeAccepted();
}

// The request is traced before Run and "<procedure> ended" after Run returns, so a test that sees
// the second line knows the window has closed.
void DemoListProcedure(const std::string& procedure) {
    DemoList window(procedure);
    trace().add(procedure + " request " + std::to_string(session().GlobalRequest));
    window.Run();
    trace().add(procedure + " ended");
}

// Traces the request it was called with; unlike the list, it adds no line when it ends.
void DemoFormProcedure() {
    DemoForm window;
    trace().add("form request " + std::to_string(session().GlobalRequest));
    window.Run();
}

// Returns the first visible top-level widget with that exact title; a hidden window with the same
// title is skipped.
QWidget* windowTitled(const QString& title) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == title) return w;
    return nullptr;
}

} // namespace karvento::demo
