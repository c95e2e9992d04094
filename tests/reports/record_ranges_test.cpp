/*
 * Checks RecordRanges::admits against a table of records and ranges, where the ranges live in
 * GLO:FECHA1/GLO:FECHA2 for dates and GLO:CLAVE1/GLO:CLAVE2 for codes. Each case is tried once
 * with a date field only and once with the code field added. A second test installs the
 * printWithin step on a ReportRun and checks that only admitted records print their detail band
 * while every record is still read.
 */
#include "reports/engine/memory_record_source.h"
#include "reports/engine/range_test.h"
#include "runtime/date.h"

#include <gtest/gtest.h>

namespace karvento::reports {
namespace {

// The program-wide values admits reads the two ranges from; an empty text is a blank code and day
// 0 a blank date.
MemoryValues ranges(std::int32_t from, std::int32_t to, const char* first, const char* last) {
    MemoryValues globals;
    globals.set("GLO:FECHA1", FieldValue::date(from));
    globals.set("GLO:FECHA2", FieldValue::date(to));
    globals.set("GLO:CLAVE1", FieldValue::text(first));
    globals.set("GLO:CLAVE2", FieldValue::text(last));
    return globals;
}

// A record holding only the two fields the ranges look at.
MemoryValues entry(std::int32_t day, const char* code) {
    MemoryValues record;
    record.set("BIT:FECHA", FieldValue::date(day));
    record.set("BIT:UNIDAD", FieldValue::text(code));
    return record;
}

// Both ends of both ranges belong to them; a blank date is day 0; codes compare as texts, not numbers.
TEST(RecordRanges, BothEndsAreInsideAndCodesCompareAsText) {
    // The first and last days of March 2026; first - 1 and last + 1 are the days just outside the
    // range.
    const std::int32_t first = dayNumber(2026, 3, 1), last = dayNumber(2026, 3, 31);
    const struct {
        const char* what;
        MemoryValues globals;
        std::int32_t day;
        const char* code;
        // dateOnly is the expected answer with the date range alone and codeToo with the code
        // range as well, so a code outside its range, as with "6" against "1" to "5", still gives
        // true then false.
        bool dateOnly, codeToo;
    } cases[] = {
        {"first day", ranges(first, last, "1", "5"), first, "1", true, true},
        {"last day, last code", ranges(first, last, "1", "5"), last, "5", true, true},
        {"day before", ranges(first, last, "1", "5"), first - 1, "3", false, false},
        {"day after", ranges(first, last, "1", "5"), last + 1, "3", false, false},
        {"10 lies between 1 and 5", ranges(first, last, "1", "5"), first, "10", true, true},
        {"6 lies after 5", ranges(first, last, "1", "5"), first, "6", true, false},
        {"blank code below 1", ranges(first, last, "1", "5"), first, "", true, false},
        {"trailing blanks do not count", ranges(first, last, "1   ", "5    "), first, "5 ", true, true},
        {"blank start takes a blank date", ranges(0, last, "", "zzz"), 0, "A", true, true},
        {"blank end takes only a blank date", ranges(0, 0, "", "zzz"), first, "A", false, false},
        {"blank date in a blank range", ranges(0, 0, "", "zzz"), 0, "A", true, true},
        {"start after end takes nothing", ranges(last, first, "", "zzz"), first + 10, "A", false, false},
        {"blank codes take only a blank code", ranges(first, last, "", ""), first, "", true, true},
        {"U10 lies after U1", ranges(first, last, "U1", "U1"), first, "U10", true, false},
        {"a code stored with a trailing blank", ranges(first, last, "U1", "U1"), first, "U1 ", true, true},
        {"a first code in lower case", ranges(first, last, "u1", "U1"), first, "U1", true, true},
        {"a code stored in lower case", ranges(first, last, "U1", "U1"), first, "u1", true, true},
        {"a range typed in lower case", ranges(first, last, "u1", "u1 "), first, "U1", true, true},
        {"accents still count", ranges(first, last, "E", "E"), first, "\xC3\x89", true, false},
        {"codes reversed take nothing", ranges(first, last, "U2", "U1"), first, "U1", true, false},
    };
    // byDate names no code field, so the code range in the globals never affects its answer.
    const RecordRanges byDate{.dateField = "BIT:FECHA"};
    const RecordRanges byVehicle{.dateField = "BIT:FECHA", .codeField = "BIT:UNIDAD"};
    // Each case builds its record and asks both ranges, naming the case in any failure.
    for (const auto& c : cases) {
        const MemoryValues record = entry(c.day, c.code);
        EXPECT_EQ(byDate.admits(record, c.globals), c.dateOnly) << c.what;
        EXPECT_EQ(byVehicle.admits(record, c.globals), c.codeToo) << c.what;
    }
}

// The step prints the detail band of the records within the ranges only.
TEST(RecordRanges, TheStepPrintsOnlyTheRecordsWithin) {
    ReportLayout layout;
    layout.detail = {
        "DETAIL", 200, {field("BIT:UNIDAD", "@s10", {.x = 0, .y = 0, .width = 700, .height = 167})}};
    MemoryRecordSource records({"BIT:FECHA", "BIT:UNIDAD"});
    // Four records on the same March day; compared as texts, "10" lies between "1" and "5" while
    // "6" lies after "5", so three of them should print.
    for (const char* code : {"1", "10", "6", "5"})
        records.addRow({FieldValue::date(dayNumber(2026, 3, 2)), FieldValue::text(code)});
    const MemoryValues globals = ranges(dayNumber(2026, 3, 1), dayNumber(2026, 3, 31), "1", "5");
    // BIT:UNIDAD is passed as the field the run measures its progress by.
    ReportRun run(layout, records, globals, "BIT:UNIDAD");
    run.setTakeRecord(printWithin({.dateField = "BIT:FECHA", .codeField = "BIT:UNIDAD"}));
    ASSERT_TRUE(run.open());
    while (run.takeEvent([] { return 0LL; }) == ReportRun::State::Looping) {
    }
    // The count includes the record the step left unprinted, so reading and printing are counted
    // apart.
    EXPECT_EQ(run.recordsRead(), 4);
    ASSERT_TRUE(run.finish());
    std::vector<std::string> printed;
    // Collects the texts in drawing order, which keeps the records' order in the source.
    for (const PageItem& item : run.document().pages.page(0).items)
        if (item.kind == ItemKind::Text) printed.push_back(item.text);
    EXPECT_EQ(printed, (std::vector<std::string>{"1", "10", "5"}));
}

} // namespace
} // namespace karvento::reports
