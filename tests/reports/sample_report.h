#pragma once

#include "reports/engine/memory_record_source.h"
#include "reports/engine/report_layout.h"

namespace karvento::reports::testing {

// A small fuel-load report: groups by vehicle and, within it, by station, with sums per station, per
// vehicle, per page and for the whole report; page header and footer; a short page to force page breaks.
ReportLayout sampleLayout();
MemoryValues sampleGlobals();
// Twelve loads of two vehicles over three stations, in view order.
MemoryRecordSource sampleRecords();

} // namespace karvento::reports::testing
