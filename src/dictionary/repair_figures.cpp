/*
 * Works out a part line's amount and a repair's tax and total in Decimal, rounded to cents. A
 * figure is written into the record only when it fits its field, and otherwise a message built
 * from the figures comes back instead.
 */
#include "dictionary/repair_figures.h"

#include "dictionary/figures.h"

namespace karvento {

std::string workOutLineAmount(PIEZAS& line) {
    // For example, 3 × 12.345 = 37.035, which rounds to 37.04; assign refuses an amount too large
    // for IMPORTE.
    const Decimal amount = (line.CANTIDAD.decimal() * line.PRECIO.decimal()).rounded(2);
    if (line.IMPORTE.assign(amount)) return {};
    return amountText(line.CANTIDAD.decimal()) + " × " + amountText(line.PRECIO.decimal()) + " comes to " +
           amountText(amount) + ": a part line's amount holds at most " +
           amountText(largestIn(line.IMPORTE)) + ".";
}

std::string workOutRepairTotals(REPARACIONES& repair) {
    // Reuses the SUB_TOTAL already in the record as the subtotal.
    return workOutRepairTotals(repair, repair.SUB_TOTAL.decimal());
}

std::string workOutRepairTotals(REPARACIONES& repair, const Decimal& subtotal) {
    const Decimal sub = subtotal.rounded(2);
    // 16 percent of 250.00 gives a tax of 40.00 and a total of 290.00.
    const Decimal tax = (repair.PORCENTAJE_IVA.decimal() / Decimal(100) * sub).rounded(2);
    const Decimal total = sub + tax;
    // All three are checked before any assignment, so a misfit leaves the record untouched.
    const bool fit = sub.fits(repair.SUB_TOTAL.size(), repair.SUB_TOTAL.places()) &&
                     tax.fits(repair.IVA.size(), repair.IVA.places()) &&
                     total.fits(repair.TOTAL.size(), repair.TOTAL.places());
    if (!fit)
        return "The repair would come to " + amountText(total) + " (subtotal " + amountText(sub) + ", tax " +
               amountText(tax) + "): a repair holds at most " + amountText(largestIn(repair.TOTAL)) +
               " in its subtotal, its tax and its total. Nothing was stored.";
    repair.SUB_TOTAL = sub;
    repair.IVA = tax;
    repair.TOTAL = total;
    return {};
}

} // namespace karvento
