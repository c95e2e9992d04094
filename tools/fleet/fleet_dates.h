#pragma once

#include <cstdint>

namespace karvento::fleet {

// Calendar steps on day numbers, for the generator's yearly and monthly dates.
int yearOf(std::int32_t day);
int monthOf(std::int32_t day);
// The same day and month `years` later (28 February for a 29th in a year without one).
std::int32_t addYears(std::int32_t day, int years);
// The latest date on or before `until` with the day and month of `day`.
std::int32_t lastAnniversary(std::int32_t day, std::int32_t until);

} // namespace karvento::fleet
