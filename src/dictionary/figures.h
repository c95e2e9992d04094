#pragma once

#include "runtime/decimal.h"
#include "runtime/record.h"

#include <string>

namespace karvento {

// An amount as messages show it: thousands separators, two decimals, no padding ("-1,234.50").
std::string amountText(const Decimal& value);
// The largest value a decimal field holds (a field of another type: eighteen whole digits).
Decimal largestIn(const Field& field);

} // namespace karvento
