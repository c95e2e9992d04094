#pragma once

#include "common/parent_totals.h"

namespace karvento {

struct Session;

// A trip's six totals over its lines, as its form's lists add them up and as every write of a line
// stores them again: the expense lines' amount, taxes and total (the total read from its text), and the
// sale lines'.
ChildTotals expenseTotals(Session& t);
ChildTotals saleTotals(Session& t);
ParentTotals tripTotals(Session& t);

} // namespace karvento
