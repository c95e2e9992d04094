/*
 * Converts between clock parts and the TIME count of hundredths since midnight plus one.
 */
#include "runtime/clock_time.h"

namespace karvento {

std::int32_t timeOfDay(int hour, int minute, int second, int hundredths) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || hundredths < 0 ||
        hundredths > 99)
        return 0;
    // For example, 01:00:00.00 gives 360,000 + 1 = 360,001.
    return ((hour * 60 + minute) * 60 + second) * 100 + hundredths + 1;
}

ClockParts clockParts(std::int32_t time) {
    std::int32_t t = time <= 0 ? 0 : (time - 1) % lastTime;
    return ClockParts{int(t / 360000), int(t / 6000 % 60), int(t / 100 % 60), int(t % 100)};
}

} // namespace karvento
