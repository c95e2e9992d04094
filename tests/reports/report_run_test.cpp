/*
 * Tests ReportRun driving the sample layout over in-memory records. The calls go in order: open()
 * returns false and sets NoRecords when there is no record, takeEvent() reads records in slices
 * timed by the clock function it is given and returns the run's state, and finish() returns false
 * when no page came out. The tests check the band order for one record, progress that follows the
 * measuring field "CAR:FECHA", cancelling a run, and a per-record callback that decides which
 * records print as details.
 */
#include "reports/engine/report_run.h"
#include "sample_report.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace karvento::reports {
namespace {

using namespace testing;

// All rows share vehicle "A01", station "E1", the given day and 10 gallons, so every group and
// sort value ties; amounts run 1..count, e.g. loads(5, d) gives 1, 2, 3, 4, 5.
MemoryRecordSource loads(int count, int day) {
    MemoryRecordSource records({"CAR:UNIDAD", "CAR:ESTACION", "CAR:FECHA", "CAR:LITROS", "CAR:IMPORTE"});
    for (int i = 0; i < count; ++i)
        records.addRow({FieldValue::text("A01"), FieldValue::text("E1"), FieldValue::date(day),
                        FieldValue::number(Decimal(10)), FieldValue::number(Decimal(i + 1))});
    return records;
}

// Collects the name of each BandBegin item across all pages in page order, so a test can compare
// the whole sequence of bands printed.
std::vector<std::string> bandsOf(ReportDocument& document) {
    std::vector<std::string> bands;
    for (int i = 0; i < document.pages.count(); ++i)
        for (const PageItem& item : document.pages.page(i).items)
            if (item.kind == ItemKind::BandBegin) bands.push_back(bandKindName(item.band));
    return bands;
}

// A clock that never reports elapsed time, so no slice runs out and one event reads on to the last
// record, as the five-record tests show.
constexpr auto kNoTime = [] { return 0LL; };

TEST(ReportRun, NoRecordOpensNothing) {
    const ReportLayout layout = sampleLayout();
    const MemoryValues globals = sampleGlobals();
    MemoryRecordSource records = loads(0, 80000);
    ReportRun run(layout, records, globals, "CAR:FECHA");
    // With no record, open fails and leaves the NoRecords state; finish then also fails and there
    // are no pages.
    EXPECT_FALSE(run.open());
    EXPECT_EQ(run.state(), ReportRun::State::NoRecords);
    EXPECT_FALSE(run.finish());
    EXPECT_EQ(run.document().pages.count(), 0);
}

TEST(ReportRun, OneRecordPrintsEveryBandOnce) {
    const ReportLayout layout = sampleLayout();
    const MemoryValues globals = sampleGlobals();
    MemoryRecordSource records = loads(1, 80000);
    ReportRun run(layout, records, globals, "CAR:FECHA");
    ASSERT_TRUE(run.open());
    EXPECT_EQ(run.takeEvent(kNoTime), ReportRun::State::Finished);
    ASSERT_TRUE(run.finish());
    // Page header, one header per group, the detail, the group footers in reverse, grand total,
    // then page footer: each band exactly once.
    EXPECT_EQ(bandsOf(run.document()),
              (std::vector<std::string>{"header", "group header", "group header", "detail", "group footer",
                                        "group footer", "totals", "footer"}));
}

TEST(ReportRun, EqualSortValuesShowHalfAfterTheFirstRecord) {
    const ReportLayout layout = sampleLayout();
    const MemoryValues globals = sampleGlobals();
    MemoryRecordSource records = loads(5, 80000);
    ReportRun run(layout, records, globals, "CAR:FECHA");
    ASSERT_TRUE(run.open());
    // All five records have the same CAR:FECHA, so there is no span to measure across, and right
    // after open the run shows 50.
    EXPECT_EQ(run.percent(), 50);
}

TEST(ReportRun, CancelEndsTheLoopWithoutPages) {
    const ReportLayout layout = sampleLayout();
    const MemoryValues globals = sampleGlobals();
    MemoryRecordSource records = loads(50, 80000);
    ReportRun run(layout, records, globals, "CAR:FECHA");
    ASSERT_TRUE(run.open());
    // A first event that already took a whole slice handles one record.
    EXPECT_EQ(run.takeEvent([] { return 1000LL; }), ReportRun::State::Looping);
    EXPECT_EQ(run.recordsRead(), 1);
    // The cancel takes effect on the next event, which returns Cancelled; finish then fails and no
    // page is made.
    run.cancel();
    EXPECT_EQ(run.takeEvent(kNoTime), ReportRun::State::Cancelled);
    EXPECT_FALSE(run.finish());
    EXPECT_EQ(run.document().pages.count(), 0);
}

TEST(ReportRun, ProgressFollowsTheMeasuringField) {
    const ReportLayout layout = sampleLayout();
    const MemoryValues globals = sampleGlobals();
    MemoryRecordSource records({"CAR:UNIDAD", "CAR:FECHA", "CAR:IMPORTE"});
    // Days 100, 125, 150, 175 and 200 give five records. Right after open the run shows 1 rather
    // than 0, and each later record shows its day's share of the 100..200 span, e.g. 150 gives 50.
    for (int day = 100; day <= 200; day += 25)
        records.addRow({FieldValue::text("A"), FieldValue::date(day), FieldValue::number(Decimal(1))});
    ReportRun run(layout, records, globals, "CAR:FECHA");
    ASSERT_TRUE(run.open());
    std::vector<int> seen{run.percent()};
    // One record per event: every event already took a whole slice.
    while (run.takeEvent([] { return 1000LL; }) == ReportRun::State::Looping)
        seen.push_back(run.percent());
    EXPECT_EQ(seen, (std::vector<int>{1, 25, 50, 75, 100}));
}

// A report of its own test per record: only the loads above 3 print; every record still counts as read.
TEST(ReportRun, OwnRecordTestDecidesWhatPrints) {
    const ReportLayout layout = sampleLayout();
    const MemoryValues globals = sampleGlobals();
    MemoryRecordSource records = loads(5, 80000);
    ReportRun run(layout, records, globals, "CAR:FECHA");
    int limit = 3;
    // The callback takes the place of the usual detail printing; returning without printDetail
    // skips the record, but it still counts in recordsRead. With amounts 1..5 and limit 3, only 4
    // and 5 print.
    run.setTakeRecord([&](LayoutEngine& engine, const RecordSource& record, const ValueSource&) {
        const Decimal amount = record.value("CAR:IMPORTE").number();
        if (amount <= Decimal(limit)) return;
        OverlayValues withOwn(record); // a value of the report's own, printed in place of the stored one
        withOwn.set("EST:NOMBRE", FieldValue::text("over " + std::to_string(limit)));
        engine.printDetail(withOwn);
    });
    ASSERT_TRUE(run.open());
    EXPECT_EQ(run.takeEvent(kNoTime), ReportRun::State::Finished);
    EXPECT_EQ(run.recordsRead(), 5);
    ASSERT_TRUE(run.finish());
    const std::vector<std::string> bands = bandsOf(run.document());
    EXPECT_EQ(std::count(bands.begin(), bands.end(), "detail"), 2);
    const std::string firstPage = describePage(run.document().pages.page(0), 1);
    // The overlay's EST:NOMBRE reaches the printed page in place of the stored value.
    EXPECT_NE(firstPage.find("\"over 3\""), std::string::npos);

    // None passes and the layout has no grand-total band: records were read, but there is no page.
    ReportLayout noTotals = layout;
    // With the grand-total band removed, no band prints when no record passes.
    noTotals.grandTotal.reset();
    MemoryRecordSource none = loads(5, 80000);
    ReportRun empty(noTotals, none, globals, "CAR:FECHA");
    // limit is captured by reference; at 100, none of the amounts 1..5 passes.
    limit = 100;
    empty.setTakeRecord([&](LayoutEngine& engine, const RecordSource& record, const ValueSource&) {
        if (record.value("CAR:IMPORTE").number() > Decimal(limit)) engine.printDetail(record);
    });
    ASSERT_TRUE(empty.open());
    EXPECT_EQ(empty.takeEvent(kNoTime), ReportRun::State::Finished);
    EXPECT_FALSE(empty.finish());
}

} // namespace
} // namespace karvento::reports
