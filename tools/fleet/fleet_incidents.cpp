/*
 * Writes the generated traffic tickets, driving-log entries, accidents with their pictures, and
 * the accident chart's choice of vehicles, all through one FleetWriter session. Each writer asks
 * occasions() for a day-ordered list of vehicle occasions, fills one reused record of the session
 * for each occasion, and adds it. writeAccidents also adds to each vehicle's damage total, which
 * writeChartChoice later ranks, so the chart choice must be written after the accidents. Accident
 * pictures are tied to their accident by the ID read back once the accident record has been added.
 */
#include "fleet/fleet_schedule.h"
#include "fleet/fleet_tables.h"
#include "fleet/fleet_words.h"
#include "runtime/clock_time.h"

#include <algorithm>

namespace karvento::fleet {

namespace {

// Seventy percent of places fall in the first entry of cities(); the rest come from a pick over
// all of them, the first one included.
const City& whereAbouts(Chance& chance) {
    return chance.percent(70) ? cities()[0] : chance.pick(cities());
}

// Any hour of the day, used for accidents; workingTime below narrows the hour to the 6 to 21 range
// for log entries.
std::int32_t anyTime(Chance& chance) {
    return timeOfDay(int(chance.between(0, 23)), int(chance.below(60)));
}

std::int32_t workingTime(Chance& chance) {
    return timeOfDay(int(chance.between(6, 21)), int(chance.below(60)));
}

// Short notes mostly, some longer, and now and then one that fills the whole memo.
std::size_t noteLength(Chance& chance) {
    // Counting the values below 100: 0–49 (half) give a short note, 50–84 (35 %) a longer one, and
    // 85–99 (15 %) the full 1000.
    const std::int64_t roll = chance.below(100);
    if (roll < 50) return std::size_t(chance.between(40, 120));
    if (roll < 85) return std::size_t(chance.between(200, 450));
    return 1000;
}

} // namespace

void writeTickets(FleetWriter& w, const Plan& plan, Chance& chance, std::int64_t count) {
    Session& t = w.session();
    for (const Occasion& o : occasions(plan, chance, count)) {
        const Vehicle& v = plan.vehicles[std::size_t(o.vehicle)];
        const Fine& fine = chance.pick(fines());
        const int term = chance.pick({10, 15, 30});
        // A ticket older than its term plus 30 days is mostly paid (92 %), and a newer one seldom
        // (35 %). For example, a ticket issued 50 days before today with a 15-day term gives 50 >
        // 45, so 92 %.
        const bool paid = plan.today - o.day > term + 30 ? chance.percent(92) : chance.percent(35);
        // Clearing the reused record first stops fields that are set only sometimes, such as
        // NOTAS, from carrying over from the previous ticket.
        t.INF.clear();
        put(t.INF.DOCUMENTO, "B" + digits(chance, 7));
        put(t.INF.FECHA, o.day);
        put(t.INF.UNIDAD, v.code);
        put(t.INF.CHOFER, plan.driverOf(v, chance));
        put(t.INF.LUGAR, place(chance, whereAbouts(chance), 60));
        put(t.INF.AGENTE, personName(chance, 34) + " #" + digits(chance, 4));
        put(t.INF.MOTIVO, fine.reason);
        put(t.INF.IMPORTE, Decimal(chance.between(fine.lowPesos, fine.highPesos)));
        put(t.INF.PLAZO, term);
        put(t.INF.PAGADA, paid ? 1 : 0);
        // About 30 % of tickets get notes, asked for with a length from 40 to 200.
        if (chance.percent(30))
            put(t.INF.NOTAS, sentences(chance, ticketNotes(), std::size_t(chance.between(40, 200))));
        w.add(t.INF);
    }
}

void writeLog(FleetWriter& w, const Plan& plan, Chance& chance, std::int64_t count) {
    Session& t = w.session();
    for (const Occasion& o : occasions(plan, chance, count)) {
        const Vehicle& v = plan.vehicles[std::size_t(o.vehicle)];
        t.BIT.clear();
        put(t.BIT.FECHA, o.day);
        put(t.BIT.HORA, workingTime(chance));
        put(t.BIT.UNIDAD, v.code);
        put(t.BIT.CHOFER, plan.driverOf(v, chance));
        put(t.BIT.NOTA, sentences(chance, logRemarks(), noteLength(chance)));
        w.add(t.BIT);
    }
}

void writeAccidents(FleetWriter& w, Plan& plan, Chance& chance, PictureFolder& pictures, std::int64_t count) {
    Session& t = w.session();
    for (const Occasion& o : occasions(plan, chance, count)) {
        Vehicle& v = plan.vehicles[std::size_t(o.vehicle)];
        const AccidentKind& kind = chance.pick(accidentKinds());
        const Decimal damage = Decimal(chance.between(kind.lowPesos, kind.highPesos));
        const bool covered = chance.percent(92);
        // The deductible is the vehicle's theft or damage percentage of the damage, rounded to
        // cents. For example, 40,000 of damage at 5 % gives 2,000, so MONTOCUBIERTO is 38,000.
        // Uncovered accidents (8 %) store zero for both amounts.
        const Decimal deductible =
            covered ? (damage * Decimal(kind.theft ? v.theftDeductible : v.damageDeductible) / Decimal(100))
                          .rounded(2)
                    : Decimal();
        const std::string where = place(chance, whereAbouts(chance), 60);
        t.SIN.clear();
        put(t.SIN.FECHA, o.day);
        put(t.SIN.HORA, anyTime(chance));
        put(t.SIN.UNIDAD, v.code);
        put(t.SIN.CHOFER, plan.driverOf(v, chance));
        put(t.SIN.LUGAR, where);
        put(t.SIN.TIPO, kind.name);
        put(t.SIN.ASEGURADORA, v.insurer);
        put(t.SIN.AGENTE, personName(chance));
        put(t.SIN.MONTODANOS, damage);
        put(t.SIN.MONTOCUBIERTO, covered ? damage - deductible : Decimal());
        put(t.SIN.MONTODEDUCIBLE, deductible);
        // The description opens with the kind and the place, so the text agrees with TIPO and
        // LUGAR.
        const std::string opening = std::string(kind.name) + " en " + where + ".";
        put(t.SIN.DESCRIPCION,
            opening + " " + sentences(chance, accidentRemarks(), std::size_t(chance.between(80, 400))));
        w.add(t.SIN);
        // Every accident adds to this total, covered or not; writeChartChoice ranks the vehicles
        // by it.
        v.damage += damage;

        // The ID is read after the record has been added, and it is stored in each picture row so
        // that the pictures point at this accident.
        const std::int64_t accident = t.SIN.ID.toInt();
        const bool vehicleGone = kind.theft && kind.highPesos > 100000; // nothing left to photograph
        // A total theft gets no pictures, and 35 % of the other accidents get none either.
        if (vehicleGone || !chance.percent(65)) continue;
        const std::int64_t shots = chance.between(1, 3);
        // A fresh copy is made for each accident; erasing each view once it is used keeps the
        // descriptions of the one to three pictures distinct.
        std::vector<const char*> views(accidentPictureViews().begin(), accidentPictureViews().end());
        for (std::int64_t n = 1; n <= shots; ++n) {
            const std::size_t view = std::size_t(chance.below(std::int64_t(views.size())));
            t.ISI.clear();
            put(t.ISI.SINESTRO, accident);
            put(t.ISI.ARCHIVO, pictures.accident(accident, int(n), *v.model, v.colour->rgb, chance));
            put(t.ISI.DESCRIPCION, views[view]);
            views.erase(views.begin() + std::ptrdiff_t(view));
            w.add(t.ISI);
        }
    }
}

// The vehicles a user would compare on the accident-damage chart: the ten with the most damage.
void writeChartChoice(FleetWriter& w, const Plan& plan) {
    Session& t = w.session();
    std::vector<const Vehicle*> ranked;
    for (const Vehicle& v : plan.vehicles)
        ranked.push_back(&v);
    // The sort is stable with the most damage first, so vehicles with equal damage, such as those
    // with none, keep their order in plan.vehicles.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Vehicle* a, const Vehicle* b) { return a->damage > b->damage; });
    // With fewer than ten vehicles, all of them are kept.
    ranked.resize(std::min<std::size_t>(ranked.size(), 10));
    for (const Vehicle* v : ranked) {
        t.CGA.clear();
        put(t.CGA.CLAVE, v->code);
        put(t.CGA.NOMBRE, v->description);
        w.add(t.CGA);
    }
}

} // namespace karvento::fleet
