#pragma once

#include "reports/engine/report_layout.h"

#include <string>
#include <vector>

namespace karvento::reports {

// A table joined to the report's primary table by one of its keys (always an outer join: a record whose
// related record is missing still prints, with that record's fields blank).
struct ReportJoin {
    std::string table; // "ESTACIONES"
    std::string key;   // "EST:KEYCLAVE"
    std::string on;    // the primary table's field holding the code: "CAR:ESTACION"
};

// What a report reads: the primary table in the order of a key (with fields appended), its joins, the filter
// in the reports' expression syntax, and the field whose value measures the progress. A dictionary view
// built from it is the report's RecordSource.
struct ReportView {
    std::string table;                      // "CARGAS"
    std::string key;                        // "CAR:KEYESTACION"
    std::vector<std::string> appendedOrder; // further sort fields: {"CAR:FECHA"}
    // In declared order: a join may be on a field of the primary table or of a table joined before it.
    std::vector<ReportJoin> joins;
    // What bounds the key's field, taken as the loop starts: a program-wide value ("glo:clave1") or a
    // field of the thread's record buffers ("PED:FOLIO", as the report's look-ups leave it). Empty: open.
    std::string rangeLow, rangeHigh;
    // The range of the key's field that the report's per-record step tests, as program-wide values
    // ("GLO:CLAVE1"): the loop reads only the records within it, those outside failing the test all the
    // same. The view still holds them: the progress runs over all of it, and a view none of whose records
    // lies in the range is not an empty one (the report completes, printing none).
    std::string testedLow, testedHigh;
    std::string filter;                  // empty: every record
    std::vector<std::string> boundNames; // "glo:fecha1" ... as the filter may name them
    std::string progressField;           // the first sort field
};

// One report as data: its view and its layout. Every label the layout names is a field of the view's
// tables, a program-wide value ("GLO:FECHA1") or one of the report's own values, which its per-record step
// lays over the record ("LOC:PROXIMO"); anything else is refused when the report opens.
struct ReportDeclaration {
    ReportView view;
    ReportLayout layout;
    std::vector<std::string> ownValues;
};

// Every label the declaration reads, once each, in the order met: the progress field, the group fields and
// the labels of the bands' fields, totals, check boxes, text boxes and field images.
std::vector<std::string> labelsOf(const ReportDeclaration& report);

class ValueSource;
// Resolves every label of the declaration against the report's records and program-wide values, once, as
// the report opens; answers what is wrong ("unknown label CHO:NOMBER in ReporteChoferes"), empty when
// nothing is.
std::string checkLabels(const ReportDeclaration& report, const ValueSource& records,
                        const ValueSource& globals);

} // namespace karvento::reports
