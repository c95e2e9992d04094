#pragma once

#include <cstdint>
#include <optional>

namespace karvento {

// A DATE is a day number: 1 January 1801 is day 4, each later day one more, 31 December 9999 is day
// 2,994,626; 0 is the blank date. Date arithmetic counts whole days on these numbers.
constexpr std::int32_t firstDay = 4;
constexpr std::int32_t lastDay = 2'994'626;

struct CivilDate {
    int year = 0;
    int month = 0;
    int day = 0;
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// 0 when the date is not a calendar date between 1801 and 9999.
std::int32_t dayNumber(int year, int month, int day);
inline std::int32_t dayNumber(const CivilDate& date) {
    return dayNumber(date.year, date.month, date.day);
}
// nullopt for the blank date and for numbers outside the range.
std::optional<CivilDate> civilDate(std::int32_t day);
// Numbers outside the range turn back into the blank date.
std::int32_t normalizeDay(std::int64_t day);
// A blank date counts as 0: adding 4 days or more to it gives a day of 1801.
inline std::int32_t addDays(std::int32_t date, std::int64_t days) {
    return normalizeDay(std::int64_t(date) + days);
}
// 0 Sunday .. 6 Saturday; 1 January 1801 was a Thursday.
inline int weekday(std::int32_t day) {
    return int(((day % 7) + 7) % 7);
}
bool isLeapYear(int year);
int daysInMonth(int year, int month);

// Today's date and the time of day. The program reads them through clock() so that tests can set them.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int32_t today() const; // a DATE
    virtual std::int32_t now() const;   // a TIME (see clock_time.h)
};

// Qualify as karvento::clock() where ::clock() from <ctime> is also visible.
const Clock& clock();
// Installs a clock (the caller keeps it alive); nullptr restores the system clock.
void setClock(const Clock* clock);

} // namespace karvento
