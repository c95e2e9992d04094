// The query windows over 200,000 trips and 200,000 repairs of 100 vehicles over ten years, driven as a
// user drives them, each step beside the bare SQLite reads of the same rows in the same iteration, with
// their ratio: Down to the next vehicle in "Travels by vehicle" (its page of trips and the totals of its
// 2,000 or so trips), opening "Repairs by date" on a ten-year range (its first page with the parts of the
// first repair), and choosing a city that ten trips went to in "Travels by destinations".
#include "application.h"
#include "bare_table.h"
#include "big_fleet.h"
#include "common/browse_box.h"
#include "common/thread_sessions.h"
#include "dictionary/session.h"
#include "platform/fiber_dispatch.h"
#include "platform/program_globals.h"
#include "queries/repair_queries.h"
#include "queries/trip_queries.h"
#include "runtime/date.h"
#include "runtime/logical_thread.h"
#include "side_by_side.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <cstdlib>

using namespace karvento;
using karvento::bench::BareTable;
using karvento::bench::ensureApplication;
using karvento::bench::pump;
using karvento::bench::readRows;
using karvento::bench::sideBySide;
using karvento::bench::textsOf;

namespace {

// These names are inserted as cities in queryFleet, each with ten trips.
// QueryTripsToACityOfTenTrips alternates between them by turn % 2, so consecutive choices always
// name a different city.
const char* const RareCities[] = {"Ciudad Rara", "Villa Rara"};

// 100 vehicles over ten years with 200,000 trips and 200,000 repairs: some 2,000 of each a vehicle. Two
// cities that ten trips each went to, their trip numbers last in the trips' order.
const std::string& queryFleet() {
    // A function-local static is initialised once per process. The fleet is generated and the two
    // cities with their twenty trips appended only on the first call, and every later call returns
    // the same folder.
    static const std::string dir = [] {
        FleetOptions o;
        o.vehicles = 100;
        o.years = 10;
        o.fuelLoadsPerVehicleYear = 1;
        o.trips = 200'000;
        o.repairs = 200'000;
        const std::string d = bench::generatedFleet("queries", o);
        Session t(d);
        t.Access.VIAJES.Open();
        t.Access.CIUDADES.Open();
        // n runs across both cities, so the references are Z100 to Z119, one per trip, with no
        // repeat between the cities.
        int n = 0;
        for (const char* city : RareCities) {
            t.CIU.clear();
            t.CIU.NOMBRE = city;
            t.Access.CIUDADES.Insert();
            for (int i = 0; i < 10; ++i) {
                t.VIA.clear();
                t.VIA.REFERENCIA = "Z" + std::to_string(100 + n++);
                // Each city's ten trips start on consecutive days, 2020-01-01 through 2020-01-10.
                t.VIA.INICIO = std::int64_t{dayNumber(2020, 1, 1 + i)};
                t.VIA.ORIGEN = "Monterrey";
                t.VIA.DESTRINO = city;
                t.VIA.UNIDAD = "U001";
                t.Access.VIAJES.Insert();
            }
        }
        return d;
    }();
    return dir;
}

// A query window on a thread of its own, as the frame starts it.
struct Query {
    QWidget* window = nullptr;

