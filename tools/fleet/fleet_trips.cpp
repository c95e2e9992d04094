/*
 * Generates trips and customer orders for the fleet. writeTrips takes each occasion from
 * occasions() and picks a route and a length in days. It writes one GAS record per expense and,
 * for three trips in four, ENT records for a sale billed to one customer. It then writes one VIA
 * record whose six totals are the sums of those lines, all sharing the trip's reference.
 * writeOrders writes one PED record per occasion, then DAT lines that carry the folio the writer
 * gave that PED record. Both reuse the session's records, clearing each one before filling it.
 */
#include "fleet/fleet_schedule.h"
#include "fleet/fleet_tables.h"
#include "fleet/fleet_words.h"
#include "runtime/clock_time.h"

#include <algorithm>

namespace karvento::fleet {

namespace {

// These bodies may take routes over 450 miles, count as heavy for expenses, and pay the higher
// per-mile CASETA rate.
bool travelsFar(Body body) {
    return body == Body::Truck || body == Body::Tractor || body == Body::LightTruck;
}

// Most trips leave the yard; light vehicles seldom go far.
std::pair<int, int> route(const Vehicle& v, Chance& chance) {
    const int cityCount = int(cities().size());
    // The origin is city 0, the yard, 65% of the time; otherwise it is any city.
    const int from = chance.percent(65) ? 0 : int(chance.below(cityCount));
    int to = from;
    // The destination is drawn from the other cityCount - 1 cities, and a draw at or past from is
    // shifted up by one, so to never equals from. With from 3, draws 0–2 stay and 3 becomes 4. A
    // body that doesn't travel far redraws while the road is over 450 miles, but after five draws
    // the last one stands however long it is.
    for (int attempt = 0; attempt < 5; ++attempt) {
        to = int(chance.below(cityCount - 1));
        if (to >= from) ++to;
        if (travelsFar(v.model->body) ||
            roadMiles(cities()[std::size_t(from)], cities()[std::size_t(to)]) <= 450)
            break;
    }
    return {from, to};
}

// Draws among the creditors whose trade matches the category's, falling back to creditor 0 when
// none does. The index into creditors() is used as-is into plan.creditorCodes, so both lists must
// be in the same order.
const std::string& creditorFor(const Plan& plan, const ExpenseCategory& category, Chance& chance) {
    std::vector<std::size_t> able;
    for (std::size_t i = 0; i < creditors().size(); ++i)
        if (std::string_view(creditors()[i].trade) == category.trade) able.push_back(i);
    return plan.creditorCodes[able.empty() ? 0 : able[std::size_t(chance.below(std::int64_t(able.size())))]];
}

// An unknown code yields the first category rather than failing.
const ExpenseCategory& category(std::string_view code) {
    for (const ExpenseCategory& c : expenseCategories())
        if (code == c.code) return c;
    return expenseCategories()[0];
}

// The expenses of a trip of `days` days and `miles` miles: tolls, meals, a bed for each night, and
// what heavy vehicles pay besides.
std::vector<const ExpenseCategory*> expensesOf(const Vehicle& v, int days, int miles, Chance& chance) {
    std::vector<const ExpenseCategory*> out;
    const bool heavy = travelsFar(v.model->body);
    if (miles > 40) out.push_back(&category("CASETA"));
    // One meal entry per day, capped at three, so a 5-day trip gets three entries.
    for (int d = 0; d < std::min(days, 3); ++d)
        out.push_back(&category("ALIMEN"));
    // HOSPED is added once; amountOf multiplies its nightly draw by days - 1.
    if (days > 1) out.push_back(&category("HOSPED"));
    if (heavy && chance.percent(50)) out.push_back(&category("MANIOB"));
    if (miles > 300 && chance.percent(30)) out.push_back(&category("COMBUS"));
    if (v.model->body == Body::Tractor && chance.percent(30)) out.push_back(&category("PENSION"));
    if (heavy && chance.percent(30)) out.push_back(&category("BASCULA"));
    if (chance.percent(5)) out.push_back(&category("REPRUT"));
    if (chance.percent(10)) out.push_back(&category("VIATICO"));
    if (out.empty()) out.push_back(&category("ALIMEN"));
    return out;
}

// For CASETA, miles are multiplied by a rate drawn with chance.cents between 350 and 700 for
// far-travelling bodies (120 and 260 otherwise), then halved: 200 miles at a drawn rate r gives
// 100·r. For HOSPED, one nightly draw is multiplied by days - 1, so a 3-day trip pays two nights
// at one rate. Any other category gets one draw between its low and high pesos, times 100.
Decimal amountOf(const ExpenseCategory& c, const Vehicle& v, int days, int miles, Chance& chance) {
    if (std::string_view(c.code) == "CASETA") // tolls go by the distance and the axles
        return Decimal(miles) *
               chance.cents(travelsFar(v.model->body) ? 350 : 120, travelsFar(v.model->body) ? 700 : 260) /
               Decimal(2);
    if (std::string_view(c.code) == "HOSPED")
        return Decimal(days - 1) * chance.cents(c.lowPesos * 100, c.highPesos * 100);
    // Low and high pesos are widened to 64 bits before the ×100.
    return chance.cents(std::int64_t(c.lowPesos) * 100, std::int64_t(c.highPesos) * 100);
}

// One customer in five comes from anywhere, as does any customer when nobody lives in the
// destination city; otherwise the customer is drawn from that city.
const Customer& customerIn(const Plan& plan, int city, Chance& chance) {
    std::vector<std::size_t> there;
    for (std::size_t i = 0; i < plan.customers.size(); ++i)
        if (plan.customers[i].city == city) there.push_back(i);
    if (there.empty() || chance.percent(20))
        return plan.customers[std::size_t(chance.below(std::int64_t(plan.customers.size())))];
    return plan.customers[there[std::size_t(chance.below(std::int64_t(there.size())))]];
}

// Distinct products for the lines of a sale or an order.
std::vector<const ProductCode*> someProducts(const Plan& plan, std::int64_t count, Chance& chance) {
    std::vector<const ProductCode*> out;
    // The target is capped at the number of products so the draws can end. A repeated draw is
    // discarded, so the result holds distinct products in draw order; with no products it comes
    // back empty.
    while (std::int64_t(out.size()) < std::min<std::int64_t>(count, std::int64_t(plan.products.size()))) {
        const ProductCode* p = &plan.products[std::size_t(chance.below(std::int64_t(plan.products.size())))];
        if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
    }
    return out;
}

} // namespace

void writeTrips(FleetWriter& w, const Plan& plan, Chance& chance, std::int64_t count) {
    Session& t = w.session();
    std::int64_t trip = 0, invoice = 0;
    for (const Occasion& o : occasions(plan, chance, count)) {
        const Vehicle& v = plan.vehicles[std::size_t(o.vehicle)];
        const auto [from, to] = route(v, chance);
        const int miles = roadMiles(cities()[std::size_t(from)], cities()[std::size_t(to)]);
        // The trip lasts one day plus one per full 500 miles, with a 30% chance of an extra day:
        // 1,100 miles gives 1 + 2 = 3 days, or 4.
        const int days = 1 + miles / 500 + (chance.percent(30) ? 1 : 0);
        // A trip still under way ends at plan.today; each expense date is drawn between o.day and
        // this end.
        const std::int32_t end = std::min<std::int32_t>(plan.today, o.day + days - 1);
        // References run V000001, V000002… in the order trips are written, counted only within
        // this call.
        const std::string reference = numbered("V", ++trip, 6);

        Decimal subExpenses, taxExpenses, totalExpenses;
        for (const ExpenseCategory* c : expensesOf(v, days, miles, chance)) {
            // The same GAS record is reused line after line, so clearing keeps a field from
            // carrying over, such as FACTURA from a taxed line to an untaxed one.
            t.GAS.clear();
            put(t.GAS.REFERENCIA, reference);
            put(t.GAS.FECHA, chance.between(o.day, end));
            put(t.GAS.CONCEPTO, c->code);
            // Only a taxed category gets an invoice number: a letter A–F and six digits.
            if (c->percentTax)
                put(t.GAS.FACTURA, std::string(1, char('A' + chance.below(6))) + digits(chance, 6));
            put(t.GAS.PROVEEDOR, creditorFor(plan, *c, chance));
            put(t.GAS.PORCENTAJEIVA, Decimal(c->percentTax));
            put(t.GAS.SUBTOTAL, amountOf(*c, v, days, miles, chance));
            // Tax and the sums below are computed from the values read back from the fields, so
            // they match exactly what was stored.
            put(t.GAS.IVA, taxOn(t.GAS.SUBTOTAL.decimal(), t.GAS.PORCENTAJEIVA.decimal()));
            const Decimal total = t.GAS.SUBTOTAL.decimal() + t.GAS.IVA.decimal();
            put(t.GAS.TOTAL, total.toShortString()); // the total is kept as its plain text
            w.add(t.GAS);
            // These sums become the VIA record's expense totals, so those totals equal the sum of
            // the trip's lines.
            subExpenses += t.GAS.SUBTOTAL.decimal();
            taxExpenses += t.GAS.IVA.decimal();
            totalExpenses += total;
        }

        Decimal subSales, taxSales, totalSales;
        // Three trips in four carry a sale, billed once to one customer; the rest write the sales
        // totals untouched since their declaration.
        if (chance.percent(75)) {
            const Customer& customer = customerIn(plan, to, chance);
            // Bill numbers advance only on trips that sell, so F-000001, F-000002… have no gaps.
            const std::string bill = numbered("F-", ++invoice, 6);
            // One to four distinct products, each with a quantity in the product's range and the
            // price from the customer's price list.
            for (const ProductCode* p : someProducts(plan, chance.between(1, 4), chance)) {
                t.ENT.clear();
                put(t.ENT.REFERENCIA, reference);
                put(t.ENT.PRODUCTO, p->code);
                put(t.ENT.CANTIDAD,
                    Decimal(chance.between(p->product->lowQuantity, p->product->highQuantity)));
                put(t.ENT.UM, p->product->sellUnit);
                put(t.ENT.PRECIOUNITARIO, priceOf(*p->product, customer.priceList));
                put(t.ENT.PORCENTAJEIVA, Decimal(p->product->percentTax));
                put(t.ENT.SUBTOTAL, t.ENT.CANTIDAD.decimal() * t.ENT.PRECIOUNITARIO.decimal());
                put(t.ENT.IVA, taxOn(t.ENT.SUBTOTAL.decimal(), t.ENT.PORCENTAJEIVA.decimal()));
                put(t.ENT.TOTAL, t.ENT.SUBTOTAL.decimal() + t.ENT.IVA.decimal());
                put(t.ENT.FACTURA, bill);
                put(t.ENT.CLIENTE, customer.code);
                w.add(t.ENT);
                subSales += t.ENT.SUBTOTAL.decimal();
                taxSales += t.ENT.IVA.decimal();
                totalSales += t.ENT.TOTAL.decimal();
            }
        }

        // VIA is written after its lines so its totals are complete; REFERENCIA ties it to them.
        t.VIA.clear();
        put(t.VIA.REFERENCIA, reference);
        put(t.VIA.INICIO, o.day);
        put(t.VIA.FIN, end);
        put(t.VIA.ORIGEN, cities()[std::size_t(from)].name);
        put(t.VIA.DESTRINO, cities()[std::size_t(to)].name);
        put(t.VIA.UNIDAD, v.code);
        put(t.VIA.CHOFER, plan.driverOf(v, chance));
        put(t.VIA.KILOMETROS, miles);
        put(t.VIA.SUBGASTOS, subExpenses);
        put(t.VIA.IVAGASTOS, taxExpenses);
        put(t.VIA.TOTALGASTOS, totalExpenses);
        put(t.VIA.SUBENTREGAS, subSales);
        put(t.VIA.IVAENTREGAS, taxSales);
        put(t.VIA.TOTALENTREGAS, totalSales);
        w.add(t.VIA);
    }
}

void writeOrders(FleetWriter& w, const Plan& plan, Chance& chance, std::int64_t count) {
    Session& t = w.session();
    // Order invoices start at 10001 and advance only for supplied orders.
    std::int64_t invoice = 10000;
    for (const Occasion& o : occasions(plan, chance, count)) {
        const Vehicle& v = plan.vehicles[std::size_t(o.vehicle)];
        const Customer& customer =
            plan.customers[std::size_t(chance.below(std::int64_t(plan.customers.size())))];
        const City& city = cities()[std::size_t(customer.city)];
        // Orders dated more than three days before plan.today are supplied 96% of the time, newer
        // ones 30%. An unsupplied order gets no FACTURA and ENTREGADO 0.
        const bool supplied = plan.today - o.day > 3 ? chance.percent(96) : chance.percent(30);
        t.PED.clear();
        put(t.PED.FECHA, o.day);
        put(t.PED.HORA, timeOfDay(int(chance.between(7, 18)), int(chance.below(60))));
        put(t.PED.UNIDAD, v.code);
        put(t.PED.CHOFER, plan.driverOf(v, chance));
        put(t.PED.CLIENTE, customer.code);
        if (supplied) put(t.PED.FACTURA, ++invoice);
        put(t.PED.DOMICILIO_1, customer.street);
        put(t.PED.DOMICILIO_2, std::string(city.name) + ", " + city.state + " C.P. " + customer.postalCode);
        put(t.PED.ELABORO, chance.pick(officeStaff()));
        put(t.PED.ENTREGADO, supplied ? 1 : 0);
        if (chance.percent(35))
            put(t.PED.OBSERVACIONES, sentences(chance, orderRemarks(), std::size_t(chance.between(30, 120))));
        w.add(t.PED);
        // The folio is read only after w.add, which fills an auto-numbered key before inserting;
        // the DAT lines carry it to point at their order.
        const std::int64_t folio = t.PED.FOLIO.toInt();
        for (const ProductCode* p : someProducts(plan, chance.between(1, 5), chance)) {
            t.DAT.clear();
            put(t.DAT.FOLIO, folio);
            put(t.DAT.PRODUCTO, p->code);
            put(t.DAT.CANTIDAD, Decimal(chance.between(p->product->lowQuantity, p->product->highQuantity)));
            w.add(t.DAT);
        }
    }
}

} // namespace karvento::fleet
