/*
 * Implements the two range tests, reading the bounds from globals on each call. Dates are
 * normalised to day numbers by dayOf, codes are compared with compareKeys, and both ends count as
 * inside.
 */
#include "reports/report_ranges.h"

#include "runtime/collation.h"
#include "runtime/date.h"

namespace karvento::reports {

namespace {

// Reads the value as a number and normalises it to a day.
std::int32_t dayOf(const FieldValue& date) {
    return normalizeDay(date.number().toInt64());
}

} // namespace

bool dateInRange(const FieldValue& date, const ValueSource& globals) {
    const std::int32_t day = dayOf(date);
    return day >= dayOf(globals.value("GLO:FECHA1")) && day <= dayOf(globals.value("GLO:FECHA2"));
}

bool codeInRange(const FieldValue& code, const ValueSource& globals) {
    const std::string& text = code.text();
    return compareKeys(text, globals.value("GLO:CLAVE1").text()) >= 0 &&
           compareKeys(text, globals.value("GLO:CLAVE2").text()) <= 0;
}

} // namespace karvento::reports
