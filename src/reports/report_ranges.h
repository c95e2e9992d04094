#pragma once

#include "reports/engine/field_value.h"

namespace karvento::reports {

// The per-record tests of the reports that read every record and decide for themselves what prints. Both
// take the range from `globals`, the program-wide values as the report took them when it started, so the
// range printed in the header is the range applied. Both ends belong to the range.

// Whether the date lies within GLO:FECHA1..GLO:FECHA2, compared as day numbers (an empty or invalid date
// is day 0, before every other).
bool dateInRange(const FieldValue& date, const ValueSource& globals);

// Whether the code lies within GLO:CLAVE1..GLO:CLAVE2, compared as texts in key order: case and trailing
// blanks do not count, and "10" lies between "1" and "5".
bool codeInRange(const FieldValue& code, const ValueSource& globals);

} // namespace karvento::reports
