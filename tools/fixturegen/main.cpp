#include "fleet/fleet_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// fixturegen --dir D [--vehicles N] [--years Y] [--loads L] [--seed S]: writes a fleet's table files into D.
int main(int argc, char** argv) {
    karvento::FleetOptions options;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        const char* value = argv[i + 1];
        if (flag == "--dir")
            options.directory = value;
        else if (flag == "--vehicles")
            options.vehicles = std::atoi(value);
        else if (flag == "--years")
            options.years = std::atoi(value);
        else if (flag == "--loads")
            options.fuelLoadsPerVehicleYear = std::atoi(value);
        else if (flag == "--seed")
            options.seed = static_cast<std::uint32_t>(std::strtoul(value, nullptr, 10));
        else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (options.directory.empty()) {
        std::fprintf(stderr, "usage: fixturegen --dir D [--vehicles N] [--years Y] [--loads L] [--seed S]\n");
        return 2;
    }
    std::filesystem::create_directories(options.directory);
    for (const auto& [table, count] : karvento::generateFleet(options))
        std::printf("%-20s %lld\n", table.c_str(), static_cast<long long>(count));
    return 0;
}
