#pragma once

#include "fleet/fleet_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace karvento::bench {

// The folders of the fleets generated in this run, removed when the run ends.
inline std::vector<std::filesystem::path>& generatedFolders() {
    static std::vector<std::filesystem::path> folders;
    static const bool removedAtExit = std::atexit([] {
                                          for (const std::filesystem::path& folder : generatedFolders())
                                              std::filesystem::remove_all(folder);
                                      }) == 0;
    (void)removedAtExit;
    return folders;
}

// A fleet generated into a temporary folder of its own (`name` tells the folders apart); answers the folder.
inline std::string generatedFleet(const std::string& name, FleetOptions options) {
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / ("karvento-bench-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    generatedFolders().push_back(folder);
    options.directory = folder.string();
    generateFleet(options);
    return folder.string();
}

// One million fuel loads (1000 vehicles, 10 years, 100 loads a year), generated once per run and shared
// by every benchmark of the run.
inline const std::string& bigFleet() {
    static const std::string dir = [] {
        FleetOptions o;
        o.vehicles = 1000;
        o.years = 10;
        return generatedFleet("big", o);
    }();
    return dir;
}

} // namespace karvento::bench
