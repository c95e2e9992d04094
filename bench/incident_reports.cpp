// The ticket and accident reports by vehicle over the benchmark fleet's 10,000 tickets and 5,000
// accidents, run as the user runs them: the procedure on a logical thread of its own with its progress
// window live on its timer, then Save As PDF from the preview and Exit. Each run is timed from the start to
// the preview closed, the PDF written, beside one SQLite statement reading the same rows in the same order
// joined to the records they name, in the same iterations, with their ratio.
#include "application.h"
#include "bare_read.h"
#include "big_fleet.h"
#include "common/thread_sessions.h"
#include "platform/fiber_dispatch.h"
#include "platform/ini_file.h"
#include "platform/program_globals.h"
#include "reports/accident_reports.h"
#include "reports/ticket_reports.h"
#include "runtime/date.h"
#include "side_by_side.h"
#include "user_reports.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace karvento;
using karvento::bench::BareJoin;
using karvento::bench::BareJoinedRead;
using karvento::bench::column;
using karvento::bench::ensureApplication;
using karvento::bench::runToPdf;
using karvento::bench::sideBySide;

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

void setUpProgram() {
    ensureApplication();
    static QTemporaryDir ini;
    installFiberDispatch();
    installThreadSessions(incidentFleet());
    INIMgr().init(ini.filePath(QStringLiteral("Tolmarine.INI")));
    GLO.EMPRESA = "Transportes del Norte";
    GLO.FECHA1 = firstDay;
    GLO.FECHA2 = lastDay;
    GLO.CLAVE1 = "";
    GLO.CLAVE2 = "ZZZZZZZZZZ";
}

void ReportToPdf(benchmark::State& state, void (*procedure)(), const char* table, const std::string& order,
                 const std::vector<BareJoin>& joins) {
    setUpProgram();
    BareJoinedRead bare(incidentFleet(), table, order, joins);
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("report.pdf"));
    int pages = 0;
    long long rows = 0;
    double pdfSeconds = 0;
    sideBySide(state, "report", {[&] { pages = runToPdf(procedure, pdf, pdfSeconds); }},
               {[&] { rows = bench::readRows(*bare.read); }});
    state.counters["records"] = double(rows);
    state.counters["pages"] = pages;
    state.counters["pdf_ms"] = pdfSeconds / double(state.iterations()) * 1000.0;
    state.counters["pdf_pages_per_s"] = pdfSeconds > 0 ? pages * double(state.iterations()) / pdfSeconds : 0;
    if (pages == 0) state.SkipWithError("no preview came, nothing was saved");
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
