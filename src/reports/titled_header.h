#pragma once

#include "reports/engine/report_layout.h"

#include <string>
#include <vector>

namespace karvento::reports {

// The head of a report page as wide as `width`, its lines centred: the company name, the title under it
// and the date range "GLO:FECHA1 - GLO:FECHA2" under the title (a rangeHeader), then the report's own
// controls (headings, rules), placed from `kTitledHeaderBody` down.
Band titledRangeHeader(int height, int width, const std::string& title, std::vector<Control> body);
// The same head without the range line, for a report that takes no range.
Band titledHeader(int height, int width, const std::string& title, std::vector<Control> body);

inline constexpr int kTitledHeaderLine = 198;
inline constexpr int kTitledHeaderBody = 3 * kTitledHeaderLine;

} // namespace karvento::reports
