/*
 * Builds a date-range report's page header band: company field, title, from-date, a centred dash,
 * to-date, then the caller's column headings in their given order.
 */
#include "reports/engine/range_header.h"

namespace karvento::reports {

Band rangeHeader(RangeHeader header) {
    // The band's name is empty.
    Band band{"",
              header.height,
              {field("GLO:EMPRESA", "@s60", header.company, Align::Center), std::move(header.title),
               field("GLO:FECHA1", "@d6", header.from), label("-", header.dash, Align::Center),
               field("GLO:FECHA2", "@d6", header.to)}};
    for (Control& heading : header.headings)
        band.controls.push_back(std::move(heading));
    return band;
}

} // namespace karvento::reports
