#pragma once

#include "dictionary/session.h"
#include "reports/engine/memory_record_source.h"
#include "reports/engine/report_declaration.h"
#include "reports/engine/report_run.h"
#include "reports/engine/table_record_source.h"

#include <string>
#include <vector>

namespace karvento::bench {

// A report's record loop run to its end, each event taking as many records as it will.
inline void runReport(reports::ReportRun& run) {
    run.open();
    while (run.takeEvent([] { return 0LL; }) == reports::ReportRun::State::Looping) {
    }
    run.finish();
}

// The records of the report's view over a folder's tables as the stored report reads them, each with the
// values of `labels`: what the same report over records in memory reads.
inline std::vector<std::vector<reports::FieldValue>> recordsAsRead(const std::string& dir,
                                                                   const reports::ReportView& view,
                                                                   const reports::ValueSource& globals,
                                                                   const std::vector<std::string>& labels) {
    std::vector<std::vector<reports::FieldValue>> held;
    Session t(dir);
    reports::TableRecordSource records(t, view, globals);
    while (records.next()) {
        std::vector<reports::FieldValue>& row = held.emplace_back();
        for (const std::string& label : labels)
            row.push_back(records.value(label));
    }
    return held;
}

// The same records as a record source of their own.
inline void holdIn(reports::MemoryRecordSource& source,
                   const std::vector<std::vector<reports::FieldValue>>& held) {
    for (const std::vector<reports::FieldValue>& row : held)
        source.addRow(row);
}

} // namespace karvento::bench
