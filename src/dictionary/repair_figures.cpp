#include "dictionary/repair_figures.h"

#include "runtime/picture.h"

namespace karvento {

namespace {

std::string amountText(const Decimal& value) {
    static const std::optional<Picture> shown = Picture::parse("@n-20.2");
    const std::string text = shown->format(value);
    return text.substr(text.find_first_not_of(' '));
}

// The largest amount a decimal field holds.
Decimal largest(const Field& field) {
    Int128 mantissa = 1;
    for (int i = 0; i < field.size(); ++i)
        mantissa *= 10;
    return Decimal::fromScaled(mantissa - 1, field.places());
}

} // namespace

std::string workOutLineAmount(PIEZAS& line) {
    const Decimal amount = (line.CANTIDAD.decimal() * line.PRECIO.decimal()).rounded(2);
    if (line.IMPORTE.assign(amount)) return {};
    return amountText(line.CANTIDAD.decimal()) + " × " + amountText(line.PRECIO.decimal()) + " comes to " +
           amountText(amount) + ": a part line's amount holds at most " + amountText(largest(line.IMPORTE)) +
           ".";
}

std::string workOutRepairTotals(REPARACIONES& repair) {
    return workOutRepairTotals(repair, repair.SUB_TOTAL.decimal());
}

std::string workOutRepairTotals(REPARACIONES& repair, const Decimal& subtotal) {
    const Decimal sub = subtotal.rounded(2);
    const Decimal tax = (repair.PORCENTAJE_IVA.decimal() / Decimal(100) * sub).rounded(2);
    const Decimal total = sub + tax;
    const bool fit = sub.fits(repair.SUB_TOTAL.size(), repair.SUB_TOTAL.places()) &&
                     tax.fits(repair.IVA.size(), repair.IVA.places()) &&
                     total.fits(repair.TOTAL.size(), repair.TOTAL.places());
    if (!fit)
        return "The repair would come to " + amountText(total) + " (subtotal " + amountText(sub) + ", tax " +
               amountText(tax) + "): a repair holds at most " + amountText(largest(repair.TOTAL)) +
               " in its subtotal, its tax and its total. Nothing was stored.";
    repair.SUB_TOTAL = sub;
    repair.IVA = tax;
    repair.TOTAL = total;
    return {};
}

} // namespace karvento
