#pragma once

#include "runtime/decimal.h"

#include <span>

namespace karvento::fleet {

// What the office's catalogues are made of: fixed lists that the generator draws its records from.

enum class Body { Sedan, Pickup, Van, LightTruck, Truck, Tractor };

struct VehicleModel {
    const char* maker;
    const char* name;
    Body body;
    const char* type;     // as the vehicle form's "Type:" holds it
    const char* capacity; // free text
    int tankGallons;
    int milesPerGallon;
    int tyres;
    const char* tyreSize;
    const char* tyrePressure;
    const char* engineLitres;
    int cylinders;
    const char* doors;
    const char* transmission; // "Automática" or "Standard"
    const char* fuel;         // the fuel-load form's buttons: "Gasoline", "Gas" or "Diesel"
    const char* fuelType;     // a fuel type's name
    int priceThousands;       // list price when new, in thousands of pesos
    int share;                // how many of every 100 vehicles are of this model
};
std::span<const VehicleModel> vehicleModels();
std::span<const char* const> makers();
std::span<const char* const> fuelTypes();

struct Colour {
    const char* name;
    unsigned rgb;
};
std::span<const Colour> bodyColours();
std::span<const char* const> interiorColours();

struct Department {
    const char* code;
    const char* name;
};
std::span<const Department> departments();

struct Named {
    const char* code;
    const char* name;
};
std::span<const Named> insurers();
std::span<const char* const> dealers();
std::span<const char* const> contactPositions();
struct Station {
    const char* name;
    const char* city;
};
std::span<const Station> stations();

struct Workshop {
    const char* name;
    const char* speciality;
};
std::span<const Workshop> workshops();

struct PartCategory {
    const char* code;
    const char* name;
};
std::span<const PartCategory> partCategories();

struct Part {
    const char* category; // a PartCategory code
    const char* name;
    int lowPesos, highPesos;
    int lowQuantity, highQuantity;
};
std::span<const Part> parts();

// A repair as the workshops describe it, with the part categories it uses.
struct RepairJob {
    const char* description;
    const char* categories; // category codes separated by blanks
    const char* speciality; // the workshop speciality that does it
};
std::span<const RepairJob> repairJobs();
std::span<const char* const> repairNotes();

struct ServiceKind {
    const char* description;
    int days;
    int miles;
    int warnDays;
    bool heavyOnly;
};
std::span<const ServiceKind> serviceKinds();

struct CoverageRow {
    const char* name;
    int deductiblePercent;
    int limitPesos; // 0: the vehicle's price
    int premiumPerMille;
    bool cargoOnly;
};
std::span<const CoverageRow> coverageRows();
std::span<const char* const> premiumPeriods();       // the vehicle form's drop list
std::span<const char* const> driverPremiumPeriods(); // the driver form's radio buttons
std::span<const char* const> driverCoverages();

struct ExpenseCategory {
    const char* code;
    const char* name;
    const char* trade; // the creditors' line of business it is paid to
    int percentTax;
    int lowPesos, highPesos;
};
std::span<const ExpenseCategory> expenseCategories();

struct Creditor {
    const char* name;
    const char* trade;
};
std::span<const Creditor> creditors();

std::span<const char* const> customerKinds();
std::span<const char* const> customerNames();

struct Product {
    const char* description;
    const char* description2;
    const char* buyUnit;
    const char* sellUnit;
    int perBuyUnit;
    int priceCents;
    int percentTax;
    int lowQuantity, highQuantity;
};
std::span<const Product> products();
// The tax on an amount: the percentage over 100 times the amount, rounded half away from zero to cents.
Decimal taxOn(const Decimal& amount, const Decimal& percent);
// The product's price in one of its four lists (0 to 3): the listed price less 0, 4, 8 or 12 %.
Decimal priceOf(const Product& product, int list);

struct Fine {
    const char* reason;
    int lowPesos, highPesos;
};
std::span<const Fine> fines();
std::span<const char* const> ticketNotes();

struct AccidentKind {
    const char* name;
    int lowPesos, highPesos;
    bool theft;
};
std::span<const AccidentKind> accidentKinds();
std::span<const char* const> accidentRemarks();
std::span<const char* const> accidentPictureViews();

std::span<const char* const> logRemarks();
std::span<const char* const> vehicleRemarks();
std::span<const char* const> orderRemarks();
std::span<const char* const> officeStaff();

} // namespace karvento::fleet
