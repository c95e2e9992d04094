/*
 * Year, month and whole-year steps on the runtime's day numbers, each going through civilDate and
 * dayNumber.
 */
#include "fleet/fleet_dates.h"

#include "runtime/date.h"

#include <algorithm>

namespace karvento::fleet {

int yearOf(std::int32_t day) {
    return civilDate(day)->year;
}

int monthOf(std::int32_t day) {
    return civilDate(day)->month;
}

std::int32_t addYears(std::int32_t day, int years) {
    const CivilDate d = *civilDate(day);
    const int year = d.year + years;
    return dayNumber(year, d.month, std::min(d.day, daysInMonth(year, d.month)));
}

std::int32_t lastAnniversary(std::int32_t day, std::int32_t until) {
    std::int32_t at = addYears(day, yearOf(until) - yearOf(day));
    // The anniversary in until's year can fall after until, and then the one a year earlier is
    // used; e.g. 10 March with until 1 February 2024 gives 10 March 2023.
    return at > until ? addYears(at, -1) : at;
}

} // namespace karvento::fleet
