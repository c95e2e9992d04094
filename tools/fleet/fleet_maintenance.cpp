/*
 * Writes fuel loads, repairs with their part lines, and each vehicle's scheduled services.
 * writeFuelLoads walks day-ordered occasions and carries each vehicle's odometer forward, so every
 * load starts at the reading the previous load of that vehicle ended at; it also records the day
 * of the last load. writeServices reads past readings through Vehicle::milesOn, which interpolates
 * over that odometer and last-load day, so it has to run after the fuel loads. A repair draws a
 * job, builds part lines under a ceiling, adds tax through taxOn, and links its part rows to
 * itself by FOLIO.
 */
#include "fleet/fleet_schedule.h"
#include "fleet/fleet_tables.h"
#include "fleet/fleet_words.h"
#include "runtime/date.h"

#include <algorithm>
#include <sstream>

namespace karvento::fleet {

namespace {

// A gallon's price on a day: it climbs about 4.5 % a year from its price at the start of 2015.
Decimal pricePerGallon(std::string_view fuelType, std::int32_t day, Chance& chance) {
    // Base prices in cents per gallon for three named fuel types; any other name gets 5100.
    const int base = fuelType == "Premium"  ? 5500
                     : fuelType == "Diesel" ? 5300
                     : fuelType == "Gas LP" ? 2800
                                            : 5100;
    // Years since the first day of 2015, negative for earlier days.
    const double years = double(day - dayNumber(2015, 1, 1)) / 365.25;
    // Growth is 4.5 % a year, never below 0.6 of the base, times a noise factor of 0.985 +
    // 0.03·unit(). For example, four years on, Diesel is 5300 × 1.18 = 6254 cents, or 62.54,
    // before the noise.
    const double factor = std::max(0.6, 1 + 0.045 * years) * (0.985 + chance.unit() * 0.03);
    // The cast truncates to whole cents, which fromScaled reads as a value with two decimals.
    return Decimal::fromScaled(std::int64_t(base * factor), 2);
}

// There is no rounding here; callers round when they need cents.
Decimal percentOf(const Decimal& amount, int percent) {
    return amount * Decimal(percent) / Decimal(100);
}

// One line of a repair: an index that serves both parts() and plan.partCodes, with the amount
// being quantity × price rounded to cents.
struct PartLine {
    std::size_t part = 0;
    Decimal quantity, price, amount;
};

// The part of the vehicle's tyre size, when the catalogue has it.
std::size_t tyreFor(const VehicleModel& model, std::size_t fallback) {
    // The match is on the exact name, so the model's tyre size text must equal the part's name
    // after "Llanta ".
    const std::string name = std::string("Llanta ") + model.tyreSize;
    for (std::size_t i = 0; i < parts().size(); ++i)
        if (name == parts()[i].name) return i;
    return fallback;
}

// Splits the job's categories on whitespace and collects, code by code, every part of that
// category; a code with no parts adds nothing.
std::vector<std::size_t> partsOf(std::string_view categories) {
    std::vector<std::size_t> out;
    std::istringstream words{std::string(categories)};
    for (std::string code; words >> code;)
        for (std::size_t i = 0; i < parts().size(); ++i)
            if (code == parts()[i].category) out.push_back(i);
    return out;
}

// The lines of one repair; their sum stays well inside the repair's totals (99,999.99 with the tax).
std::vector<PartLine> partLines(const RepairJob& job, const VehicleModel& model, Chance& chance) {
    const std::vector<std::size_t> candidates = partsOf(job.categories);
    const Decimal ceiling(80000);
    std::vector<PartLine> lines;
    Decimal sum;
    // There are up to five draws. A draw that repeats a part already listed, or that would pass
    // the ceiling, is skipped, so a repair may end with fewer lines but never with none, because
    // the first line always goes in.
    const std::int64_t wanted = chance.between(1, 5);
    for (std::int64_t n = 0; n < wanted; ++n) {
        std::size_t part = candidates[std::size_t(chance.below(std::int64_t(candidates.size())))];
        // Any tyre-category part is swapped for the tyre that fits the model, when the catalogue
        // has one.
        if (std::string_view(parts()[part].category) == "LLA") part = tyreFor(model, part);
        if (std::any_of(lines.begin(), lines.end(), [&](const PartLine& l) { return l.part == part; }))
            continue;
        const Part& p = parts()[part];
        PartLine line;
        line.part = part;
        // Tyres are capped at the model's tyre count, and max() keeps the range valid when that
        // cap falls below the part's lowest quantity. For example, a part allowing 2 to 6 on a
        // four-tyre model draws from 2 to 4.
        const std::int64_t most =
            std::string_view(p.category) == "LLA" ? std::min(p.highQuantity, model.tyres) : p.highQuantity;
        line.quantity = Decimal(chance.between(p.lowQuantity, std::max<std::int64_t>(p.lowQuantity, most)));
        // The price is drawn in cents, from the part's peso range times 100.
        line.price = chance.cents(std::int64_t(p.lowPesos) * 100, std::int64_t(p.highPesos) * 100);
        line.amount = (line.quantity * line.price).rounded(2);
        // A line that would lift the sum past 80,000 is dropped, unless it is the first, which is
        // cut to one piece at its unit price. At 16 % tax, a sum of 80,000 comes to 92,800.
        if (sum + line.amount > ceiling) {
            if (!lines.empty()) continue;
            line.quantity = Decimal(1);
            line.amount = line.price;
        }
        sum += line.amount;
        lines.push_back(line);
    }
    return lines;
}

const RepairJob& pickJob(Chance& chance) {
    // The first job, the preventive service, is chosen outright 35 % of the time, before the
    // general pick.
    return chance.percent(35) ? repairJobs()[0] : chance.pick(repairJobs());
}

// Mostly a workshop of the job's speciality.
const std::string& workshopFor(const Plan& plan, const RepairJob& job, Chance& chance) {
    // Collects the indexes into workshops() whose speciality equals the job's; these also index
    // plan.workshopCodes, since both keep the same order.
    std::vector<std::size_t> able;
    for (std::size_t i = 0; i < workshops().size(); ++i)
        if (std::string_view(workshops()[i].speciality) == job.speciality) able.push_back(i);
    // One repair in five, and any job that no workshop specialises in, goes to any workshop.
    if (able.empty() || chance.percent(20))
        return chance.pick(std::span<const std::string>(plan.workshopCodes));
    return plan.workshopCodes[able[std::size_t(chance.below(std::int64_t(able.size())))]];
}

} // namespace

void writeFuelLoads(FleetWriter& w, Plan& plan, Chance& chance, std::int64_t count) {
    Session& t = w.session();
    for (const Occasion& o : occasions(plan, chance, count)) {
        Vehicle& v = plan.vehicles[std::size_t(o.vehicle)];
        const VehicleModel& m = *v.model;
        const bool full = chance.percent(90);
        // A full tank takes 55–95 % of the tank and a partial load 20–50 %. For example, 75 % of a
        // 21-gallon tank is 15.75.
        const Decimal gallons =
            percentOf(Decimal(m.tankGallons), int(full ? chance.between(55, 95) : chance.between(20, 50)))
                .rounded(2);
        const std::string_view fuelType =
            std::string_view(m.fuelType) == "Magna" && chance.percent(10) ? "Premium" : m.fuelType;
        // Distance is gallons × the model's miles per gallon × 85–115 %, truncated and at least 1.
        // For example, 15.75 × 20 × 100 / 100 = 315. The minimum keeps the odometer rising with
        // every load.
        const std::int64_t distance = std::max<std::int64_t>(
            1, (gallons * Decimal(m.milesPerGallon * int(chance.between(85, 115))) / Decimal(100)).toInt64());
        // 80 % of loads happen at one of the vehicle's first three home stations, so homeStations
        // needs at least three entries; the rest go to any station.
        const std::size_t station = chance.percent(80)
                                        ? std::size_t(v.homeStations[std::size_t(chance.below(3))])
                                        : std::size_t(chance.below(std::int64_t(plan.stationCodes.size())));
        t.CAR.clear();
        put(t.CAR.FECHA, o.day);
        put(t.CAR.UNIDAD, v.code);
        put(t.CAR.REFERENCIA, "F" + digits(chance, 7));
        put(t.CAR.ESTACION, plan.stationCodes[station]);
        put(t.CAR.COMBUSTIBLE, m.fuel);
        put(t.CAR.TIPOGASOLINA, fuelType);
        put(t.CAR.LITROS, gallons);
        put(t.CAR.PRECIO_UNITARIO, pricePerGallon(fuelType, o.day, chance));
        put(t.CAR.IMPORTE, t.CAR.LITROS.decimal() * t.CAR.PRECIO_UNITARIO.decimal());
        // The reading before is the one after the vehicle's previous load.
        put(t.CAR.KILOMETRAJE_ANTERIOR, v.odometer);
        put(t.CAR.KILOMETRAJE_ACTUAL, v.odometer + distance);
        // Efficiency is stored only for full-tank loads, as distance over the loaded quantity;
        // partial loads store zero.
        put(t.CAR.RENDIMIENTO,
            full ? (t.CAR.KILOMETRAJE_ACTUAL.decimal() - t.CAR.KILOMETRAJE_ANTERIOR.decimal()) /
                       t.CAR.LITROS.decimal()
                 : Decimal());
        put(t.CAR.TANQUELLENO, full ? 1 : 0);
        w.add(t.CAR);
        // The odometer advances after the record is written, so the next load of this vehicle,
        // later in day order, starts from here.
        v.odometer += distance;
        v.lastLoad = o.day;
    }
}

void writeRepairs(FleetWriter& w, const Plan& plan, Chance& chance, std::int64_t count) {
    Session& t = w.session();
    for (const Occasion& o : occasions(plan, chance, count)) {
        const Vehicle& v = plan.vehicles[std::size_t(o.vehicle)];
        const RepairJob& job = pickJob(chance);
        const std::vector<PartLine> lines = partLines(job, *v.model, chance);
        Decimal subtotal;
        for (const PartLine& l : lines)
            subtotal += l.amount;
        // Nine repairs in ten are taxed at 16 %, the rest at 8 %.
        const int percent = chance.percent(90) ? 16 : 8;
        const Decimal tax = taxOn(subtotal, Decimal(percent));
        t.REP.clear();
        put(t.REP.REFERENCIA, "OT-" + digits(chance, 6));
        put(t.REP.FECHA, o.day);
        put(t.REP.UNIDAD, v.code);
        put(t.REP.TALLER, workshopFor(plan, job, chance));
        put(t.REP.DESCRIPCION, job.description);
        put(t.REP.INICIO, o.day);
        // The repair ends 0–4 days after it starts, but never after today.
        put(t.REP.FIN, std::min<std::int64_t>(plan.today, o.day + chance.between(0, 4)));
        put(t.REP.PORCENTAJE_IVA, Decimal(percent));
        put(t.REP.SUB_TOTAL, subtotal);
        put(t.REP.IVA, tax);
        put(t.REP.TOTAL, subtotal + tax);
        if (chance.percent(30))
            put(t.REP.NOTAS, sentences(chance, repairNotes(), std::size_t(chance.between(40, 160))));
        w.add(t.REP);
        // FOLIO is read after the repair has been added, and each part row carries it along with
        // the repair's vehicle and day.
        const std::int64_t folio = t.REP.FOLIO.toInt();
        for (const PartLine& l : lines) {
            t.PIE.clear();
            put(t.PIE.FOLIO, folio);
            put(t.PIE.PIEZA, plan.partCodes[l.part]);
            put(t.PIE.CANTIDAD, l.quantity);
            put(t.PIE.PRECIO, l.price);
            put(t.PIE.IMPORTE, l.amount);
            put(t.PIE.CATEGORIA, parts()[l.part].category);
            put(t.PIE.UNIDAD, v.code);
            put(t.PIE.FECHA, o.day);
            w.add(t.PIE);
        }
    }
}

// Every fourth service falls due (from its warning days before the next date on), the rest do not yet.
void writeServices(FleetWriter& w, const Plan& plan, Chance& chance) {
    Session& t = w.session();
    std::int64_t made = 0;
    for (const Vehicle& v : plan.vehicles) {
        // Truck and Tractor bodies also get the heavy-only kinds.
        const bool heavy = v.model->body == Body::Truck || v.model->body == Body::Tractor;
        std::vector<const ServiceKind*> kinds;
        for (const ServiceKind& k : serviceKinds())
            if (heavy || !k.heavyOnly) kinds.push_back(&k);
        // A Fisher–Yates shuffle makes the first `wanted` kinds distinct; a light vehicle has
        // seven kinds, more than the four at most drawn.
        for (std::size_t i = kinds.size(); i > 1; --i)
            std::swap(kinds[i - 1], kinds[std::size_t(chance.below(std::int64_t(i)))]);
        const std::int64_t wanted = chance.between(2, 4);
        for (std::int64_t n = 0; n < wanted; ++n) {
            const ServiceKind& k = *kinds[std::size_t(n)];
            // The counter runs across all vehicles, so services 0, 4, 8 and so on in output order
            // are due, one in four overall.
            const bool due = made++ % 4 == 0;
            // The offset counts days from today to the next due date. A due service falls anywhere
            // from 45 days overdue to within its warning days. A service that is not due falls
            // from just past the warning days to a day short of a full period. With a 90-day
            // period and 10 warning days, due offsets run from −45 to 10 and the others from 11 to
            // 89; max() keeps the range valid when the warning days nearly fill the period.
            const std::int64_t offset =
                due ? chance.between(-45, k.warnDays)
                    : chance.between(k.warnDays + 1, std::max(k.warnDays + 1, k.days - 1));
            // The last service is the next date minus the period: an offset of 20 with a 90-day
            // period puts it 70 days ago.
            const std::int32_t last = std::int32_t(plan.today + offset - k.days);
            t.SER.clear();
            put(t.SER.CLAVE, v.code + "-" + std::to_string(n + 1));
            put(t.SER.UNIDAD, v.code);
            put(t.SER.DESCRIPCION, k.description);
            put(t.SER.PERIODIIDAD, k.days);
            put(t.SER.KILOMETRAJE, k.miles);
            put(t.SER.ULTIMOSERVICIO, last);
            // The reading on that day is interpolated from the fuel loads written earlier.
            put(t.SER.KILOMETROSSERVICIO, v.milesOn(last));
            put(t.SER.AVISAR, k.warnDays);
            w.add(t.SER);
        }
    }
}

} // namespace karvento::fleet
