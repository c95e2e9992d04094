#pragma once

#include "common/window_manager.h"

#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace karvento {

class Field;

// A date a window edits: a program-wide date (`GLO:FECHA1`), a window's own, or a field of a record.
struct DateVariable {
    std::function<std::int32_t()> get;
    std::function<void(std::int32_t)> set;

    static DateVariable of(std::int32_t& date);
    static DateVariable of(Field& field);
};

// The entry shows the date through the picture; a typed date the picture reads is stored when the entry
// is left, one it can't read is refused (the entry beeps and shows the date again). Nothing else happens.
void bindDate(WindowManager& window, int entry, DateVariable date, const std::string& picture = "@d6");

// Asks the date picker "Elija una fecha" for a day, opening on `day` (today when it is blank or outside
// 1801 to 2099); its close button takes the highlighted day. Nothing when the user cancelled.
std::optional<std::int32_t> askDate(std::int32_t day);

// The calendar button beside a date entry (a picture button: the calendar unless another icon is given).
// Pressed, it takes what every control shows into its variable, asks the date picker on the date, stores a
// chosen date and shows it in the entry, and then, whether a date was chosen or not, resets the window with
// force (lists read again around their highlighted rows, a form refreshed). The window keeps it alive as
// long as itself.
class CalendarButton : public WindowComponent {
public:
    // Adds the button to the window's controls, named after the entry ("?GLO:FECHA1:Calendar"); the entry
    // is found by its name, so it may come after the button in the window's order.
    CalendarButton(WindowManager& window, const QString& entry, DateVariable date, QRect design = {},
                   int container = 0, const QString& icon = QStringLiteral("CALENDAR.ICO"));
    int number() const { return button_; }

    void Open(WindowManager& window) override;
    int TakeEvent(WindowManager& window, const ThreadEvent& event) override;

private:
    QString entry_;
    DateVariable date_;
    int button_ = 0;
};

} // namespace karvento
