#pragma once

namespace karvento {

// How the system shows a time of day (the @t7 picture). The platform layer fills it from the system
// locale at start; tests set it.
struct TimeFormat {
    char separator = ':';
    bool twentyFourHour = true;
    bool leadingZero = true;
};

const TimeFormat& timeFormat();
void setTimeFormat(const TimeFormat& format);

} // namespace karvento