    // The date range goes into GLO.FECHA1 and GLO.FECHA2. The benchmarks bind the same globals
    // into their bare statements, so the window and SQLite filter on one range. The defaults span
    // 2000-01-01 to 2099-12-31.
    explicit Query(std::int32_t from = dayNumber(2000, 1, 1), std::int32_t to = dayNumber(2099, 12, 31)) {
        ensureApplication();
        installFiberDispatch();
        installThreadSessions(queryFleet());
        GLO.FECHA1 = from;
        GLO.FECHA2 = to;
    }
    // The procedure starts on the scheduler and pump runs it until its window shows. If several
    // visible windows share the title, the last one listed wins. If none matches, window stays
    // null and callers skip.
    void open(void (*procedure)(), const QString& title) {
        Scheduler::instance().start(procedure);
        pump();
        window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == title) window = w;
    }
    // Precondition: window is non-null, since it is dereferenced. The first child of that object
    // name that is a BrowseBox is returned, and nullptr if there is none.
    BrowseBox* list(const char* name) const {
        for (QWidget* child : window->findChildren<QWidget*>(QString::fromUtf8(name)))
            if (auto* b = dynamic_cast<BrowseBox*>(child)) return b;
        return nullptr;
    }
    // The press goes straight to the list's table view. The pump afterwards handles what the key
    // sets off within the same step.
    void key(BrowseBox* list, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(list->table(), &press);
        pump();
    }
    // Keys typed into a list, as a user types them.
    void type(BrowseBox* list, const QString& text) {
        for (QChar c : text) {
            // The key code is the upper-case letter and the text is the character as typed, as Qt
            // reports a letter key: typing "u" sends key 'U' with text "u". The pump after each
            // key lets the list locate as it goes.
            QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(list->table(), &press);
            pump();
        }
    }
    // This clicks every button whose text is "&Close", the ampersand marking the shortcut letter.
    // It does nothing when no window was found.
    void close() {
        if (!window) return;
        for (auto* b : window->findChildren<QAbstractButton*>())
            if (b->text() == QStringLiteral("&Close")) b->click();
        pump();
        window = nullptr;
    }
};

void QueryTripsOfTheNextVehicle(benchmark::State& state) {
    Query query;
    query.open(queries::ConsultaViajesUnidad, QStringLiteral("Travels by vehicle"));
    // BRW1 is taken as the vehicle list and BRW5 as the trips list, and both must exist.
    BrowseBox* vehicles = query.window ? query.list("BRW1") : nullptr;
    BrowseBox* trips = query.window ? query.list("BRW5") : nullptr;
    if (!vehicles || !trips) {
        state.SkipWithError("the query did not open");
        return;
    }
    BareTable bare(queryFleet(), "VIAJES");
    // The vehicle whose trips come nearest 2,000, and the one before it, where the list starts.
    std::string before, next;
    {
        // This gives one row per vehicle code with its trip count, in code order.
        auto& counts = bare.connection.prepare("SELECT " + bare.column("VIA:UNIDAD") + ", COUNT(*) FROM \"" +
                                               bare.def->sqlTable + "\" GROUP BY 1 ORDER BY 1");
        std::string previous;
        std::int64_t best = -1;
        while (counts.step() == SQLITE_ROW) {
            const std::string code(counts.text(0));
            const std::int64_t distance = std::llabs(counts.integer(1) - 2000);
            // The first code is never chosen, because no vehicle comes before it to start on. With
            // counts U001 1990, U002 2003 and U003 1999, U002 gives distance 3 and U003 distance
            // 1, so before is U002 and next is U003. On a tie the strict < keeps the earlier pair.
            if (!previous.empty() && (best < 0 || distance < best)) {
                best = distance;
                before = previous;
                next = code;
            }
            previous = code;
        }
        counts.reset();
    }
    query.type(vehicles, QString::fromStdString(before));
    // The list must stand on the typed vehicle, compared without padding. Otherwise Down would not
    // land on next, and the two sides would read different vehicles.
    if (vehicles->cellText(vehicles->current(), 0).trimmed().toStdString() != before) {
        state.SkipWithError("the vehicle list did not locate the vehicle");
        return;
    }
    const std::string unit = bare.column("VIA:UNIDAD"), start = bare.column("VIA:INICIO");
    const std::string inRange = unit + " = ?1 AND " + start + " >= ?2 AND " + start + " <= ?3";
    // This is the bare page of next's trips in the date range, as many rows as the trips list
    // shows.
    auto& page = bare.prepare("WHERE " + inRange + " ORDER BY " + unit + ", rowid LIMIT " +
                              std::to_string(trips->visibleRows()));
    // The same filter as the page, summed over all of the vehicle's trips in range rather than one
    // page.
    auto& sums = bare.connection.prepare("SELECT SUM(" + bare.column("VIA:TOTALGASTOS") + "), SUM(" +
                                         bare.column("VIA:TOTALENTREGAS") + "), COUNT(*) FROM \"" +
                                         bare.def->sqlTable + "\" WHERE " + inRange);
    std::int64_t count = 0;
    // The program side presses Down onto next and then Up back to before. Every iteration
    // therefore repeats the same move from the same place. The bare side binds next and the
    // window's date globals into both statements.
    sideBySide(state, "query",
               {[&] { query.key(vehicles, Qt::Key_Down); }, [&] { query.key(vehicles, Qt::Key_Up); }}, {[&] {
                   for (storage::Statement* s : {&page, &sums}) {
                       s->bind(1, next);
                       s->bind(2, std::int64_t{GLO.FECHA1});
                       s->bind(3, std::int64_t{GLO.FECHA2});
                   }
                   readRows(page);
                   while (sums.step() == SQLITE_ROW) {
                       benchmark::DoNotOptimize(sums.integer(0) + sums.integer(1));
                       count = sums.integer(2);
                   }
                   // SQLite rejects new binds on a statement that has been stepped but not reset.
                   // Resetting here lets the next iteration rebind.
                   sums.reset();
               }});
    state.counters["a_trips"] = static_cast<double>(count);
    if (trips->rowCount() == 0) state.SkipWithError("the vehicle showed no trips");
    query.close();
}
// UseManualTime takes the times sideBySide records instead of the loop's wall clock. The iteration
// count is fixed.
BENCHMARK(QueryTripsOfTheNextVehicle)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(100);

