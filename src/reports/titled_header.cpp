#include "reports/titled_header.h"

namespace karvento::reports {

std::vector<Control> titledHeader(int width, const std::string& title, bool dateRange) {
    constexpr int height = 167;
    constexpr int dateWidth = 700;
    constexpr int dashWidth = 100;
    const int centre = width / 2;
    std::vector<Control> controls{
        field("GLO:EMPRESA", "@s60", {.x = 0, .y = 0, .width = width, .height = height}, Align::Center),
        label(title, {.x = 0, .y = kTitledHeaderLine, .width = width, .height = height}, Align::Center)};
    if (!dateRange) return controls;
    const int y = 2 * kTitledHeaderLine;
    controls.push_back(
        field("GLO:FECHA1", "@d6",
              {.x = centre - dashWidth / 2 - dateWidth, .y = y, .width = dateWidth, .height = height},
              Align::Right));
    controls.push_back(label("-", {.x = centre - dashWidth / 2, .y = y, .width = dashWidth, .height = height},
                             Align::Center));
    controls.push_back(field("GLO:FECHA2", "@d6",
                             {.x = centre + dashWidth / 2, .y = y, .width = dateWidth, .height = height}));
    return controls;
}

} // namespace karvento::reports
