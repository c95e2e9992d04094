/*
 * Builds a filter window from its declaration: an optional panel, captioned group boxes of
 * prompt-and-entry pairs, and a Save button. Each entry is bound straight to a program-wide range
 * global. On open, the chosen dates become today and open-time captions replace group titles; then
 * Reset shows the globals in the entries. On Save, Update writes the entries back into the globals
 * before the save callback runs and the window may close. Two lists map each range value to its
 * entry and group numbers for lookup by callers.
 */
#include "reports/range_filter.h"

#include "common/date_entry.h"
#include "platform/images.h"
#include "platform/program_globals.h"
#include "runtime/date.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <variant>

namespace karvento::reports {

namespace {

// The global's name, used as the entry's object name and inside the prompt's name. The final "" is
// reached only for a value outside the four enumerators.
const char* labelOf(RangeValue value) {
    switch (value) {
    case RangeValue::Fecha1:
        return "GLO:FECHA1";
    case RangeValue::Fecha2:
        return "GLO:FECHA2";
    case RangeValue::Clave1:
        return "GLO:CLAVE1";
    case RangeValue::Clave2:
        return "GLO:CLAVE2";
    }
    return "";
}

void bindRange(WindowManager& window, int control, RangeValue value) {
    switch (value) {
    case RangeValue::Fecha1:
    case RangeValue::Fecha2:
        // The two dates differ only in which global the date binding reads and writes.
        bindDate(window, control, DateVariable::of(value == RangeValue::Fecha1 ? GLO.FECHA1 : GLO.FECHA2));
        break;
    case RangeValue::Clave1:
    case RangeValue::Clave2: {
        // The code reference is captured by the getter and setter below, so the entry reads and
        // writes the global itself.
        FixedText<10>& code = value == RangeValue::Clave1 ? GLO.CLAVE1 : GLO.CLAVE2;
        window.bindPicture(
            control, [&code] { return PictureValue{code.text()}; },
            [&code](const PictureValue& typed) { code = std::get<std::string>(typed); }, "@s10");
        break;
    }
    }
}

} // namespace

FilterWindow::FilterWindow(FilterWindowDeclaration declaration, std::function<void(FilterWindow&)> onSave)
    : WindowManager(declaration.window)
    , declaration_(std::move(declaration))
    , onSave_(std::move(onSave)) {}

void FilterWindow::buildControls() {
    const FilterWindowDeclaration& d = declaration_;
    // An empty panel rectangle means no panel is made.
    if (!d.panel.isEmpty()) {
        auto* panel = new QFrame;
        panel->setObjectName(QStringLiteral("?PANEL1"));
        // A valid colour fills the panel's background; otherwise the panel is drawn as a sunken
        // frame.
        if (d.panelColour.isValid()) {
            QPalette look = panel->palette();
            look.setColor(QPalette::Window, d.panelColour);
            panel->setPalette(look);
            panel->setAutoFillBackground(true);
        } else {
            panel->setFrameShape(QFrame::Panel);
            panel->setFrameShadow(QFrame::Sunken);
        }
        addControl(panel, ControlKind::Region, d.panel);
    }
    int groupNumber = 0;
    for (const RangeGroup& group : d.groups) {
        auto* box = new QGroupBox(group.title);
        // Groups are named ?GROUP1, ?GROUP2, and so on, in declaration order.
        box->setObjectName(QStringLiteral("?GROUP%1").arg(++groupNumber));
        box->setFont(d.captionFont);
        const int boxNumber = addControl(box, ControlKind::Group, group.at);
        // `boxes_` keeps declaration order, so index g here matches `declaration_.groups[g]` when
        // captions are applied at open.
        boxes_.push_back(boxNumber);
        for (const RangeEntry& range : group.entries) {
            const QString name = QString::fromUtf8(labelOf(range.value));
            auto* prompt = new QLabel(range.prompt);
            prompt->setObjectName(QStringLiteral("?") + name + QStringLiteral(":PROMPT"));
            prompt->setFont(d.promptFont);
            addControl(prompt, ControlKind::Prompt, range.promptAt);
            auto* edit = new QLineEdit;
            edit->setObjectName(name);
            // The accessible name drops "&" and ":"; for example "&From:" becomes "From".
            edit->setAccessibleName(QString(range.prompt).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
            edit->setToolTip(range.tip);
            if (d.entryFont) edit->setFont(*d.entryFont);
            // The buddy lets the prompt's mnemonic move focus to its entry.
            prompt->setBuddy(edit);
            const int entry = addControl(edit, ControlKind::Entry, range.entryAt);
            bindRange(*this, entry, range.value);
            entries_.emplace_back(range.value, entry);
            groups_.emplace_back(range.value, boxNumber);
            // The first entry created, of the first group, becomes the window's first field.
            if (!FirstField) FirstField = entry;
        }
    }
    auto* save = new QPushButton(programIcon(QStringLiteral("Sok.ico")), QStringLiteral("Save"));
    save->setObjectName(QStringLiteral("?OKBUTTON"));
    save->setToolTip(d.saveTip);
    if (d.entryFont) save->setFont(*d.entryFont);
    save_ = addEnterButton(save, d.save);
}

int FilterWindow::TakeAccepted() {
    const int level = WindowManager::TakeAccepted();
    // Only the Save button goes on to store the range and run the callback; every other accepted
    // control returns the base class's level.
    if (event().control != save_) return level;
    Update(); // the range on screen, an entry still being edited included
    // The callback sees the range already written back into the globals.
    if (onSave_) onSave_(*this);
    // Closing is posted as an event rather than done here, so it follows the save callback.
    if (declaration_.closesOnSave) post(EventKind::CloseWindow);
    return level;
}

int FilterWindow::TakeWindowEvent() {
    const int level = WindowManager::TakeWindowEvent();
    // The open-time setup runs only when the window opens and the base class reports a benign
    // level.
    if (event().kind != EventKind::OpenWindow || level != Level::Benign) return level;
    for (const RangeValue date : declaration_.todayAtOpen)
        (date == RangeValue::Fecha1 ? GLO.FECHA1 : GLO.FECHA2) = karvento::clock().today();
    for (std::size_t g = 0; g < declaration_.groups.size(); ++g)
        if (const QString& caption = declaration_.groups[g].captionAtOpen; !caption.isEmpty())
            if (auto* box = qobject_cast<QGroupBox*>(widget(boxes_[g]))) box->setTitle(caption);
    // Reset shows the globals as they stand after the dates and captions above have been set.
    Reset();
    return level;
}

// Returns the first match in creation order, or 0 when the declaration has no entry for that
// value.
int FilterWindow::entryOf(RangeValue value) const {
    for (const auto& [v, number] : entries_)
        if (v == value) return number;
    return 0;
}

// Returns the group box number recorded beside the entry, or 0 when there is none.
int FilterWindow::groupOf(RangeValue value) const {
    for (const auto& [v, number] : groups_)
        if (v == value) return number;
    return 0;
}

} // namespace karvento::reports
