#pragma once

#include "fleet/fleet_chance.h"
#include "fleet/fleet_plan.h"

#include <cstdint>
#include <vector>

namespace karvento::fleet {

// A day on which something happens to a vehicle.
struct Occasion {
    std::int32_t day = 0;
    int vehicle = 0; // in plan.vehicles
    friend auto operator<=>(const Occasion&, const Occasion&) = default;
};

// `count` occasions in the order of their days, as an office records them: each vehicle gets a share
// in proportion to the days it is on the road, and each occasion falls within those days.
std::vector<Occasion> occasions(const Plan& plan, Chance& chance, std::int64_t count);

} // namespace karvento::fleet
