#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace karvento {

// A realistic fleet written through the storage layer into an empty data directory, with its picture
// files in "fotos" beside the tables; the same for the same seed and day.
struct FleetOptions {
    std::string directory;
    int vehicles = 200;
    int years = 10;
    std::uint32_t seed = 1;
    int fuelLoadsPerVehicleYear = 100; // 200 vehicles over 10 years: 200,000 fuel loads
    // The day the records lead up to and from which services fall due; 0 is today.
    std::int32_t today = 0;

    // Totals over the whole fleet. Left unset, each follows the vehicles and the years at an office's
    // usual pace: the fuel loads above, 4 repairs, 6 trips, 6 orders and 3 log entries a vehicle a year,
    // a ticket every two years and an accident every four (at least one of each).
    std::optional<std::int64_t> fuelLoads;
    std::optional<std::int64_t> repairs;
    std::optional<std::int64_t> trips;
    std::optional<std::int64_t> orders;
    std::optional<std::int64_t> logEntries;
    std::optional<std::int64_t> tickets;
    std::optional<std::int64_t> accidents;
};

// The fleet that the benchmarks measure: 1,000 vehicles over ten years with 1 million fuel loads,
// 200,000 trips and repairs, 60,000 log entries, 10,000 tickets and 5,000 accidents.
FleetOptions benchmarkFleet(std::string directory);

// Records written per table label (the cities once, under CIUDADES).
using FleetCounts = std::map<std::string, std::int64_t>;

// Throws std::invalid_argument for options that make no fleet, and std::runtime_error when the
// directory already holds tables or a file cannot be written.
FleetCounts generateFleet(const FleetOptions& options);

} // namespace karvento
