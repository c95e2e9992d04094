#pragma once

#include "runtime/decimal.h"

#include <QStringList>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace karvento {
class Field;
class Key;
} // namespace karvento

namespace karvento::graphs {

// The reading behind each chart, apart from any drawing. Every pass opens the tables it reads once on the
// running thread and closes them again, and sums exactly: a total never overflows or rounds.

// What a pie sums: the records of a table in the order of a key on their code, within a date range.
struct GroupedAmounts {
    const Key* order = nullptr; // on the group's code
    const Field* date = nullptr;
    const Field* amount = nullptr;
};

struct GroupTotal {
    std::string code;
    Decimal total;
    bool operator==(const GroupTotal&) const = default;
};

// One total per run of records with the same code (as the key compares codes), in key order, over the
// records dated from..to, both included. A blank code is a group of its own and comes first.
std::vector<GroupTotal> groupTotals(const GroupedAmounts& what, std::int32_t from, std::int32_t to);

struct MpgPoint {
    Decimal mpg;
    std::int32_t day = 0; // the load's date
    bool operator==(const MpgPoint&) const = default;
};

// The fuel loads of a vehicle dated from..to with a performance other than 0, in date order.
std::vector<MpgPoint> mpgPoints(std::string_view vehicle, std::int32_t from, std::int32_t to);

using MonthTotals = std::array<Decimal, 12>;

// The amounts of the records dated in that year, month by month, read in the order of the date key
// from the year's first day. A record without a date is in no month, whatever the year.
MonthTotals monthTotals(const Key& dateKey, const Field& amount, int year);

// The vehicles chosen for the accident chart (in code order, each named whole) and the damage of their
// accidents in that year: one total for each of the first ten, none for the vehicles after them. The
// year 0 takes the accidents without a date.
struct AccidentTotals {
    QStringList vehicles;
    std::vector<Decimal> totals;
    bool operator==(const AccidentTotals&) const = default;
};
inline constexpr std::size_t MostChartedVehicles = 10;
AccidentTotals accidentTotals(int year);

} // namespace karvento::graphs
