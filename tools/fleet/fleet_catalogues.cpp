/*
 * Writes the fleet's reference tables, its drivers and its vehicles, filling the shared Plan with
 * codes and vehicles that later tables pick from. writeCatalogues must run before planVehicles,
 * which draws dealer codes from plan.dealerCodes. planVehicles must run before writeDrivers and
 * writeVehicles, which read plan.drivers and plan.vehicles. Each record is written by clearing the
 * session's reusable record, putting its fields and adding it through the FleetWriter. Every
 * random choice comes from the Chance passed in, so the order of draws inside each function fixes
 * the output for a seed.
 */
#include "fleet/fleet_dates.h"
#include "fleet/fleet_tables.h"
#include "fleet/fleet_words.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace karvento::fleet {

namespace {

// The digit width for a code: `least`, or more if the count has more digits, e.g. count 1500 with
// least 3 gives 4.
int widthFor(std::int64_t count, int least) {
    return std::max(least, int(std::to_string(count).size()));
}

// The first city in the list is taken as the office's own city everywhere in this file.
const City& home() {
    return cities()[0];
}

// With no matching name this falls back to the home city rather than failing.
const City& cityNamed(const char* name) {
    for (const City& c : cities())
        if (std::string_view(c.name) == name) return c;
    return home();
}

// Most of the office's suppliers are in its own city.
const City& localCity(Chance& chance) {
    // 70% home; otherwise one of the first eight cities, which can again be the home city.
    return chance.percent(70) ? home() : chance.pick(cities().first(8));
}

void company(FleetWriter& w) {
    Session& t = w.session();
    t.LIN.clear();
    put(t.LIN.EMPRESA, "Transportes Karvento S.A. de C.V.");
    put(t.LIN.DR, "Flotilla");
    w.add(t.LIN);
}

void insurersAndDealers(FleetWriter& w, Plan& plan, Chance& chance) {
    Session& t = w.session();
    for (const Named& insurer : insurers()) {
        const City& city = chance.percent(50) ? home() : cityNamed("Ciudad de México");
        t.ASE.clear();
        put(t.ASE.CLAVE, insurer.code);
        put(t.ASE.NOMBRE, insurer.name);
        put(t.ASE.DIRECCION, streetAddress(chance));
        put(t.ASE.TELEFONOS, phone(chance, city) + ", " + phone(chance, city));
        put(t.ASE.CIUDAD, city.name);
        put(t.ASE.AGENTE, personName(chance));
        w.add(t.ASE);
    }
    for (const char* name : dealers()) {
        const City& city = localCity(chance);
        // Dealer codes are numbered from 1 in the order of dealers() with width 2; planVehicles
        // later picks each vehicle's dealer from this list.
        plan.dealerCodes.push_back(numbered("AG", std::int64_t(plan.dealerCodes.size()) + 1, 2));
        const std::string& code = plan.dealerCodes.back();
        t.AGE.clear();
        put(t.AGE.CLAVE, code);
        put(t.AGE.NOMBRE, name);
        put(t.AGE.DIRECCION, streetAddress(chance, 50));
        put(t.AGE.CIUDAD, city.name);
        put(t.AGE.RFC, companyRfc(chance, name, int(chance.between(1975, 2012))));
        const std::string representative = personName(chance);
        put(t.AGE.CURP, curp(chance, representative, int(chance.between(1955, 1985)), city));
        w.add(t.AGE);
        // One to three contacts, and c indexes contactPositions(), so that list needs at least
        // three entries.
        const std::int64_t contacts = chance.between(1, 3);
        for (std::int64_t c = 0; c < contacts; ++c) {
            t.CONAG.clear();
            put(t.CONAG.CLAVE, code);
            put(t.CONAG.NOMBRE, personName(chance));
            put(t.CONAG.PUESTO, contactPositions()[std::size_t(c)]);
            put(t.CONAG.TELEFONO, phone(chance, city));
            w.add(t.CONAG);
        }
    }
}

// A catalogue that holds nothing but names.
template <class Items, class Name>
void nameList(FleetWriter& w, Record& record, Field& field, const Items& items, Name name) {
    // One record per item with only the single field set; clear() keeps the previous item's value
    // out of the reused record.
    for (const auto& item : items) {
        record.clear();
        put(field, name(item));
        w.add(record);
    }
}

void makersAndFuels(FleetWriter& w) {
    Session& t = w.session();
    // The name function for catalogues that are already plain lists of names.
    const auto itself = [](const char* name) { return name; };
    nameList(w, t.FAB, t.FAB.NOMBRE, makers(), itself);
    nameList(w, t.TIP, t.TIP.DESCRIPCION, fuelTypes(), itself);
}

void stationsAndWorkshops(FleetWriter& w, Plan& plan, Chance& chance) {
    Session& t = w.session();
    for (const Station& station : stations()) {
        const City& city = cityNamed(station.city);
        // Station codes take the prefix E and run from 1 with width 3, in the order of stations().
        plan.stationCodes.push_back(numbered("E", std::int64_t(plan.stationCodes.size()) + 1, 3));
        t.EST.clear();
        put(t.EST.CLAVE, plan.stationCodes.back());
        put(t.EST.NOMBRE, station.name);
        put(t.EST.DIRECCION, streetAddress(chance));
        put(t.EST.CIUDAD, city.name);
        put(t.EST.TELEFONOS, phone(chance, city));
        put(t.EST.RFC, companyRfc(chance, station.name, int(chance.between(1990, 2018))));
        w.add(t.EST);
    }
    for (const Workshop& workshop : workshops()) {
        const City& city = localCity(chance);
        plan.workshopCodes.push_back(numbered("T", std::int64_t(plan.workshopCodes.size()) + 1, 2));
        const std::string owner = personName(chance);
        t.TAL.clear();
        put(t.TAL.CLAVE, plan.workshopCodes.back());
        put(t.TAL.NOMBRE, workshop.name);
        put(t.TAL.DIRECCION, streetAddress(chance));
        put(t.TAL.CIUDAD, city.name);
        put(t.TAL.TELEFONOS, phone(chance, city) + ", " + phone(chance, city));
        put(t.TAL.PROPIETARIO, owner);
        put(t.TAL.RFC, personRfc(chance, owner, int(chance.between(1955, 1990))));
        put(t.TAL.ESPECIALIDAD, workshop.speciality);
        w.add(t.TAL);
    }
}

void partsCatalogue(FleetWriter& w, Plan& plan) {
    Session& t = w.session();
    for (const PartCategory& category : partCategories()) {
        t.CAT.clear();
        put(t.CAT.CLAVE, category.code);
        put(t.CAT.CONCEPTO, category.name);
        w.add(t.CAT);
    }
    // Counts the parts seen per category, so each part code is its category code, a hyphen and its
    // position within that category; the second part of a category gets 2 whatever the other
    // categories hold.
    std::map<std::string, int> inCategory;
    for (const Part& part : parts()) {
        plan.partCodes.push_back(std::string(part.category) + "-" +
                                 numbered("", ++inCategory[part.category], 3));
        t.REF.clear();
        put(t.REF.CLAVE, plan.partCodes.back());
        put(t.REF.DESCRIPCION, part.name);
        w.add(t.REF);
    }
}

void expensesAndCreditors(FleetWriter& w, Plan& plan, Chance& chance) {
    Session& t = w.session();
    for (const ExpenseCategory& category : expenseCategories()) {
        t.CATG.clear();
        put(t.CATG.CLAVE, category.code);
        put(t.CATG.CONCEPTO, category.name);
        w.add(t.CATG);
    }
    for (const Creditor& creditor : creditors()) {
        // Half the creditors are in the home city, the rest in any city, the home city included.
        const City& city = chance.percent(50) ? home() : chance.pick(cities());
        plan.creditorCodes.push_back(numbered("AC", std::int64_t(plan.creditorCodes.size()) + 1, 3));
        t.ACR.clear();
        put(t.ACR.CLAVE, plan.creditorCodes.back());
        put(t.ACR.NOMBRE, creditor.name);
        put(t.ACR.DIRECCION, streetAddress(chance));
        put(t.ACR.CIUDAD, city.name);
        put(t.ACR.TELEFONOS, phone(chance, city));
        put(t.ACR.R_F_C, companyRfc(chance, creditor.name, int(chance.between(1980, 2015))));
        put(t.ACR.RAMO, creditor.trade);
        w.add(t.ACR);
    }
}

void customersAndProducts(FleetWriter& w, Plan& plan, Chance& chance) {
    Session& t = w.session();
    // Each customer a different name: the kinds and names crossed, taken in a shuffled order.
    const std::size_t kinds = customerKinds().size(), names = customerNames().size();
    // Each index stands for one kind-and-name pair: index / names gives the kind and index % names
    // the name, e.g. with 3 names index 7 is kind 2, name 1.
    std::vector<std::size_t> order(kinds * names);
    std::iota(order.begin(), order.end(), 0);
    // A Fisher–Yates shuffle that draws through chance.below, so the order depends only on the
    // seed and not on the library's shuffle.
    for (std::size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[std::size_t(chance.below(std::int64_t(i)))]);
    // Thirty customers plus one for every two vehicles, capped at the number of distinct pairs;
    // e.g. 200 vehicles gives 130.
    const std::size_t count = std::min(order.size(), std::size_t(30 + plan.options.vehicles / 2));
    for (std::size_t i = 0; i < count; ++i) {
        std::string name =
            std::string(customerKinds()[order[i] / names]) + " " + customerNames()[order[i] % names];
        if (chance.percent(25)) name += ", S.A. de C.V.";
        Customer c;
        c.code = numbered("C", std::int64_t(i) + 1, 4);
        // City index 0, the home city, half the time; otherwise any index, 0 included.
        c.city = chance.percent(50) ? 0 : int(chance.below(std::int64_t(cities().size())));
        c.street = streetAddress(chance);
        c.postalCode = postalCode(chance, cities()[std::size_t(c.city)]);
        // A price list from 0 to 3, one for each of the four PRECIO columns written for products.
        c.priceList = int(chance.below(4));
        const City& city = cities()[std::size_t(c.city)];
        t.CLI.clear();
        put(t.CLI.CLAVE, c.code);
        put(t.CLI.NOMBRE, name);
        put(t.CLI.DIRECCION, c.street);
        put(t.CLI.CIUDAD, city.name);
        put(t.CLI.TELEFONOS, phone(chance, city));
        put(t.CLI.CODIGO_POSTAL, c.postalCode);
        put(t.CLI.R_F_C, companyRfc(chance, name, int(chance.between(1970, 2020))));
        w.add(t.CLI);
        plan.customers.push_back(std::move(c));
    }
    for (const Product& product : products()) {
        // Product codes take the prefix PR and are numbered in catalogue order; the plan keeps the
        // catalogue entry's address beside its code.
        plan.products.push_back({numbered("PR", std::int64_t(plan.products.size()) + 1, 4), &product});
        t.PROD.clear();
        put(t.PROD.CLAVE, plan.products.back().code);
        put(t.PROD.DESCRIPCION, product.description);
        put(t.PROD.DESCRIPCION_2, product.description2);
        put(t.PROD.PRECIO_1, priceOf(product, 0));
        put(t.PROD.PRECIO_2, priceOf(product, 1));
        put(t.PROD.PRECIO_3, priceOf(product, 2));
        put(t.PROD.PRECIO_4, priceOf(product, 3));
        put(t.PROD.UNIDAD_DE_COMPRA, product.buyUnit);
        put(t.PROD.UNIDAD_DE_VENTA, product.sellUnit);
        put(t.PROD.PROPORCION, Decimal(product.perBuyUnit));
        w.add(t.PROD);
    }
}

void incidentLists(FleetWriter& w) {
    Session& t = w.session();
    nameList(w, t.MOT, t.MOT.DESCRIPCION, fines(), [](const Fine& f) { return f.reason; });
    nameList(w, t.TIS, t.TIS.DESCRIPCION, accidentKinds(), [](const AccidentKind& k) { return k.name; });
    // The cities go out here as a plain list of names.
    nameList(w, t.CIU, t.CIU.NOMBRE, cities(), [](const City& c) { return c.name; });
}

void departmentList(FleetWriter& w) {
    Session& t = w.session();
    for (const Department& d : departments()) {
        t.DEP.clear();
        put(t.DEP.CLAVE, d.code);
        put(t.DEP.DESCRIPCION, d.name);
        w.add(t.DEP);
    }
}

// Picks a model weighted by its share: it draws 0–99 and subtracts each share in turn until the
// draw goes negative. E.g. shares 40, 35, 25 and a draw of 60 give 20 and then −15, so the second
// model is picked. Draws past the sum of the shares fall to the last model.
const VehicleModel& pickModel(Chance& chance) {
    std::int64_t at = chance.below(100);
    for (const VehicleModel& m : vehicleModels())
        if ((at -= m.share) < 0) return m;
    return vehicleModels().back();
}

// Heavy bodies get a federal licence for their driver and the cargo-only coverage rows.
bool isHeavy(Body body) {
    return body == Body::LightTruck || body == Body::Truck || body == Body::Tractor;
}

// Miles a day before the records begin, when only the reading at the first one matters.
int usualMilesPerDay(Body body) {
    switch (body) {
    case Body::Sedan:
        return 55;
    case Body::Pickup:
    case Body::Van:
        return 75;
    case Body::LightTruck:
        return 95;
    case Body::Truck:
        return 170;
    case Body::Tractor:
        return 330;
    }
    // Reached only for a Body value the switch does not list.
    return 60;
}

// A price in the year of the model: prices rise a little every year.
Decimal listPriceIn(const VehicleModel& model, int year) {
    // The list price moves 5% a year from 2024 and never drops below 60%: model year 2020 gives
    // 80%, and any year before 2016 gives 60%. priceThousands × 10 × percent equals thousands ×
    // 1000 × percent / 100, e.g. 500 at 80% gives 400,000.
    const int percent = std::max(60, 100 + 5 * (year - 2024));
    return Decimal(std::int64_t(model.priceThousands) * 10 * percent);
}

} // namespace

