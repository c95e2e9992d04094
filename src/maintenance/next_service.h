#pragma once

#include "common/browse_settings.h"
#include "dictionary/tables/servicios.h"

#include <cstdint>

namespace karvento {

// The day a scheduled service is next due: the day of its last service plus its interval in days. A blank
// last service counts as day 0, so the interval alone gives a day of 1801 (blank for 0 to 3 days).
std::int32_t nextServiceDay(const SERVICIOS& service);

// "Next service" of the thread's SERVICIOS row, as the lists over that table show it.
BrowseColumn nextServiceColumn();

} // namespace karvento
