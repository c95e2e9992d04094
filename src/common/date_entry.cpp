/*
 * Connects dates to window entries and to the calendar button. DateVariable hides whether the date
 * is a plain integer or a record field behind get and set functions, so bindDate and
 * CalendarButton use either the same way. When its button is accepted, CalendarButton calls
 * Update, opens the date picker on the current date, stores and displays any chosen date, and then
 * resets the window with force.
 */
#include "common/date_entry.h"

#include "common/picture_button.h"
#include "platform/date_picker.h"
#include "platform/images.h"
#include "runtime/record.h"

#include <variant>

namespace karvento {

DateVariable DateVariable::of(std::int32_t& date) {
    // The captured date must outlive every copy of the returned DateVariable.
    return {[&date] { return date; }, [&date](std::int32_t day) { date = day; }};
}

DateVariable DateVariable::of(Field& field) {
    // The field's value is narrowed to 32 bits when read and is written back as a 64-bit integer.
    return {[&field] { return static_cast<std::int32_t>(field.toInt()); },
            [&field](std::int32_t day) { field = std::int64_t{day}; }};
}

void bindDate(WindowManager& window, int entry, DateVariable date, const std::string& picture) {
    window.bindPicture(
        entry, [get = date.get] { return PictureValue{std::int64_t{get()}}; },
        [set = date.set](const PictureValue& day) {
            set(static_cast<std::int32_t>(std::get<std::int64_t>(day)));
        },
        picture);
}

std::optional<std::int32_t> askDate(std::int32_t day) {
    return datePicker().pick({QStringLiteral("Elija una fecha"), day, true});
}

CalendarButton::CalendarButton(WindowManager& window, const QString& entry, DateVariable date, QRect design,
                               int container, const QString& icon)
    : entry_(entry)
    , date_(std::move(date)) {
    auto* button = new PictureButton(programIcon(icon));
    button->setObjectName(QStringLiteral("?") + entry + QStringLiteral(":Calendar"));
    button_ = window.addControl(button, ControlKind::Button, design, container);
    window.addComponent(this);
}

void CalendarButton::Open(WindowManager& window) {
    if (auto* entry = window.named<QWidget>(entry_))
        window.widget(button_)->setAccessibleName(QStringLiteral("Pick a date for ") +
                                                  entry->accessibleName());
}

int CalendarButton::TakeEvent(WindowManager& window, const ThreadEvent& event) {
    // Any other event, or an accept from another control, is ignored as benign.
    if (event.kind != EventKind::Accepted || event.control != button_) return Level::Benign;
    // Update first takes what the controls show into their variables, so the picker opens on a
    // date that was typed but not yet stored.
    window.Update();
    if (const std::optional<std::int32_t> day = askDate(date_.get())) {
        date_.set(*day);
        window.display(window.numberNamed(entry_));
    }
    window.Reset(true);
    return Level::Benign;
}

} // namespace karvento
