#pragma once

#include "reports/engine/report_layout.h"

#include <vector>

namespace karvento::reports {

// The page header of a report over the filter windows' date range, as such reports print it: the company
// name (GLO:EMPRESA through @s60, centred in its field), the title, the range GLO:FECHA1 "-" GLO:FECHA2
// (the dates through @d6, the dash centred in its box) and the column headings, each where it is placed.
struct RangeHeader {
    int height = 0;
    Rect company;
    Control title;
    Rect from, dash, to;
    std::vector<Control> headings;
};

Band rangeHeader(RangeHeader header);

} // namespace karvento::reports