void writeCatalogues(FleetWriter& w, Plan& plan, Chance& chance) {
    // Every writer in turn draws from the same chance, so changing this order changes all the
    // tables after the change.
    company(w);
    departmentList(w);
    insurersAndDealers(w, plan, chance);
    makersAndFuels(w);
    stationsAndWorkshops(w, plan, chance);
    partsCatalogue(w, plan);
    expensesAndCreditors(w, plan, chance);
    customersAndProducts(w, plan, chance);
    incidentLists(w);
}

void planVehicles(Plan& plan, Chance& chance) {
    const int vehicles = plan.options.vehicles;
    // About nine drivers for every ten vehicles, plus two: 200 vehicles give 180 + 2 = 182
    // drivers, and a single vehicle gives 2.
    const int drivers = std::max(2, vehicles * 9 / 10 + 2);
    const int driverWidth = widthFor(drivers, 3);
    for (int i = 1; i <= drivers; ++i)
        plan.drivers.push_back({numbered("CH", i, driverWidth), personName(chance)});
    const int width = widthFor(vehicles, 3);
    for (int i = 0; i < vehicles; ++i) {
        Vehicle v;
        v.code = numbered("U", i + 1, width);
        v.model = &pickModel(chance);
        v.colour = &chance.pick(bodyColours());
        // Drivers are handed out in turn, so when vehicles outnumber drivers the first drivers get
        // a second vehicle; with 182 drivers, vehicle index 182 gets driver 0.
        v.driver = plan.drivers[std::size_t(i % drivers)].code;
        const bool light = v.model->body == Body::Sedan;
        constexpr const char* office[] = {"DIR", "VEN", "ADM", "COM", "SAC"};
        constexpr const char* road[] = {"DIS", "DIS", "LOG", "LOG", "MAN", "VEN"};
        // Sedans go to office departments and other bodies to road ones; DIS and LOG are listed
        // twice so they are drawn twice as often.
        v.department = light ? chance.pick(office) : chance.pick(road);
        v.insurer = chance.pick(insurers()).code;
        v.dealer = chance.pick(std::span<const std::string>(plan.dealerCodes));
        // Purchases fall from four years before the records begin to 30 days before today; years ≥
        // 1 keeps the low end below the high one.
        v.purchased = std::int32_t(chance.between(plan.firstDay - 4 * 365, plan.today - 30));
        const int year = yearOf(v.purchased);
        const bool used = chance.percent(15);
        // A used vehicle (15%) is one to four model years older than its purchase year; a new one
        // bought from September on is the next year's model 60% of the time.
        const int modelYear = used ? year - int(chance.between(1, 4))
                                   : year + (monthOf(v.purchased) >= 9 && chance.percent(60) ? 1 : 0);
        v.description = std::string(v.model->maker) + " " + v.model->name + " " + std::to_string(modelYear);
        // writeVehicles tells used from new by milesAtPurchase > 1000, and these two ranges never
        // overlap that mark.
        v.milesAtPurchase = used ? chance.between(15000, 90000) : chance.between(5, 60);
        v.activeFrom = std::max(plan.firstDay, v.purchased);
        v.activeTo = plan.today;
        // Four percent of the vehicles active for more than 90 days leave service between the
        // later of 60 days after activeFrom and 500 days ago, and 20 days ago. The 90-day
        // condition keeps activeFrom + 60 below today − 20, so the range is never empty.
        if (chance.percent(4) && plan.today - v.activeFrom > 90) {
            v.outOfService = true;
            v.activeTo = std::int32_t(
                chance.between(std::max<std::int64_t>(v.activeFrom + 60, plan.today - 500), plan.today - 20));
        }
        // Estimates the reading when the records begin from the body's usual daily miles; it adds
        // nothing for vehicles bought after firstDay. E.g. a truck bought 100 days earlier with 50
        // miles reads 50 + 100 × 170 = 17,050.
        v.milesAtActiveFrom =
            v.milesAtPurchase + std::int64_t(v.activeFrom - v.purchased) * usualMilesPerDay(v.model->body);
        v.odometer = v.milesAtActiveFrom;
        v.lastLoad = v.activeFrom;
        // Three home stations drawn independently, so one station can appear more than once.
        for (int s = 0; s < 3; ++s)
            v.homeStations.push_back(int(chance.below(std::int64_t(stations().size()))));
        v.damageDeductible = chance.pick({3, 5, 5, 10});
        v.theftDeductible = chance.pick({10, 10, 20});
        plan.vehicles.push_back(std::move(v));
    }
}

