#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace karvento {

// A realistic fleet written through the dictionary into a data directory, the same for the same seed.
struct FleetOptions {
    std::string directory;
    int vehicles = 200;
    int years = 10;
    std::uint32_t seed = 1;
    int fuelLoadsPerVehicleYear = 100; // 200 vehicles over 10 years: 200,000 fuel loads
};

// Records written per table label.
using FleetCounts = std::map<std::string, std::int64_t>;

FleetCounts generateFleet(const FleetOptions& options);

} // namespace karvento
