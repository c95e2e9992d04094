#pragma once

#include "reports/engine/memory_record_source.h"
#include "reports/engine/report_declaration.h"
#include "reports/engine/report_run.h"

#include <cstdint>

namespace karvento::reports {

// The program-wide values a report prints and filters by (GLO:EMPRESA, GLO:FECHA1, GLO:FECHA2,
// GLO:CLAVE1, GLO:CLAVE2), as they are now: a report takes them once, when it starts, so that another
// window changing them meanwhile cannot mix two ranges in one printout.
MemoryValues programValues();

// A report procedure's body: the view over the calling thread's tables, the progress window and the record
// loop, the preview; returns when they have closed. Leaves the answer in the thread's GlobalResponse and
// answers it.
std::uint8_t runReport(const ReportDeclaration& report, ReportRun::TakeRecord takeRecord = {});

} // namespace karvento::reports
