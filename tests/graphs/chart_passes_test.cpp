#include "chart_fixture.h"
#include "dictionary/session.h"
#include "graphs/chart_passes.h"

namespace karvento::graphs::testing {
namespace {

using Groups = std::vector<GroupTotal>;

class ChartPassTest : public ChartTest {
protected:
    Groups workshops(std::int32_t from, std::int32_t to) {
        Groups groups;
        onThread([&] {
            Session& t = session();
            groups = groupTotals({&t.REP.KEYTALLER, &t.REP.FECHA, &t.REP.TOTAL}, from, to);
        });
        return groups;
    }
    MonthTotals months(int year) {
        MonthTotals totals{};
        onThread([&] {
            Session& t = session();
            totals = monthTotals(t.CAR.KEYFECHA, t.CAR.IMPORTE, year);
        });
        return totals;
    }
    static MonthTotals monthsWith(std::initializer_list<std::pair<int, const char*>> given) {
        MonthTotals totals{};
        for (const auto& [month, value] : given)
            totals[std::size_t(month - 1)] = amount(value);
        return totals;
    }
};

// Records in code order within the range, one total per code, the blank code first; a zero sum keeps its
// group; records outside the range count nowhere.
TEST_F(ChartPassTest, GroupsTotalPerCodeInCodeOrder) {
    addRepair(1, day(2, 1, 2026), "T1", "50.00");
    addRepair(2, day(3, 1, 2026), "", "100.00");
    addRepair(3, day(4, 1, 2026), "T1", "25.00");
    addRepair(4, day(5, 1, 2026), "T2", "10.00");
    addRepair(5, day(6, 1, 2026), "T2", "-10.00");
    addRepair(6, day(1, 2, 2026), "T3", "99.00"); // after the range
    addRepair(7, 0, "T4", "1.00");                // no date: before any start but an empty one
    EXPECT_EQ(workshops(day(1, 1, 2026), day(31, 1, 2026)),
              (Groups{{"", amount("100")}, {"T1", amount("75")}, {"T2", amount("0")}}));
    EXPECT_EQ(workshops(0, day(1, 1, 2026)), (Groups{{"T4", amount("1")}}));
    EXPECT_EQ(workshops(day(1, 3, 2026), day(1, 1, 2026)), Groups{}) << "an end before the start";
}

// A workshop past what one repair total holds is summed whole.
TEST_F(ChartPassTest, GroupSumsDoNotOverflow) {
    for (int i = 1; i <= 3; ++i)
        addRepair(i, day(i, 1, 2026), "T1", "99999.99");
    EXPECT_EQ(workshops(day(1, 1, 2026), day(31, 1, 2026)), (Groups{{"T1", amount("299999.97")}}));
}

// One point per load of the vehicle with a performance, in date order, named by the load's day number.
TEST_F(ChartPassTest, MpgPointsSkipLoadsWithoutPerformance) {
    addLoad(day(3, 1, 2026), "V1", "10", "22.00");
    addLoad(day(1, 1, 2026), "V1", "10", "20.00");
    addLoad(day(2, 1, 2026), "V1", "10", "0");
    addLoad(day(2, 1, 2026), "V2", "10", "30.00");
    addLoad(day(4, 2, 2026), "V1", "10", "25.00"); // after the range
    std::vector<MpgPoint> points;
    onThread([&] { points = mpgPoints("V1", day(1, 1, 2026), day(31, 1, 2026)); });
    EXPECT_EQ(points,
              (std::vector<MpgPoint>{{amount("20"), day(1, 1, 2026)}, {amount("22"), day(3, 1, 2026)}}));
    onThread([&] { points = mpgPoints("", 0, day(31, 12, 2026)); });
    EXPECT_TRUE(points.empty()) << "no vehicle chosen";
}

// The year takes in its first and last days and nothing of the years around it; a second reading gives
// the same totals; the year 0 sums nothing, not even the records without a date.
TEST_F(ChartPassTest, MonthTotalsOfOneYear) {
    addLoad(day(31, 12, 2025), "V1", "1.00");
    addLoad(day(1, 1, 2026), "V1", "10.00");
    addLoad(day(15, 1, 2026), "V1", "5.50");
    addLoad(day(30, 6, 2026), "V1", "-2.00");
    addLoad(day(31, 12, 2026), "V1", "9999999.99");
    addLoad(day(31, 12, 2026), "V2", "9999999.99");
    addLoad(day(1, 1, 2027), "V1", "7.00");
    addLoad(0, "V1", "3.00");
    const MonthTotals expected = monthsWith({{1, "15.50"}, {6, "-2.00"}, {12, "19999999.98"}});
    EXPECT_EQ(months(2026), expected);
    EXPECT_EQ(months(2026), expected) << "a second press";
    EXPECT_EQ(months(2030), MonthTotals{});
    EXPECT_EQ(months(0), MonthTotals{});
}

// The chosen vehicles in code order, each with its accidents of the year; one without accidents stands
// with 0 in its place; past ten, vehicles are named but not summed; the year 0 takes undated accidents.
TEST_F(ChartPassTest, AccidentTotalsPerChosenVehicle) {
    choose("V2");
    choose("V1");
    choose("V3");
    addAccident(day(5, 3, 2026), "V1", "100.00");
    addAccident(day(6, 3, 2026), "V1", "50.50");
    addAccident(day(6, 3, 2025), "V1", "1000.00");
    addAccident(day(1, 1, 2026), "V3", "7.00");
    addAccident(0, "V3", "3.00");
    addAccident(day(1, 1, 2026), "V9", "9.00"); // not chosen
    AccidentTotals totals;
    onThread([&] { totals = accidentTotals(2026); });
    EXPECT_EQ(totals.vehicles, (QStringList{"V1", "V2", "V3"}));
    EXPECT_EQ(totals.totals, (std::vector<Decimal>{amount("150.50"), amount("0"), amount("7")}));
    onThread([&] { totals = accidentTotals(0); });
    EXPECT_EQ(totals.totals, (std::vector<Decimal>{amount("0"), amount("0"), amount("3")}));

    for (const char* code : {"W01", "W02", "W03", "W04", "W05", "W06", "W07", "W08"})
        choose(code);
    addAccident(day(1, 1, 2026), "W08", "5.00");
    onThread([&] { totals = accidentTotals(2026); });
    EXPECT_EQ(totals.vehicles.size(), 11);
    EXPECT_EQ(totals.vehicles.back(), "W08");
    EXPECT_EQ(totals.totals.size(), MostChartedVehicles) << "the eleventh has no total";
}

// Every vehicle is named whole, however long the legend grows.
TEST_F(ChartPassTest, AccidentLegendKeepsEveryCodeWhole) {
    for (const char* code : {"AAAAAAAAA0", "AAAAAAAAA1", "AAAAAAAAA2", "AAAAAAAAA3", "AAAAAAAAA4",
                             "AAAAAAAAA5", "AAAAAAAAA6", "AAAAAAAAA7", "AAAAAAAAA8", "AAAAAAAAA9"})
        choose(code);
    AccidentTotals totals;
    onThread([&] { totals = accidentTotals(2026); });
    ASSERT_EQ(totals.vehicles.size(), 10);
    EXPECT_EQ(totals.vehicles.back(), "AAAAAAAAA9");
    EXPECT_GT(totals.vehicles.join('*').size(), 99);
}

// Each pass opens its tables and closes them again: the thread holds none open afterwards.
TEST_F(ChartPassTest, PassesLeaveNoTableOpen) {
    choose("V1");
    addAccident(day(1, 1, 2026), "V1", "5.00");
    onThread([&] {
        Session& t = session();
        accidentTotals(2026);
        monthTotals(t.SIN.KEYFECHA, t.SIN.MONTODANOS, 2026);
        groupTotals({&t.SIN.KEYUNIDAD, &t.SIN.FECHA, &t.SIN.MONTODANOS}, 0, day(1, 1, 2027));
        mpgPoints("V1", 0, day(1, 1, 2027));
        EXPECT_FALSE(t.Access.SINIESTR.isOpen());
        EXPECT_FALSE(t.Access.CLAVEGRA.isOpen());
        EXPECT_FALSE(t.Access.CARGAS.isOpen());
    });
}

} // namespace
} // namespace karvento::graphs::testing