void QueryRepairsByDateOpened(benchmark::State& state) {
    Query query(dayNumber(2000, 1, 1), dayNumber(2099, 12, 31));
    const QString title = QStringLiteral("Repairs by date");
    BareTable repairs(queryFleet(), "REPARACIONES"), workshops(queryFleet(), "TALLERES"),
        vehicles(queryFleet(), "UNIDADES"), lines(queryFleet(), "PIEZAS"), parts(queryFleet(), "REFACCIONES");
    // The pages as the window shows them: as many rows as its lists show.
    query.open(queries::ConsultaReparacionesFecha, title);
    BrowseBox* shownRepairs = query.window ? query.list("BRW1") : nullptr;
    BrowseBox* shownParts = query.window ? query.list("BRW8") : nullptr;
    if (!shownRepairs || !shownParts) {
        state.SkipWithError("the query did not open");
        return;
    }
    // The row counts come from one opening of the window. It is then closed, so each timed
    // iteration opens it anew.
    const std::string repairRows = std::to_string(shownRepairs->visibleRows());
    const std::string partRows = std::to_string(shownParts->visibleRows());
    query.close();
    const std::string date = repairs.column("REP:FECHA");
    auto& page = repairs.prepare("WHERE " + date + " >= ?1 AND " + date + " <= ?2 ORDER BY " + date +
                                 ", rowid LIMIT " + repairRows);
    auto& workshop = workshops.prepare("WHERE " + workshops.column("TAL:CLAVE") + " = ? LIMIT 1");
    auto& vehicle = vehicles.prepare("WHERE " + vehicles.column("UNI:CLAVE") + " = ? LIMIT 1");
    const std::string folio = lines.column("PIE:FOLIO");
    // Folio 0 is excluded, so only part lines tied to a real repair match.
    auto& linesOf = lines.prepare("WHERE " + folio + " <> 0 AND " + folio + " = ? ORDER BY " + folio +
                                  ", rowid LIMIT " + partRows);
    auto& part = parts.prepare("WHERE " + parts.column("REF:CLAVE") + " = ? LIMIT 1");
    // These are column positions in the bare statements' results, used to pull the codes for the
    // lookups below.
    const int folioColumn = repairs.index("REP:FOLIO"), workshopColumn = repairs.index("REP:TALLER"),
              vehicleColumn = repairs.index("REP:UNIDAD"), partColumn = lines.index("PIE:PIEZA");
    int shown = 0;
    // The bare side reads the page of repairs, then one workshop and one vehicle lookup for each
    // repair. It then reads the first repair's part lines and looks up each part. The last lambda
    // counts the window's rows and closes it, so the next open starts with no window.
    sideBySide(state, "query", {[&] { query.open(queries::ConsultaReparacionesFecha, title); }}, {[&] {
                   page.bind(1, std::int64_t{GLO.FECHA1});
                   page.bind(2, std::int64_t{GLO.FECHA2});
                   std::vector<std::string> folios, workshopCodes, vehicleCodes;
                   readRows(page, [&] {
                       folios.emplace_back(page.text(folioColumn));
                       workshopCodes.emplace_back(page.text(workshopColumn));
                       vehicleCodes.emplace_back(page.text(vehicleColumn));
                   });
                   for (std::size_t i = 0; i < folios.size(); ++i) {
                       workshop.bind(1, workshopCodes[i]);
                       readRows(workshop);
                       vehicle.bind(1, vehicleCodes[i]);
                       readRows(vehicle);
                   }
                   // An empty page has no first repair, so there are no parts to read.
                   if (folios.empty()) return;
                   // The first repair's folio is read as text and bound as a 64-bit integer.
                   linesOf.bind(1, std::int64_t{std::stoll(folios[0])});
                   for (const std::string& code : textsOf(linesOf, partColumn)) {
                       part.bind(1, code);
                       readRows(part);
                   }
               }},
               [&] {
                   BrowseBox* list = query.window ? query.list("BRW1") : nullptr;
                   shown = list ? list->rowCount() : 0;
                   query.close();
               });
    state.counters["a_rows"] = shown;
    if (shown == 0) state.SkipWithError("the query showed no repairs");
}
BENCHMARK(QueryRepairsByDateOpened)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(50);

