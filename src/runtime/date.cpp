/*
 * Converts between calendar dates and the DATE day numbers of date.h, using civil-day arithmetic
 * over 400-year eras offset so that 1 January 1801 is day 4. It also gives today's date and the
 * time of day through a replaceable Clock, which is the system clock unless setClock installs
 * another.
 */
#include "runtime/date.h"

#include "runtime/clock_time.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace karvento {

namespace {

// Days since 1 January 1970 of a proleptic Gregorian date.
constexpr std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Counts years from March, so the leap day falls last in the year and the month lengths repeat
    // in a fixed pattern.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + std::int64_t(doe) - 719468;
}

// Known at compile time, so that dates worked out while other files' statics are made are right too.
constexpr std::int64_t kEpochOffset = daysFromCivil(1801, 1, 1) - firstDay;

const Clock systemClock;
// The clock that clock() returns; setClock points it elsewhere.
const Clock* current = &systemClock;

std::tm localNow() {
    std::time_t t = std::time(nullptr);
    std::tm parts{};
    // localtime_r fills the caller's struct rather than a shared one.
    localtime_r(&t, &parts);
    return parts;
}

} // namespace

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

std::int32_t dayNumber(int year, int month, int day) {
    // Rejects impossible days such as 29 February 1900, since 1900 is not a leap year.
    if (year < 1801 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return 0;
    return std::int32_t(daysFromCivil(year, unsigned(month), unsigned(day)) - kEpochOffset);
}

std::optional<CivilDate> civilDate(std::int32_t day) {
    if (day < firstDay || day > lastDay) return std::nullopt;
    // Inverse of daysFromCivil.
    std::int64_t z = std::int64_t(day) + kEpochOffset + 719468;
    // Floor division, so days before an era's start land in the right era.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = std::int64_t(yoe) + era * 400 + (m <= 2);
    return CivilDate{int(y), int(m), int(d)};
}

std::int32_t normalizeDay(std::int64_t day) {
    return day < firstDay || day > lastDay ? 0 : std::int32_t(day);
}

std::int32_t Clock::today() const {
    std::tm t = localNow();
    // tm_year counts from 1900 and tm_mon from 0.
    return dayNumber(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}

std::int32_t Clock::now() const {
    std::tm t = localNow();
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    int hundredths =
        int(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000 / 10);
    // tm_sec may be 60 during a leap second; clamping it keeps timeOfDay from returning no time.
    return timeOfDay(t.tm_hour, t.tm_min, std::min(t.tm_sec, 59), hundredths);
}

const Clock& clock() {
    return *current;
}

void setClock(const Clock* clock) {
    current = clock ? clock : &systemClock;
}

} // namespace karvento
