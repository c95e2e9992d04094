/*
 * Keeps one process-wide TimeFormat, default-constructed until setTimeFormat assigns a copy over
 * it.
 */
#include "runtime/time_format.h"

namespace karvento {

namespace {
TimeFormat current;
} // namespace

const TimeFormat& timeFormat() {
    return current;
}
void setTimeFormat(const TimeFormat& format) {
    current = format;
}

} // namespace karvento
