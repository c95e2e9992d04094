/*
 * Draws dated occasions weighted by each vehicle's days on the road, then sorts them by day and
 * then by vehicle.
 */
#include "fleet/fleet_schedule.h"

#include <algorithm>

namespace karvento::fleet {

std::vector<Occasion> occasions(const Plan& plan, Chance& chance, std::int64_t count) {
    std::vector<std::int64_t> reach; // days on the road of the vehicles up to each one
    std::int64_t days = 0;
    for (const Vehicle& v : plan.vehicles)
        reach.push_back(days += v.activeTo - v.activeFrom + 1);
    std::vector<Occasion> out;
    if (days == 0) return out;
    out.reserve(std::size_t(count));
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t at = chance.below(days);
        const int vehicle = int(std::upper_bound(reach.begin(), reach.end(), at) - reach.begin());
        const Vehicle& v = plan.vehicles[std::size_t(vehicle)];
        out.push_back({std::int32_t(chance.between(v.activeFrom, v.activeTo)), vehicle});
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace karvento::fleet
