/*
 * Checks the options, fixes the day range the records cover, then writes every table through one
 * FleetWriter in a fixed order and commits it at the end, returning records per table. Each part
 * draws from a Chance seeded from the seed and its own Stream value, so one table's size leaves
 * the others' draws alone. Sizes left unset scale with the vehicles and years. The shared Plan
 * carries the codes and vehicles made by the catalogue and vehicle steps to every later writer.
 */
#include "fleet/fleet_fixture.h"

#include "fleet/fleet_tables.h"
#include "runtime/date.h"

#include <cmath>
#include <stdexcept>

namespace karvento {

namespace {

using namespace fleet;

// Each part of the fleet draws from its own stream, so that one table's size leaves the others alone.
enum Stream : std::uint64_t {
    // The values count up from 1 in declaration order; inserting one in the middle renumbers those
    // after it and so changes their tables for every seed.
    Catalogues = 1,
    Vehicles,
    Drivers,
    FuelLoads,
    Repairs,
    Services,
    Trips,
    Orders,
    Tickets,
    Log,
    Accidents,
    VehicleRecords
};

// An unset size is the rate times vehicles times years, at least 1: 200 vehicles over 10 years at
// 0.25 give 500 accidents, while 0.25 × 1 × 1 rounds to 0 and becomes 1.
std::int64_t total(const std::optional<std::int64_t>& asked, const FleetOptions& o, double perVehicleYear) {
    if (asked) return *asked;
    return std::max<std::int64_t>(1, std::llround(perVehicleYear * o.vehicles * o.years));
}

void check(const FleetOptions& o) {
    if (o.vehicles < 1) throw std::invalid_argument("a fleet needs at least one vehicle");
    // The upper limit of 50 matches the ceiling the command-line parser puts on --years.
    if (o.years < 1 || o.years > 50) throw std::invalid_argument("the years of records go from 1 to 50");
    if (o.fuelLoadsPerVehicleYear < 0) throw std::invalid_argument("fuel loads cannot be negative");
    for (const auto* count :
         {&o.fuelLoads, &o.repairs, &o.trips, &o.orders, &o.logEntries, &o.tickets, &o.accidents})
        if (*count && **count < 0) throw std::invalid_argument("a table's size cannot be negative");
}

} // namespace

FleetOptions benchmarkFleet(std::string directory) {
    FleetOptions o;
    o.directory = std::move(directory);
    o.vehicles = 1000;
    o.years = 10;
    o.fuelLoads = 1'000'000;
    o.trips = 200'000;
    o.repairs = 200'000;
    o.logEntries = 60'000;
    o.tickets = 10'000;
    o.accidents = 5'000;
    return o;
}

FleetCounts generateFleet(const FleetOptions& options) {
    check(options);
    Plan plan;
    plan.options = options;
    // A today of 0 means the clock's current day.
    plan.today = options.today ? options.today : clock().today();
    const CivilDate now = *civilDate(plan.today);
    const int firstYear = now.year - options.years;
    // The first day is the same day and month `years` back, clamped to that month's length: today
    // 29 February 2024 with one year gives 28 February 2023.
    plan.firstDay = dayNumber(firstYear, now.month, std::min(now.day, daysInMonth(firstYear, now.month)));
    const std::uint64_t seed = options.seed;
    auto chance = [seed](Stream s) { return Chance(seed, s); };

    FleetWriter w(options.directory);
    PictureFolder pictures(options.directory);
    // Each Chance depends only on the seed and its stream, so the order they are created in does
    // not affect what they draw.
    Chance catalogues = chance(Catalogues), vehicles = chance(Vehicles), drivers = chance(Drivers);
    writeCatalogues(w, plan, catalogues);
    planVehicles(plan, vehicles);
    writeDrivers(w, plan, drivers, pictures);
    Chance loads = chance(FuelLoads);
    writeFuelLoads(w, plan, loads, total(options.fuelLoads, options, options.fuelLoadsPerVehicleYear));
    Chance records = chance(VehicleRecords);
    writeVehicles(w, plan, records, pictures);
    Chance repairs = chance(Repairs), services = chance(Services);
    writeRepairs(w, plan, repairs, total(options.repairs, options, 4));
    writeServices(w, plan, services);
    Chance trips = chance(Trips), orders = chance(Orders);
    writeTrips(w, plan, trips, total(options.trips, options, 6));
    writeOrders(w, plan, orders, total(options.orders, options, 6));
    Chance tickets = chance(Tickets), log = chance(Log), accidents = chance(Accidents);
    writeTickets(w, plan, tickets, total(options.tickets, options, 0.5));
    writeLog(w, plan, log, total(options.logEntries, options, 3));
    writeAccidents(w, plan, accidents, pictures, total(options.accidents, options, 0.25));
    writeChartChoice(w, plan);
    w.commit();
    return w.counts();
}

} // namespace karvento
