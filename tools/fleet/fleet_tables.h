#pragma once

#include "fleet/fleet_chance.h"
#include "fleet/fleet_pictures.h"
#include "fleet/fleet_plan.h"
#include "fleet/fleet_writer.h"

#include <cstdint>

namespace karvento::fleet {

// Each part of the fleet, written in the order generateFleet calls them: the plan of the vehicles and
// the catalogues first, the vehicles themselves once their fuel loads have set their odometers.

// fleet_catalogues.cpp
void writeCatalogues(FleetWriter& w, Plan& plan, Chance& chance);
void planVehicles(Plan& plan, Chance& chance);
void writeDrivers(FleetWriter& w, const Plan& plan, Chance& chance, PictureFolder& pictures);
void writeVehicles(FleetWriter& w, const Plan& plan, Chance& chance, PictureFolder& pictures);

// fleet_maintenance.cpp
void writeFuelLoads(FleetWriter& w, Plan& plan, Chance& chance, std::int64_t count);
void writeRepairs(FleetWriter& w, const Plan& plan, Chance& chance, std::int64_t count);
void writeServices(FleetWriter& w, const Plan& plan, Chance& chance);

// fleet_trips.cpp
void writeTrips(FleetWriter& w, const Plan& plan, Chance& chance, std::int64_t count);
void writeOrders(FleetWriter& w, const Plan& plan, Chance& chance, std::int64_t count);

// fleet_incidents.cpp
void writeTickets(FleetWriter& w, const Plan& plan, Chance& chance, std::int64_t count);
void writeLog(FleetWriter& w, const Plan& plan, Chance& chance, std::int64_t count);
void writeAccidents(FleetWriter& w, Plan& plan, Chance& chance, PictureFolder& pictures, std::int64_t count);
void writeChartChoice(FleetWriter& w, const Plan& plan);

} // namespace karvento::fleet
