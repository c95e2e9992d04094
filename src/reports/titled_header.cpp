/*
 * Builds the page-head bands of the titled reports: the company name and the title on rows 198
 * apart, centred across the width, then either the date range of a rangeHeader or nothing, and the
 * report's own controls last.
 */
#include "reports/titled_header.h"

#include "reports/engine/range_header.h"

namespace karvento::reports {

namespace {

constexpr int kHeight = 167;

// Row `number` of the head, spanning the whole width: row 0 sits at y 0 and row 1 at y 198.
Rect line(int width, int number) {
    return {.x = 0, .y = number * kTitledHeaderLine, .width = width, .height = kHeight};
}

} // namespace

Band titledRangeHeader(int height, int width, const std::string& title, std::vector<Control> body) {
    // About as wide as a date prints, so that the first date, left-aligned as the range header sets it,
    // ends near the dash.
    constexpr int dateWidth = 560;
    constexpr int dashWidth = 100;
    // A width of 7750 gives a centre of 3875, so the dash spans 3825–3925, the first date
    // 3265–3825 and the second date 3925–4485.
    const int centre = width / 2;
    const int y = 2 * kTitledHeaderLine;
    return rangeHeader(
        {.height = height,
         .company = line(width, 0),
         .title = label(title, line(width, 1), Align::Center),
         .from = {.x = centre - dashWidth / 2 - dateWidth, .y = y, .width = dateWidth, .height = kHeight},
         .dash = {.x = centre - dashWidth / 2, .y = y, .width = dashWidth, .height = kHeight},
         .to = {.x = centre + dashWidth / 2, .y = y, .width = dateWidth, .height = kHeight},
         .headings = std::move(body)});
}

Band titledHeader(int height, int width, const std::string& title, std::vector<Control> body) {
    Band band{"",
              height,
              {field("GLO:EMPRESA", "@s60", line(width, 0), Align::Center),
               label(title, line(width, 1), Align::Center)}};
    for (Control& control : body)
        band.controls.push_back(std::move(control));
    return band;
}

} // namespace karvento::reports