void writeDrivers(FleetWriter& w, const Plan& plan, Chance& chance, PictureFolder& pictures) {
    Session& t = w.session();
    // Driver i is the first driver of vehicle i because of the i % drivers handout, so a driver's
    // licence follows that vehicle's body; drivers beyond the vehicle count stay non-heavy.
    std::vector<bool> heavy(plan.drivers.size());
    for (std::size_t i = 0; i < plan.vehicles.size() && i < heavy.size(); ++i)
        heavy[i] = isHeavy(plan.vehicles[i].model->body);
    for (std::size_t i = 0; i < plan.drivers.size(); ++i) {
        const Driver& d = plan.drivers[i];
        // The driver's policy starts on the latest anniversary, on or before today, of a random
        // day within the records, and runs one year.
        const std::int32_t start =
            lastAnniversary(std::int32_t(chance.between(plan.firstDay, plan.today)), plan.today);
        t.CHO.clear();
        put(t.CHO.CLAVE, d.code);
        put(t.CHO.NOMBRE, d.name);
        put(t.CHO.DIRECCION, streetAddress(chance));
        put(t.CHO.LICENCIA, heavy[i] ? "Federal tipo B " + digits(chance, 9)
                                     : std::string(home().curpCode) + "-" + digits(chance, 8));
        put(t.CHO.ASEGURADORA, chance.pick(insurers()).code);
        put(t.CHO.POLIZA, "VG-" + digits(chance, 8));
        put(t.CHO.INICIO_SEGURO, start);
        put(t.CHO.VENCE_SEGURO, addYears(start, 1));
        put(t.CHO.FORMA_DE_PAGO, chance.pick(driverPremiumPeriods()));
        put(t.CHO.COBERTURA, chance.pick(driverCoverages()));
        put(t.CHO.DEDUCIBLE, Decimal(chance.pick({0, 5, 10})));
        const std::int64_t limit = chance.between(2, 20) * 50000;
        put(t.CHO.LIMITE_MAXIMO, Decimal(limit));
        // The premium is the limit times 8 to 20 thousandths, rounded to cents; e.g. 100,000 × 12
        // is scaled by 3 places to 1,200.00.
        put(t.CHO.PRIMA, Decimal::fromScaled(limit * chance.between(8, 20), 3).rounded(2));
        if (chance.percent(85)) put(t.CHO.FOTO, pictures.portrait(d.code, chance));
        w.add(t.CHO);
    }
}

