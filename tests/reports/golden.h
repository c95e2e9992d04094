#pragma once

#include "reports/engine/report_declaration.h"
#include "reports/engine/report_run.h"

#include <string>

namespace karvento {
struct Session;
}

namespace karvento::reports::testing {

// Compares `actual` with the reference file tests/reports/golden/<name>. With KARVENTO_UPDATE_GOLDEN set
// in the environment the reference is rewritten instead (review the diff before committing it).
void expectGolden(const std::string& name, const std::string& actual);

// What a report run over the tables should give: its page count, its text output and page model as the
// reference files <name>.txt and <name>.model.txt hold them, and, when asked, a PDF that reads back with
// the same text on each page.
struct GoldenReport {
    std::string name;
    int pages = 1;
    bool pdf = false;
    ReportRun::LookUps lookUps = {}; // the report's own look-ups, as the loop starts
};

// Runs the declared report to its end over its view of the session's tables, as the progress window's
// timer runs it, with `takeRecord` as its per-record step, and checks what it gives.
void expectReportGolden(Session& t, const ReportDeclaration& report, const ValueSource& globals,
                        const GoldenReport& expected, const ReportRun::TakeRecord& takeRecord = {});

} // namespace karvento::reports::testing
