#pragma once

#include "common/browse_settings.h"

#include <vector>

namespace karvento {

struct Session;

// A trip's totals over its expense lines and over its sale lines, as the trip form's lists add them up:
// the same that every write of a line keeps in the trip (dictionary/trip_figures.h).
std::vector<BrowseTotal> expenseTotals(Session& t);
std::vector<BrowseTotal> saleTotals(Session& t);

} // namespace karvento