void writeVehicles(FleetWriter& w, const Plan& plan, Chance& chance, PictureFolder& pictures) {
    Session& t = w.session();
    for (const Vehicle& v : plan.vehicles) {
        const VehicleModel& m = *v.model;
        // Reads the model year back from the description's last four characters, which
        // planVehicles always ends with the year.
        const int modelYear = std::stoi(v.description.substr(v.description.size() - 4));
        const Decimal price = listPriceIn(m, modelYear);
        const bool used = v.milesAtPurchase > 1000;
        // Used vehicles sell at 55–80% of the list price and new ones at 90–98%, rounded to whole
        // pesos; the tax below is 16% of that.
        const Decimal paid =
            (price * Decimal(used ? chance.between(55, 80) : chance.between(90, 98)) / Decimal(100))
                .rounded(0);
        const Decimal tax = (paid * Decimal(16) / Decimal(100)).rounded(2);
        t.UNI.clear();
        put(t.UNI.CLAVE, v.code);
        put(t.UNI.DESCRIPCION, v.description);
        put(t.UNI.FABRICANTE, m.maker);
        put(t.UNI.TIPO, m.type);
        put(t.UNI.MODELO, std::to_string(modelYear));
        put(t.UNI.KILOMETRAJE, v.odometer);
        put(t.UNI.FUERADESERVICIO, v.outOfService ? 1 : 0);
        put(t.UNI.CHASIS, serial(chance, 17));
        put(t.UNI.PLACAS, plate(chance));
        put(t.UNI.CAPACIDAD, m.capacity);
        put(t.UNI.CHOFER, v.driver);
        put(t.UNI.TANQUE, std::to_string(m.tankGallons) + " galones");
        put(t.UNI.TRASMICION, m.transmission);
        put(t.UNI.PUERTAS, m.doors);
        put(t.UNI.DEPARTAMENTO, v.department);
        put(t.UNI.ASEGURADORA, v.insurer);
        put(t.UNI.POLIZA, v.insurer + "-" + digits(chance, 7) + "-" + digits(chance, 2));
        // A policy renewed every year on the day of purchase, except the few that lapsed.
        std::int32_t start = lastAnniversary(v.purchased, v.activeTo);
        // Moving one in twelve or so back a year makes its policy end on or before today, a lapsed
        // policy.
        if (!v.outOfService && chance.percent(8)) start = addYears(start, -1);
        put(t.UNI.INICIO_SEGURO, start);
        put(t.UNI.VENCE_SEGURO, addYears(start, 1));
        put(t.UNI.FORMA_DE_PAGO, chance.pick(premiumPeriods()));
        // Counts the coverage rows actually written; cargo-only rows are skipped for non-heavy
        // bodies, so the rows after them move up.
        int row = 0;
        for (const CoverageRow& c : coverageRows()) {
            if (c.cargoOnly && !isHeavy(m.body)) continue;
            // A zero peso limit means the coverage is capped at the vehicle's list price.
            const Decimal limit = c.limitPesos ? Decimal(c.limitPesos) : price;
            put(t.UNI.COBERTURA[row], c.name);
            // The first two written rows take the vehicle's own damage and theft deductibles;
            // later rows take the catalogue's percentage.
            put(t.UNI.DEDUCIBLE[row], Decimal(row == 0   ? v.damageDeductible
                                              : row == 1 ? v.theftDeductible
                                                         : c.deductiblePercent));
            put(t.UNI.LIMITE_MAXIMO[row], limit);
            // Premium is the limit × per-mille rate / 1000 × (90–110)/100; e.g. 400,000 at 25 per
            // mille and 100 gives 10,000.
            put(t.UNI.PRIMA[row],
                limit * Decimal(c.premiumPerMille) * Decimal(chance.between(90, 110)) / Decimal(100000));
            ++row;
        }
        put(t.UNI.COLORCARROCERIA, v.colour->name);
        put(t.UNI.COLORINTERIORES, chance.pick(interiorColours()));
        put(t.UNI.NUMERO, m.tyres);
        put(t.UNI.MEDIDA, m.tyreSize);
        put(t.UNI.LIBRAS, m.tyrePressure);
        put(t.UNI.NUMERO_MOTOR, serial(chance, 12));
        put(t.UNI.LITROS, m.engineLitres);
        put(t.UNI.CILINDROS, m.cylinders);
        put(t.UNI.FUELINYECTION, 1);
        put(t.UNI.FECHA_DE_COMPRA, v.purchased);
        put(t.UNI.AGENCIA, v.dealer);
        put(t.UNI.PRECIO_COMPRA, paid);
        put(t.UNI.IMPUESTO_COMPRA, tax);
        put(t.UNI.TOTAL_COMPRA, paid + tax);
        put(t.UNI.PRECIO, price);
        put(t.UNI.KILOMETRAJECOMPRA, std::to_string(v.milesAtPurchase));
        if (chance.percent(90)) put(t.UNI.FOTO, pictures.vehicle(v.code, m, v.colour->rgb));
        if (chance.percent(50))
            put(t.UNI.NOTAS, sentences(chance, vehicleRemarks(), std::size_t(chance.between(50, 240))));
        w.add(t.UNI);
    }
}

} // namespace karvento::fleet
