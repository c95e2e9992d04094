#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace karvento {

// A date picker as the program asks for it: a calendar window with a title, opening on a day.
struct DatePickRequest {
    QString title;
    std::int32_t day = 0; // a DATE; blank or outside 1801 to 2099: the window opens on today
    // Its own close button takes the highlighted day, as choosing it would; otherwise it cancels.
    bool selectOnClose = true;
};

// Answers the chosen day, or nothing when the user cancelled. The program's calendar is a separate
// window that blocks only the calling logical thread; tests install a double.
class DatePickerService {
public:
    virtual ~DatePickerService() = default;
    virtual std::optional<std::int32_t> pick(const DatePickRequest& request) = 0;
};

// The service in use; never null.
DatePickerService& datePicker();
// Installs a service and answers the previous one (tests restore it). The caller keeps ownership; null
// puts the program's own back.
DatePickerService* setDatePickerService(DatePickerService* service);

// The day a calendar opens on for a date: the date itself from 1 January 1801 to 31 December 2099,
// today otherwise.
std::int32_t calendarStartDay(std::int32_t day);

} // namespace karvento
