/*
 * Computes the value range and tick positions of a chart axis, and formats tick labels. axisRange
 * first normalises the input range. It then either splits the range into equal steps or, for
 * Rounded, snaps it to multiples of a round step chosen by roundStep. axisLabel formats one tick
 * through a number picture when that picture is numeric.
 */
#include "platform/graph_scale.h"

#include "runtime/picture.h"

#include <algorithm>
#include <cmath>

namespace karvento {

namespace {

// A round step: factor (1, 2 or 5) times ten to the exponent.
struct RoundStep {
    double factor = 1;
    int exponent = 0;
    // k steps, computed so that decimal steps give the nearest double (3 x 0.1 is 0.3).
    double times(double k) const {
        const double power = std::pow(10.0, std::abs(exponent));
        return exponent >= 0 ? k * factor * power : k * factor / power;
    }
};

// Picks the smallest of 1, 2 or 5 times the power of ten at or below rough that reaches rough. For
// example, rough 3.4 gives 5 and rough 0.12 gives 2 x 10^-1. Zero, negative or non-finite input
// gives 1 x 10^0.
RoundStep roundStep(double rough) {
    if (!(rough > 0) || !std::isfinite(rough)) return {};
    const int exponent = int(std::floor(std::log10(rough)));
    const double power = std::pow(10.0, exponent);
    for (double factor : {1.0, 2.0, 5.0})
        if (rough <= factor * power * (1 + 1e-9)) return {factor, exponent};
    // Above five times the power, the step rises to the next power; for example, rough 7 gives 10.
    return {1, exponent + 1};
}

} // namespace

AxisRange axisRange(double lowest, double highest, AxisScale scale, bool minMax, AxisStyle style,
                    int intervals) {
    intervals = std::max(1, intervals);
    if (!std::isfinite(lowest) || !std::isfinite(highest)) lowest = highest = 0;
    if (lowest > highest) std::swap(lowest, highest);
    if (!minMax) {
        lowest = std::min(lowest, 0.0);
        highest = std::max(highest, 0.0);
    }
    if (lowest == highest) {
        lowest -= 1;
        highest += 1;
    }
    AxisRange range;
    double step = (highest - lowest) / intervals;
    int count = intervals;
    if (scale == AxisScale::Rounded) {
        // Whole multiples of the step, so that the ticks are round numbers themselves.
        const RoundStep round = roundStep(step);
        step = round.times(1);
        // The 1e-9 keeps a bound that is already a multiple from gaining an extra step through
        // rounding error. For example, 0..23 in 5 intervals has a rough step of 4.6, which becomes
        // 5, giving ticks 0, 5, ..., 25.
        const double first = std::floor(lowest / step + 1e-9);
        const double last = std::ceil(highest / step - 1e-9);
        const int extra = style == AxisStyle::Long ? 1 : 0;
        // The extra 0.5 keeps rounding in last from dropping the final tick.
        for (double k = first - extra; k <= last + extra + 0.5; ++k)
            range.ticks.push_back(k == 0 ? 0.0 : round.times(k));
    } else {
        if (style == AxisStyle::Long) {
            lowest -= step;
            highest += step;
            count += 2;
        }
        for (int i = 0; i < count; ++i)
            range.ticks.push_back(lowest + i * step);
        // The last tick is highest itself rather than lowest plus count steps, so rounding cannot
        // leave the axis short.
        range.ticks.push_back(highest);
    }
    range.low = range.ticks.front();
    range.high = range.ticks.back();
    return range;
}

QString axisLabel(double value, const QString& picture) {
    if (!picture.isEmpty()) {
        if (const std::optional<Picture> p = Picture::parse(picture.toStdString()); p && p->isNumeric())
            return QString::fromStdString(p->format(Decimal::fromDouble(value, p->places()))).trimmed();
    }
    // A picture that fails to parse or is not numeric falls back to up to 12 significant digits.
    return QString::number(value, 'g', 12);
}

} // namespace karvento
