/*
 * Pairs each trip total with its line field, its trip field and the name the user sees, in two
 * fixed lists, and stores a list of sums into a trip's total fields. workOutTripTotals checks
 * every sum against its field before it assigns any, so a trip gets all of its totals or none of
 * them.
 */
#include "dictionary/trip_figures.h"

#include "dictionary/figures.h"

namespace karvento {

const std::vector<TripTotal>& tripExpenseTotals() {
    // Built once on the first call. Amount, taxes, total is the order the sums must come in, since
    // they are matched by position.
    static const std::vector<TripTotal> totals{{"GAS:SUBTOTAL", "VIA:SUBGASTOS", "The expenses' amount"},
                                               {"GAS:IVA", "VIA:IVAGASTOS", "The expenses' taxes"},
                                               {"GAS:TOTAL", "VIA:TOTALGASTOS", "The expenses' total"}};
    return totals;
}

const std::vector<TripTotal>& tripSaleTotals() {
    static const std::vector<TripTotal> totals{{"ENT:SUBTOTAL", "VIA:SUBENTREGAS", "The sales' amount"},
                                               {"ENT:IVA", "VIA:IVAENTREGAS", "The sales' taxes"},
                                               {"ENT:TOTAL", "VIA:TOTALENTREGAS", "The sales' total"}};
    return totals;
}

std::string workOutTripTotals(VIAJES& trip, const std::vector<TripTotal>& totals,
                              const std::vector<Decimal>& sums) {
    std::vector<std::pair<Field*, Decimal>> stored;
    // Pairs totals and sums by position and stops at the shorter list, so any extra entries are
    // ignored.
    for (std::size_t i = 0; i < totals.size() && i < sums.size(); ++i) {
        Field& field = trip.field(trip.def().findField(totals[i].total)->index);
        const Decimal sum = sums[i].rounded(field.places());
        // No field has been assigned yet, so returning here leaves the record as it was.
        if (!sum.fits(field.size(), field.places()))
            return std::string(totals[i].name) + " of trip " + trip.REFERENCIA.text() + " would come to " +
                   amountText(sum) + ": a trip holds at most " + amountText(largestIn(field)) +
                   " in each of its totals. Nothing was stored.";
        stored.emplace_back(&field, sum);
    }
    for (auto& [field, sum] : stored)
        field->assign(sum);
    return {};
}

} // namespace karvento
