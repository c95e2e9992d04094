#pragma once

#include "reports/engine/report_layout.h"

#include <string>
#include <vector>

namespace karvento::reports {

// The head of a report page as wide as `width`: the company name centred on the first line, the title
// centred under it and, when asked, the date range "GLO:FECHA1 - GLO:FECHA2" under the title, the dash at
// the centre. Its lines are `kTitledHeaderLine` apart; what the report adds goes below them.
std::vector<Control> titledHeader(int width, const std::string& title, bool dateRange);

inline constexpr int kTitledHeaderLine = 198;

} // namespace karvento::reports
