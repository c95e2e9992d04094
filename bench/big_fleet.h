#pragma once

#include "fleet/fleet_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace karvento::bench {

// One million fuel loads (1000 vehicles, 10 years, 100 loads a year), generated once per run and shared
// by every benchmark of the run.
inline const std::string& bigFleet() {
    namespace fs = std::filesystem;
    static const std::string dir = [] {
        fs::path d = fs::temp_directory_path() / ("karvento-bench-" + std::to_string(::getpid()));
        fs::remove_all(d);
        fs::create_directories(d);
        FleetOptions o;
        o.directory = d.string();
        o.vehicles = 1000;
        o.years = 10;
        generateFleet(o);
        std::atexit([] {
            fs::remove_all(fs::temp_directory_path() / ("karvento-bench-" + std::to_string(::getpid())));
        });
        return d.string();
    }();
    return dir;
}

} // namespace karvento::bench
