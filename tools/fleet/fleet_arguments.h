#pragma once

#include "fleet/fleet_fixture.h"

#include <string>
#include <vector>

namespace karvento {

// fixturegen's command line: the options it asks for, or why it cannot be read.
struct FleetArguments {
    FleetOptions options;
    bool help = false;
    std::string error; // empty when the line was read
};

FleetArguments parseFleetArguments(const std::vector<std::string>& arguments);
std::string fleetUsage();

} // namespace karvento