void QueryTripsToACityOfTenTrips(benchmark::State& state) {
    Query query;
    query.open(queries::ConsultaViajesDestino, QStringLiteral("Travels by destinations"));
    // The destination combo is found by the object name LOC:DESTINO.
    auto* combo = query.window ? query.window->findChild<QComboBox*>(QStringLiteral("LOC:DESTINO")) : nullptr;
    BrowseBox* trips = query.window ? query.list("BRW1") : nullptr;
    if (!combo || !trips) {
        state.SkipWithError("the query did not open");
        return;
    }
    auto choose = [&](const char* city) {
        const int row = combo->findText(QString::fromUtf8(city));
        combo->setCurrentIndex(row);
        // setCurrentIndex does not emit activated, which Qt sends only for user choices. Emitting
        // it makes the window react as if a user had picked the city.
        emit combo->activated(row);
        pump();
    };
    BareTable bare(queryFleet(), "VIAJES"), drivers(queryFleet(), "CHOFERES"),
        vehicles(queryFleet(), "UNIDADES");
    const std::string to = bare.column("VIA:DESTRINO");
    // Blank references and blank destinations are excluded. The page is ordered by reference and
    // holds as many rows as the list shows.
    auto& page = bare.prepare("WHERE " + bare.column("VIA:REFERENCIA") + " <> '' AND " + to + " <> '' AND " +
                              to + " = ? ORDER BY " + bare.column("VIA:REFERENCIA") + " LIMIT " +
                              std::to_string(trips->visibleRows()));
    auto& driver = drivers.prepare("WHERE " + drivers.column("CHO:CLAVE") + " = ? LIMIT 1");
    auto& vehicle = vehicles.prepare("WHERE " + vehicles.column("UNI:CLAVE") + " = ? LIMIT 1");
    const int driverColumn = bare.index("VIA:CHOFER"), vehicleColumn = bare.index("VIA:UNIDAD");
    int turn = 0, shown = 0;
    // The program side chooses the city at turn % 2 and then advances turn. The bare side reads
    // that city's page of trips, with one driver and one vehicle lookup per trip.
    sideBySide(state, "query", {[&] { choose(RareCities[turn % 2]); }, [&] { ++turn; }}, {[&] {
                   page.bind(1, std::string(RareCities[turn % 2]));
                   std::vector<std::pair<std::string, std::string>> codes;
                   readRows(page,
                            [&] { codes.emplace_back(page.text(driverColumn), page.text(vehicleColumn)); });
                   for (const auto& [d, v] : codes) {
                       driver.bind(1, d);
                       readRows(driver);
                       vehicle.bind(1, v);
                       readRows(vehicle);
                   }
               }},
               [&] { shown = trips->rowCount(); });
    state.counters["a_rows"] = shown;
    // Each city has exactly ten trips, so any other count means the list did not load the chosen
    // city.
    if (shown != 10) state.SkipWithError("the city did not show its ten trips");
    query.close();
}
BENCHMARK(QueryTripsToACityOfTenTrips)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);

} // namespace
