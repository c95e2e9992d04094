/*
 * Turns each trip total kept for expense lines or sale lines into a list total. Each one pairs the
 * line field it sums with the trip field that receives the sum, both found by name in their
 * records' definitions, in the order the kept list gives.
 */
#include "trips/trip_totals.h"

#include "dictionary/session.h"
#include "dictionary/trip_figures.h"

namespace karvento {

namespace {

std::vector<BrowseTotal> totalsOver(Record& lines, VIAJES& trip, const std::vector<TripTotal>& kept) {
    std::vector<BrowseTotal> totals;
    for (const TripTotal& total : kept) {
        BrowseTotal t;
        t.summed = &lines.field(lines.def().findField(total.summed)->index);
        t.target = &trip.field(trip.def().findField(total.total)->index);
        totals.push_back(t);
    }
    return totals;
}

} // namespace

std::vector<BrowseTotal> expenseTotals(Session& t) {
    return totalsOver(t.GAS, t.VIA, tripExpenseTotals());
}

std::vector<BrowseTotal> saleTotals(Session& t) {
    return totalsOver(t.ENT, t.VIA, tripSaleTotals());
}

} // namespace karvento
