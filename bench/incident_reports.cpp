// The ticket and accident reports by vehicle over the benchmark fleet's 10,000 tickets and 5,000
// accidents, run as the user runs them: the procedure on a logical thread of its own with its progress
// window live on its timer, then Save As PDF from the preview and Exit. Each run is timed from the start to
// the preview closed, the PDF written, beside one SQLite statement reading the same rows in the same order
// joined to the records they name, in the same iterations, with their ratio.
#include "big_fleet.h"
#include "reports/accident_reports.h"
#include "reports/ticket_reports.h"
#include "runtime/date.h"
#include "user_reports.h"

#include <benchmark/benchmark.h>

using namespace karvento;
using karvento::bench::BareJoin;
using karvento::bench::BareJoinedRead;
using karvento::bench::column;

namespace {

// The benchmark fleet's vehicles, drivers, insurers, tickets and accidents; the tables these reports do
// not read stay small.
const std::string& incidentFleet() {
    static const std::string dir = [] {
        FleetOptions o = benchmarkFleet("");
        for (auto* count : {&o.fuelLoads, &o.repairs, &o.trips, &o.orders, &o.logEntries})
            *count = 1;
        return bench::generatedFleet("incidents", o);
    }();
    return dir;
}

void ReportToPdf(benchmark::State& state, void (*procedure)(), const char* table, const std::string& order,
                 const std::vector<BareJoin>& joins) {
    bench::setUpReportsOver(incidentFleet(), lastDay);
    bench::reportToPdfBesideItsRead(state, procedure, BareJoinedRead(incidentFleet(), table, order, joins));
}

void TicketsByVehicleToPdf(benchmark::State& state) {
    const std::string vehicle = "p." + column("INFRACCI", "INF:UNIDAD");
    ReportToPdf(state, reports::ReporteInfraccionesUnidad, "INFRACCI",
                "WHERE " + vehicle + " <> '' ORDER BY " + vehicle + ", p." + column("INFRACCI", "INF:FECHA") +
                    ", p.rowid",
                {{"INF:CHOFER", "CHOFERES", "CHO:CLAVE"}, {"INF:UNIDAD", "UNIDADES", "UNI:CLAVE"}});
}
BENCHMARK(TicketsByVehicleToPdf)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

void AccidentsByVehicleToPdf(benchmark::State& state) {
    ReportToPdf(state, reports::ReporteSiniestrosUnidad, "SINIESTR",
                "ORDER BY p." + column("SINIESTR", "SIN:UNIDAD") + ", p.rowid",
                {{"SIN:ASEGURADORA", "ASEGURADORAS", "ASE:CLAVE"},
                 {"SIN:CHOFER", "CHOFERES", "CHO:CLAVE"},
                 {"SIN:UNIDAD", "UNIDADES", "UNI:CLAVE"}});
}
BENCHMARK(AccidentsByVehicleToPdf)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

} // namespace
