/*
 * Runs a one-record report through ReportRun with a range header as its page header and checks the
 * document's plain text line by line. The globals give the company and the date range, the layout
 * gives the title and headings, and the detail prints the single order number, so the expected
 * lines are the header's four followed by the detail's one.
 */
#include "reports/engine/memory_record_source.h"
#include "reports/engine/range_header.h"
#include "reports/engine/report_run.h"
#include "reports/engine/text_output.h"
#include "runtime/date.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

namespace karvento::reports {
namespace {

// The header prints the company and the range as the report took them at its start, with the title and
// the headings where the layout puts them.
TEST(RangeHeader, PrintsTheCompanyTheTitleTheRangeAndTheHeadings) {
    ReportLayout layout;
    layout.detailArea = {.x = 240, .y = 240, .width = 7750, .height = 3000};
    layout.pageHeader = rangeHeader(
        {.height = 833,
         .company = {.x = 1396, .y = 21, .width = 4969, .height = 156},
         .title = label("Orders by date report", {.x = 3300, .y = 208}),
         .from = {.x = 3208, .y = 417, .width = 615, .height = 177},
         .dash = {.x = 3823, .y = 417, .width = 104, .height = 177},
         .to = {.x = 3938, .y = 417, .width = 615, .height = 177},
         .headings = {label("Number", {.x = 490, .y = 625}), label("Date", {.x = 938, .y = 625})}});
    layout.detail = {
        "DETAIL", 188, {field("PED:FOLIO", "@n_3", {.x = 42, .y = 0, .width = 400, .height = 177})}};
    MemoryValues globals;
    // The header's company and both ends of the date range come from these program-wide values
    // rather than from the record.
    globals.set("GLO:EMPRESA", FieldValue::text("Transportes del Norte"));
    globals.set("GLO:FECHA1", FieldValue::date(dayNumber(2026, 3, 1)));
    globals.set("GLO:FECHA2", FieldValue::date(dayNumber(2026, 3, 31)));
    MemoryRecordSource orders({"PED:FOLIO"});
    orders.addRow({FieldValue::number(Decimal(7))});
    ReportRun run(layout, orders, globals, "PED:FOLIO");
    ASSERT_TRUE(run.open());
    // Drains the run event by event; the callback handed to each event always answers 0.
    while (run.takeEvent([] { return 0LL; }) == ReportRun::State::Looping) {
    }
    ASSERT_TRUE(run.finish());
    std::vector<std::string> lines;
    std::istringstream text(documentText(run.document()));
    for (std::string line; std::getline(text, line);)
        lines.push_back(line.substr(std::min(line.find_first_not_of(' '), line.size())));
    // The range prints day without padding and month with it, so 1 March reads 1/03/2026; both
    // headings sit at y 625 and so share one line.
    EXPECT_EQ(lines, (std::vector<std::string>{"Transportes del Norte", "Orders by date report",
                                               "1/03/2026 - 31/03/2026", "Number Date", "7"}));
}

} // namespace
} // namespace karvento::reports
