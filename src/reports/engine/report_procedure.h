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

// What a report does of its own around the engine's steps; each is optional.
struct ReportHooks {
    ReportRun::LookUps lookUps;       // as the loop starts, before it takes its range
    ReportRun::TakeRecord takeRecord; // each record read; by default its detail band prints
};

// A report procedure's body: the view over the calling thread's tables, the progress window and the record
// loop, the preview; returns when they have closed. Leaves the answer in the thread's GlobalResponse and
// answers it. The program-wide values are taken once, as it starts, and handed to the per-record hook.
std::uint8_t runReport(const ReportDeclaration& report, ReportHooks hooks = {});

} // namespace karvento::reports
