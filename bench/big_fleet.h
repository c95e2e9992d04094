#pragma once

#include "fleet/fleet_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace karvento::bench {

// An empty temporary folder of the run's own, removed when the run ends.
inline std::string runFolder(const std::string& name) {
    namespace fs = std::filesystem;
    static std::vector<fs::path> made;
    const fs::path dir = fs::temp_directory_path() / ("karvento-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (made.empty())
        std::atexit([] {
            for (const fs::path& d : made)
                fs::remove_all(d);
        });
    made.push_back(dir);
    return dir.string();
}

// A fleet generated into a temporary folder of its own, removed when the run ends.
inline std::string generatedFleet(const std::string& name, FleetOptions options) {
    options.directory = runFolder(name);
    generateFleet(options);
    return options.directory;
}

// One million fuel loads (1000 vehicles, 10 years, 100 loads a year), generated once per run and shared
// by every benchmark of the run.
inline const std::string& bigFleet() {
    static const std::string dir = [] {
        FleetOptions o;
        o.vehicles = 1000;
        o.years = 10;
        return generatedFleet("bench", o);
    }();
    return dir;
}

// 200,000 fuel loads (200 vehicles, 10 years, 100 loads a year), generated once per run and shared by
// the benchmarks of reports over them.
inline const std::string& fleetOf200kLoads() {
    static const std::string dir = generatedFleet("report", FleetOptions{});
    return dir;
}

} // namespace karvento::bench
