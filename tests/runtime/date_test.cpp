/*
 * Checks the day-number calendar, where 1 Jan 1801 is day 4, 31 Dec 9999 is the last day, and 0
 * stands for no date or an invalid one. It also checks conversion back with civilDate, weekdays,
 * adding days and normalizeDay. It covers a clock that a test can replace and then restore. Times
 * of day are hundredths of a second since midnight plus one.
 */
#include "runtime/clock_time.h"
#include "runtime/date.h"

#include <gtest/gtest.h>

using namespace karvento;

TEST(DayNumbers, BoundsAndInvalidDates) {
    struct Case {
        int y, m, d;
        std::int32_t expected;
    };
    // Every invalid input gives 0: years before 1801 or after 9999, 29 Feb outside leap years
    // (1900 is not leap, 2000 is), month 0 or 13, 31 April and day 0. Day 368 is 31 Dec 1801,
    // since 4 + 364 = 368.
    const Case cases[] = {
        {1801, 1, 1, 4},         {1801, 1, 2, 5},   {1801, 12, 31, 368},  {1802, 1, 1, 369},
        {9999, 12, 31, 2994626}, {1800, 12, 31, 0}, {10000, 1, 1, 0},     {2007, 2, 29, 0},
        {2008, 2, 29, 75668},    {1900, 2, 29, 0},  {2000, 2, 29, 72746}, {2007, 13, 1, 0},
        {2007, 0, 1, 0},         {2007, 4, 31, 0},  {2007, 1, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dayNumber(c.y, c.m, c.d), c.expected) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(civilDate(4), (CivilDate{1801, 1, 1}));
    EXPECT_EQ(civilDate(2994626), (CivilDate{9999, 12, 31}));
    // civilDate answers something that tests false for 0, for 3 (just below the first day, 4) and
    // for one past the last day.
    EXPECT_FALSE(civilDate(0));
    EXPECT_FALSE(civilDate(3));
    EXPECT_FALSE(civilDate(2994627));
    EXPECT_EQ(weekday(4), 4);                       // Thursday
    EXPECT_EQ(weekday(dayNumber(2007, 3, 5)), 1);   // a Monday
    EXPECT_EQ(weekday(dayNumber(2026, 12, 14)), 1); // a Monday
}

// A date worked out while the program's statics are being made, before or after those of the date code.
const std::int32_t kDateOfAStatic = dayNumber(2026, 2, 1);

TEST(DayNumbers, RightWhileStaticsAreMade) {
    // The constant is computed during static initialization, so matching the expected number shows
    // dayNumber works no matter where its statics stand in that order.
    EXPECT_EQ(kDateOfAStatic, 82215);
}

TEST(DayNumbers, BlankDatesAndAddingDays) {
    struct Case {
        std::int32_t date;
        std::int64_t days;
        std::int32_t expected;
    };
    // Adding to the blank date counts from 0, so 0 + 4 is the first day while 0 + 3 is still
    // invalid. Any result outside the valid range gives 0, including a negative count far beyond
    // the int32 range.
    const Case cases[] = {
        {0, 0, 0},
        {0, 3, 0},
        {0, 4, 4},
        {0, 30, 30},
        {0, 368, 368}, // 368 = 31 Dec 1801
        {4, -1, 0},
        {10, -7, 0},
        {2994626, 1, 0},
        {2994620, 6, 2994626},
        {dayNumber(2007, 2, 28), 1, dayNumber(2007, 3, 1)},
        {dayNumber(2008, 2, 28), 1, dayNumber(2008, 2, 29)},
        {dayNumber(2007, 1, 1), 365, dayNumber(2008, 1, 1)},
        {100, -5'000'000'000LL, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(addDays(c.date, c.days), c.expected) << c.date << "+" << c.days;
    // 0 + 30 is day 30, which is 26 days after day 4, so it falls on 27 Jan 1801.
    EXPECT_EQ(civilDate(addDays(0, 30)), (CivilDate{1801, 1, 27}));
    EXPECT_EQ(normalizeDay(3), 0);
    EXPECT_EQ(normalizeDay(4), 4);
    EXPECT_EQ(normalizeDay(2994627), 0);
}

TEST(DayNumbers, RoundTripOverEveryDay) {
    CivilDate expected{1801, 1, 1};
    // Each day from firstDay to lastDay is compared with a date advanced by simple day-by-day
    // counting, so both conversions are checked against an independent calendar.
    for (std::int32_t day = firstDay; day <= lastDay; ++day) {
        auto civil = civilDate(day);
        ASSERT_TRUE(civil);
        ASSERT_EQ(*civil, expected) << day;
        ASSERT_EQ(dayNumber(*civil), day);
        if (++expected.day > daysInMonth(expected.year, expected.month)) {
            expected.day = 1;
            if (++expected.month > 12) {
                expected.month = 1;
                ++expected.year;
            }
        }
    }
}

TEST(DayNumbers, ClockCanBeSetByTests) {
    // FixedClock answers a fixed day and time; setClock installs it, and the test hands back to
    // the system clock with setClock(nullptr) before it ends.
    struct FixedClock : Clock {
        std::int32_t today() const override { return dayNumber(2007, 3, 5); }
        std::int32_t now() const override { return timeOfDay(17, 30); }
    } fixed;
    const std::int32_t systemToday = karvento::clock().today();
    EXPECT_NE(systemToday, 0);
    setClock(&fixed);
    EXPECT_EQ(karvento::clock().today(), dayNumber(2007, 3, 5));
    EXPECT_EQ(karvento::clock().now(), timeOfDay(17, 30));
    setClock(nullptr);
    EXPECT_NE(karvento::clock().today(), dayNumber(2007, 3, 5));
    EXPECT_NE(karvento::clock().now(), 0);
}

TEST(TimesOfDay, HundredthsSinceMidnightPlusOne) {
    // Midnight is 1 and 23:59:59.99 is 8640000; 0 means no time, and any part out of range gives
    // 0. For 9:05: 9*360000 + 5*6000 + 1 = 3270001.
    EXPECT_EQ(timeOfDay(0, 0), 1);
    EXPECT_EQ(timeOfDay(23, 59, 59, 99), 8640000);
    EXPECT_EQ(timeOfDay(9, 5), 9 * 360000 + 5 * 6000 + 1);
    EXPECT_EQ(timeOfDay(24, 0), 0);
    EXPECT_EQ(timeOfDay(12, 60), 0);
    EXPECT_EQ(timeOfDay(-1, 0), 0);
    EXPECT_EQ(clockParts(timeOfDay(17, 30, 12, 34)), (ClockParts{17, 30, 12, 34}));
    EXPECT_EQ(clockParts(1), (ClockParts{0, 0, 0, 0}));
    // clockParts gives all zeros both for 1 (midnight) and for any value outside 1..8640000.
    EXPECT_EQ(clockParts(0), (ClockParts{0, 0, 0, 0}));
    EXPECT_EQ(clockParts(8640000), (ClockParts{23, 59, 59, 99}));
    EXPECT_EQ(clockParts(8640001), (ClockParts{0, 0, 0, 0}));
}
