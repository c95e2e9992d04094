#pragma once

#include "reports/engine/report_run.h"

#include <string>
#include <string_view>

namespace karvento::reports {

// The date range of GLO:FECHA1..GLO:FECHA2 and, when a code field is named, the code range of
// GLO:CLAVE1..GLO:CLAVE2, as a report without a view filter tests each record it reads. Both ends of both
// ranges are inclusive; dates compare as day numbers (a blank date is day 0), codes as codeWithin says.
struct RecordRanges {
    std::string dateField;
    std::string codeField; // empty: no code range

    // Whether the record lies within the ranges that `globals` hold.
    bool admits(const ValueSource& record, const ValueSource& globals) const;
};

// Whether `code` lies in first..last, both ends inclusive, in the keys' own order: case and trailing blanks
// ignored, texts not numbers ("10" between "1" and "5"). View filters compare codes in the same order,
// through the collation of the table files, so every report draws a code range alike.
bool codeWithin(std::string_view code, std::string_view first, std::string_view last);

// The per-record step that prints the detail band of the records within the ranges and skips the rest.
// The ranges are those the report took when it started, never the values another window set meanwhile.
ReportRun::TakeRecord printWithin(RecordRanges ranges);

} // namespace karvento::reports
