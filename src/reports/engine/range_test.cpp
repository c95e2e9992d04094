/*
 * Tests a record against the date range and the optional code range that the globals hold, and
 * wraps that test into a per-record step that prints only admitted records.
 */
#include "reports/engine/range_test.h"

#include "runtime/collation.h"

namespace karvento::reports {

bool RecordRanges::admits(const ValueSource& record, const ValueSource& globals) const {
    const Decimal day = record.value(dateField).number();
    // Both ends are inclusive: with FECHA1 at 100 and FECHA2 at 200, days 100 and 200 pass and 201
    // fails.
    if (day < globals.value("GLO:FECHA1").number() || globals.value("GLO:FECHA2").number() < day)
        return false;
    // With no code field, the date range alone decides.
    if (codeField.empty()) return true;
    return codeWithin(record.value(codeField).text(), globals.value("GLO:CLAVE1").text(),
                      globals.value("GLO:CLAVE2").text());
}

bool codeWithin(std::string_view code, std::string_view first, std::string_view last) {
    return compareKeys(code, first) >= 0 && compareKeys(code, last) <= 0;
}

ReportRun::TakeRecord printWithin(RecordRanges ranges) {
    // The step keeps its own copy of the ranges, moved in when it is built.
    return [ranges = std::move(ranges)](LayoutEngine& engine, const RecordSource& record,
                                        const ValueSource& globals) {
        if (ranges.admits(record, globals)) engine.printDetail(record);
    };
}

} // namespace karvento::reports
