/*
 * Tests parseFleetArguments, which turns a command line given as strings into FleetOptions or an
 * error text, and the help text from fleetUsage. The cases cover each flag read back into its
 * option, the values left when flags are omitted, the --benchmark preset in either position and
 * the exact wording of each refusal.
 */
#include "fleet/fleet_arguments.h"
#include "runtime/date.h"

#include <gtest/gtest.h>

using namespace karvento;

namespace {

TEST(FleetArguments, ReadsEveryFlag) {
    // --loads sets fuelLoadsPerVehicleYear, while --fuel-loads sets the total fuelLoads.
    const FleetArguments a = parseFleetArguments(
        {"--dir",       "data",       "--vehicles", "12", "--years",      "3",   "--seed",    "42",
         "--today",     "2025-06-30", "--loads",    "50", "--fuel-loads", "900", "--repairs", "8",
         "--trips",     "7",          "--orders",   "6",  "--log",        "5",   "--tickets", "4",
         "--accidents", "0"});
    ASSERT_EQ(a.error, "");
    EXPECT_FALSE(a.help);
    const FleetOptions& o = a.options;
    EXPECT_EQ(o.directory, "data");
    EXPECT_EQ(o.vehicles, 12);
    EXPECT_EQ(o.years, 3);
    EXPECT_EQ(o.seed, 42u);
    // The date text becomes its dayNumber.
    EXPECT_EQ(o.today, dayNumber(2025, 6, 30));
    EXPECT_EQ(o.fuelLoadsPerVehicleYear, 50);
    EXPECT_EQ(o.fuelLoads, 900);
    EXPECT_EQ(o.repairs, 8);
    EXPECT_EQ(o.trips, 7);
    EXPECT_EQ(o.orders, 6);
    EXPECT_EQ(o.logEntries, 5);
    EXPECT_EQ(o.tickets, 4);
    EXPECT_EQ(o.accidents, 0);
}

TEST(FleetArguments, LeftOutCountsFollowTheVehiclesAndYears) {
    // Only --dir is given: vehicles keep FleetOptions' default, while today, trips and fuelLoads
    // stay zero.
    const FleetArguments a = parseFleetArguments({"--dir", "data"});
    ASSERT_EQ(a.error, "");
    EXPECT_EQ(a.options.vehicles, FleetOptions().vehicles);
    EXPECT_EQ(a.options.today, 0);
    EXPECT_FALSE(a.options.trips);
    EXPECT_FALSE(a.options.fuelLoads);
}

TEST(FleetArguments, TheBenchmarkFleetTakesChangesWhereverTheyStand) {
    // The preset's counts are applied wherever --benchmark stands, yet the --trips 10 given
    // explicitly is kept in both orders.
    for (const std::vector<std::string>& line :
         {std::vector<std::string>{"--benchmark", "--dir", "big", "--trips", "10"},
          std::vector<std::string>{"--dir", "big", "--trips", "10", "--benchmark"}}) {
        const FleetArguments a = parseFleetArguments(line);
        ASSERT_EQ(a.error, "");
        EXPECT_EQ(a.options.directory, "big");
        EXPECT_EQ(a.options.vehicles, 1000);
        EXPECT_EQ(a.options.fuelLoads, 1'000'000);
        EXPECT_EQ(a.options.repairs, 200'000);
        EXPECT_EQ(a.options.logEntries, 60'000);
        EXPECT_EQ(a.options.tickets, 10'000);
        EXPECT_EQ(a.options.accidents, 5'000);
        EXPECT_EQ(a.options.trips, 10);
    }
}

TEST(FleetArguments, HelpIsAnswered) {
    // The usage text mentions the benchmark flag.
    EXPECT_TRUE(parseFleetArguments({"--help"}).help);
    EXPECT_NE(fleetUsage().find("--benchmark"), std::string::npos);
}

TEST(FleetArguments, WhatCannotBeReadIsNamed) {
    // --vehicles and --years pass the range check at 0 and are then refused by a separate
    // at-least-1 rule. A well-formed date that does not exist is refused like a malformed one. A
    // word that is not a flag is reported as an unknown option.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, "--dir is missing"},
        {{"--vehicles", "5"}, "--dir is missing"},
        {{"--dir", "d", "--colour", "red"}, "unknown option --colour"},
        {{"--dir", "d", "stray"}, "unknown option stray"},
        {{"--dir", "d", "--years"}, "--years needs a value"},
        {{"--dir", "d", "--vehicles", "ten"},
         "--vehicles takes a whole number from 0 to 100000, not \"ten\""},
        {{"--dir", "d", "--vehicles", "-3"}, "--vehicles takes a whole number from 0 to 100000, not \"-3\""},
        {{"--dir", "d", "--trips", "12x"}, "--trips takes a whole number from 0 to 100000000, not \"12x\""},
        {{"--dir", "d", "--years", "51"}, "--years takes a whole number from 0 to 50, not \"51\""},
        {{"--dir", "d", "--vehicles", "0"}, "--vehicles must be at least 1"},
        {{"--dir", "d", "--years", "0"}, "--years must be at least 1"},
        {{"--dir", "d", "--today", "30/06/2025"}, "--today takes a date as YYYY-MM-DD, not \"30/06/2025\""},
        {{"--dir", "d", "--today", "2025-02-30"}, "--today takes a date as YYYY-MM-DD, not \"2025-02-30\""},
    };
    for (const auto& [line, error] : cases)
        EXPECT_EQ(parseFleetArguments(line).error, error);
}

} // namespace
