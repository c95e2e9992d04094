#pragma once

#include "platform/graph_settings.h"

#include <QString>
#include <vector>

namespace karvento {

// An axis of the graph component: the values it runs between and where its ticks (and grid lines) fall.
struct AxisRange {
    double low = 0;
    double high = 1;
    std::vector<double> ticks; // from low to high, both included
};

// The axis over values from lowest to highest. Linear divides the range into equal intervals; Rounded
// widens it to multiples of a round step (1, 2 or 5 times a power of ten). Without minMax the range takes
// in 0 as well; a long axis reaches one interval further at both ends; a range of one value is widened
// by 1 on both sides.
AxisRange axisRange(double lowest, double highest, AxisScale scale, bool minMax, AxisStyle style,
                    int intervals = 5);

// A tick's label: through the number picture when one is given (leading blanks dropped), otherwise the
// shortest text of the value.
QString axisLabel(double value, const QString& picture);

} // namespace karvento
