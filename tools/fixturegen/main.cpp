/*
 * Reads the flags after the program name and prints the usage with exit code 0 on --help, or the
 * error and the usage with exit code 2 on a bad command line. Otherwise it creates the target
 * folder, generates the fleet and prints each table label with its record count. It exits with 1
 * if generation throws.
 */
#include "fleet/fleet_arguments.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

// Writes a generated fleet into a folder: see fleetUsage() for the flags.
int main(int argc, char** argv) {
    const karvento::FleetArguments arguments =
        karvento::parseFleetArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (arguments.help) {
        std::fputs(karvento::fleetUsage().c_str(), stdout);
        return 0;
    }
    if (!arguments.error.empty()) {
        std::fprintf(stderr, "fixturegen: %s\n%s", arguments.error.c_str(), karvento::fleetUsage().c_str());
        return 2;
    }
    try {
        std::filesystem::create_directories(arguments.options.directory);
        // The counts come back as a std::map, so the rows print in label order.
        for (const auto& [table, count] : karvento::generateFleet(arguments.options))
            std::printf("%-20s %lld\n", table.c_str(), static_cast<long long>(count));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fixturegen: %s\n", e.what());
        return 1;
    }
    return 0;
}
