#pragma once

#include "dictionary/tables/piezas.h"
#include "dictionary/tables/reparaciones.h"

#include <string>

namespace karvento {

// How a repair's figures are worked out, exactly in decimal and rounded half away from zero to cents.
// Each answers "" once the figures are in the record; otherwise, the record left as it was, why they
// don't fit its fields.

// A part line's amount: its quantity times its price.
std::string workOutLineAmount(PIEZAS& line);
// A repair's tax and total from its subtotal and its tax percentage: the tax is the percentage divided by
// 100 times the subtotal; the total is the subtotal plus that rounded tax.
std::string workOutRepairTotals(REPARACIONES& repair);
// The same from a subtotal first (the sum of the repair's line amounts).
std::string workOutRepairTotals(REPARACIONES& repair, const Decimal& subtotal);

} // namespace karvento
