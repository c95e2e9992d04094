// Reports > Fuel fill > By vehicle over 200,000 fuel loads (200 vehicles over ten years), every date and
// every vehicle, run as the user runs it: the report's own thread with its progress window on its timer,
// then Save As PDF from the preview. Timed from the start to the preview closed, the PDF written, beside
// one SQLite statement reading the same loads in vehicle order joined to their vehicles, stations and fuel
// types, in the same iterations, with their ratio.
#include "application.h"
#include "bare_read.h"
#include "big_fleet.h"
#include "common/thread_sessions.h"
#include "fleet/fleet_fixture.h"
#include "platform/fiber_dispatch.h"
#include "platform/ini_file.h"
#include "platform/program_globals.h"
#include "reports/fuel_reports.h"
#include "runtime/date.h"
#include "side_by_side.h"
#include "user_reports.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace karvento;

namespace {

void FuelLoadsByVehicleToPdf(benchmark::State& state) {
    bench::ensureApplication();
    const std::string& dir = bench::fleetOf200kLoads();
    static QTemporaryDir ini;
    installFiberDispatch();
    installThreadSessions(dir);
    INIMgr().init(ini.filePath(QStringLiteral("Tolmarine.INI")));
    GLO.EMPRESA = "Transportes del Norte";
    GLO.FECHA1 = firstDay;
    GLO.FECHA2 = dayNumber(2100, 12, 31);
    GLO.CLAVE1 = "";
    GLO.CLAVE2 = "ZZZZZZZZZZ";

    const std::string vehicle = "p." + bench::column("CARGAS", "CAR:UNIDAD");
    bench::BareJoinedRead bare(dir, "CARGAS", "WHERE " + vehicle + " <> '' ORDER BY " + vehicle + ", p.rowid",
                               {{"CAR:UNIDAD", "UNIDADES", "UNI:CLAVE"},
                                {"CAR:ESTACION", "ESTACIONES", "EST:CLAVE"},
                                {"CAR:TIPOGASOLINA", "TIPGAS", "TIP:DESCRIPCION"}});
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("fuel.pdf"));
    int pages = 0;
    long long rows = 0;
    double pdfSeconds = 0;
    bench::sideBySide(state, "report",
                      {[&] { pages = bench::runToPdf(reports::ReporteCargasUnidad, pdf, pdfSeconds); }},
                      {[&] { rows = bench::readRows(*bare.read); }});
    state.counters["records"] = double(rows);
    state.counters["pages"] = pages;
    state.counters["pdf_ms"] = pdfSeconds / double(state.iterations()) * 1000.0;
    state.counters["pdf_pages_per_s"] = pdfSeconds > 0 ? pages * double(state.iterations()) / pdfSeconds : 0;
    if (pages == 0) state.SkipWithError("no preview came, nothing was saved");
}
BENCHMARK(FuelLoadsByVehicleToPdf)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

} // namespace
