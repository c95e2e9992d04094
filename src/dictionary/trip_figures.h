#pragma once

#include "dictionary/tables/viajes.h"

#include <string>
#include <vector>

namespace karvento {

// A total a trip keeps of its lines: the sum of a line field (labels as the dictionary spells them) in a
// trip field, and what the user is told it is.
struct TripTotal {
    const char* summed;
    const char* total;
    const char* name;
};

// The expense lines' amount, taxes and total (the total read from its text), and the sale lines'.
const std::vector<TripTotal>& tripExpenseTotals();
const std::vector<TripTotal>& tripSaleTotals();

// Stores the sums (in the order of the totals) into the trip's fields, rounded half away from zero to
// cents. Answers "" once they are in the record; otherwise, the record left as it was, why they don't fit.
std::string workOutTripTotals(VIAJES& trip, const std::vector<TripTotal>& totals,
                              const std::vector<Decimal>& sums);

} // namespace karvento
