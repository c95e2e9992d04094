#pragma once

#include <cstdint>

namespace karvento {

// A TIME is hundredths of a second since midnight plus 1: 0 is no time, 1 is 00:00:00.00 and
// 8,640,000 is 23:59:59.99.
constexpr std::int32_t lastTime = 8'640'000;

// 0 when a part is out of range.
std::int32_t timeOfDay(int hour, int minute, int second = 0, int hundredths = 0);

struct ClockParts {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int hundredths = 0;
    friend bool operator==(const ClockParts&, const ClockParts&) = default;
};

// No time (0) gives midnight; values beyond one day wrap round it.
ClockParts clockParts(std::int32_t time);

} // namespace karvento
