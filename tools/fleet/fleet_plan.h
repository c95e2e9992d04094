#pragma once

#include "fleet/fleet_chance.h"
#include "fleet/fleet_fixture.h"
#include "fleet/fleet_stock.h"
#include "runtime/decimal.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace karvento::fleet {

// What one part of the generator decides and the others rely on: the vehicles with their drivers and
// odometers, and the codes of the catalogues that the transactions refer to.

struct Vehicle {
    std::string code;
    std::string description;
    const VehicleModel* model = nullptr;
    const Colour* colour = nullptr;
    std::string driver;
    std::string department;
    std::string insurer;
    std::string dealer;
    std::int32_t purchased = 0;
    std::int64_t milesAtPurchase = 0;
    // The days on which it is on the road: from its purchase (or the first day of the records) to today,
    // or to the day it was taken out of service.
    std::int32_t activeFrom = 0, activeTo = 0;
    bool outOfService = false;
    std::int64_t milesAtActiveFrom = 0;
    std::int64_t odometer = 0;                      // the reading after its last fuel load
    std::int32_t lastLoad = 0;                      // the day of that load
    std::vector<int> homeStations;                  // where it usually fills up
    int damageDeductible = 5, theftDeductible = 10; // percent, as its policy says
    Decimal damage;                                 // of its accidents, for the chart's choice
    // The reading on a day, between the first reading of the records and the last.
    std::int64_t milesOn(std::int32_t day) const {
        if (day <= activeFrom || lastLoad <= activeFrom) return milesAtActiveFrom;
        if (day >= lastLoad) return odometer;
        return milesAtActiveFrom +
               (odometer - milesAtActiveFrom) * (day - activeFrom) / (lastLoad - activeFrom);
    }
};

struct Driver {
    std::string code;
    std::string name;
};

struct Customer {
    std::string code;
    std::string street; // the first line of a delivery address
    std::string postalCode;
    int city = 0;      // in cities()
    int priceList = 0; // which of the product's four prices it pays
};

struct ProductCode {
    std::string code;
    const Product* product = nullptr;
};

struct Plan {
    FleetOptions options;
    std::int32_t today = 0;
    std::int32_t firstDay = 0; // the first day of the records, `years` before today
    std::vector<Vehicle> vehicles;
    std::vector<Driver> drivers;
    // Codes in the order of their stock lists (dealers(), stations(), workshops(), parts(), creditors()).
    std::vector<std::string> dealerCodes;
    std::vector<std::string> stationCodes;
    std::vector<std::string> workshopCodes;
    std::vector<std::string> partCodes;
    std::vector<std::string> creditorCodes;
    std::vector<Customer> customers;
    std::vector<ProductCode> products;

    // Who takes a vehicle out: mostly its own driver, now and then another one.
    const std::string& driverOf(const Vehicle& v, Chance& chance) const {
        if (chance.percent(88)) return v.driver;
        return drivers[std::size_t(chance.below(std::int64_t(drivers.size())))].code;
    }
};

} // namespace karvento::fleet
