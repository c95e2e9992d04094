// Reports > Fuel fill > By vehicle over 200,000 fuel loads (200 vehicles over ten years), every date and
// every vehicle, run as the user runs it: the report's own thread with its progress window on its timer,
// then Save As PDF from the preview. Timed from the start to the preview closed, the PDF written, beside
// one SQLite statement reading the same loads in vehicle order joined to their vehicles, stations and fuel
// types, in the same iterations, with their ratio.
#include "big_fleet.h"
#include "reports/fuel_reports.h"
#include "runtime/date.h"
#include "user_reports.h"

#include <benchmark/benchmark.h>

using namespace karvento;

namespace {

void FuelLoadsByVehicleToPdf(benchmark::State& state) {
    bench::ensureApplication();
    const std::string& dir = bench::fleetOf200kLoads();
    bench::setUpReportsOver(dir, dayNumber(2100, 12, 31));
    const std::string vehicle = "p." + bench::column("CARGAS", "CAR:UNIDAD");
    const bench::BareJoinedRead bare(dir, "CARGAS",
                                     "WHERE " + vehicle + " <> '' ORDER BY " + vehicle + ", p.rowid",
                                     {{"CAR:UNIDAD", "UNIDADES", "UNI:CLAVE"},
                                      {"CAR:ESTACION", "ESTACIONES", "EST:CLAVE"},
                                      {"CAR:TIPOGASOLINA", "TIPGAS", "TIP:DESCRIPCION"}});
    bench::reportToPdfBesideItsRead(state, reports::ReporteCargasUnidad, bare);
}
BENCHMARK(FuelLoadsByVehicleToPdf)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

} // namespace
