/*
 * Maps the procedure names used by the frame's commands to callables. startProcedure runs one on a
 * new logical thread with default arguments. callProcedure runs one at once on the caller's thread
 * with the arguments given. isBuilt lets the frame disable any entry whose procedure is missing
 * from the table, or whose report numberedReport does not accept. The table is built on first use
 * and is shared by all three.
 */
#include "app/procedures.h"

#include "app/main_menu.h"
#include "app/manual.h"
#include "catalogues/car_dealers.h"
#include "catalogues/car_makers.h"
#include "catalogues/departments.h"
#include "catalogues/drivers.h"
#include "catalogues/fuel_types.h"
#include "catalogues/gas_stations.h"
#include "catalogues/insurance_policies.h"
#include "catalogues/insurers.h"
#include "catalogues/vehicles.h"
#include "catalogues/workshops.h"
#include "graphs/accident_filter.h"
#include "graphs/range_charts.h"
#include "graphs/year_charts.h"
#include "incidents/accident_types.h"
#include "incidents/accidents.h"
#include "incidents/ticket_reasons.h"
#include "incidents/tickets.h"
#include "incidents/vehicle_log.h"
#include "maintenance/fuel_loads.h"
#include "maintenance/part_categories.h"
#include "maintenance/parts.h"
#include "maintenance/repairs.h"
#include "maintenance/services.h"
#include "queries/menu_excel.h"
#include "queries/repair_queries.h"
#include "queries/trip_queries.h"
#include "reports/catalogue_listings.h"
#include "reports/filtro_fecha_unidad.h"
#include "reports/filtro_fechas.h"
#include "reports/report_numbers.h"
#include "reports/servicios_pendientes.h"
#include "reports/ticket_reports.h"
#include "runtime/logical_thread.h"
#include "trips/orders.h"
#include "trips/trips.h"

namespace karvento {

namespace {

// A procedure that takes no arguments.
Procedure plain(void (*procedure)()) {
    // Wraps a function that takes no arguments and copies its pointer, so it ignores whatever
    // report or caption arrives.
    return [procedure](const ProcedureArguments&) { procedure(); };
}

} // namespace

std::map<QString, Procedure>& procedureTable() {
    // Keys must match the procedure names in the frame's command list exactly. A name missing here
    // leaves its entry disabled, and startProcedure answers 0 for it. The table is handed out as a
    // non-const reference, so callers may change it.
    static std::map<QString, Procedure> table{
        {QStringLiteral("Manual"), plain(Manual)},
        // A filter's item stays inert until the report it runs is built.
        {QStringLiteral("FiltroFechas"),
         [](const ProcedureArguments& a) {
             // The check repeats here so that a direct call with a report number that is not built
             // does nothing. Example: report 9 runs only if numberedReport(Dates, 9) holds.
             if (reports::numberedReport(reports::ReportFilter::Dates, a.report))
                 reports::FiltroFechas(a.report);
         }},
        {QStringLiteral("FiltroFechaUnidad"),
         [](const ProcedureArguments& a) {
             if (reports::numberedReport(reports::ReportFilter::DatesAndCodes, a.report))
                 reports::FiltroFechaUnidad(a.report, a.caption);
         }},
        {QStringLiteral("FiltroServiciosPendientes"), plain(reports::FiltroServiciosPendientes)},
        {QStringLiteral("ReporteTalleres"), plain(reports::ReporteTalleres)},
        {QStringLiteral("ReporteDeUnidades"), plain(reports::ReporteDeUnidades)},
        {QStringLiteral("ReporteInfraccionesPendientes"), plain(reports::ReporteInfraccionesPendientes)},
        {QStringLiteral("BrowseUnidades"), plain(BrowseUnidades)},
        {QStringLiteral("BrowseAseguradoras"), plain(BrowseAseguradoras)},
        {QStringLiteral("BrowseChoferes"), plain(BrowseChoferes)},
        {QStringLiteral("BrowseDeptos"), plain(BrowseDeptos)},
        {QStringLiteral("AgenciasAutom"), plain(AgenciasAutom)},
        {QStringLiteral("BrowseEstaciones"), plain(BrowseEstaciones)},
        {QStringLiteral("BrowseFabricantes"), plain(BrowseFabricantes)},
        {QStringLiteral("BrowseGasolina"), plain(BrowseGasolina)},
        {QStringLiteral("BrowseTalleres"), plain(BrowseTalleres)},
        {QStringLiteral("Polizas"), plain(Polizas)},
        {QStringLiteral("ReporteAseguradoras"), plain(reports::ReporteAseguradoras)},
        {QStringLiteral("ReporteChoferes"), plain(reports::ReporteChoferes)},
        {QStringLiteral("ReporteEstaciones"), plain(reports::ReporteEstaciones)},
        {QStringLiteral("MenuExcel"), plain(queries::MenuExcel)},
        {QStringLiteral("ConsultaReparacionesFecha"), plain(queries::ConsultaReparacionesFecha)},
        {QStringLiteral("ConsultaReparacionesTalleres"), plain(queries::ConsultaReparacionesTalleres)},
        {QStringLiteral("ConsultaReparaciones"), plain(queries::ConsultaReparaciones)},
        {QStringLiteral("ConsultaViajesUnidad"), plain(queries::ConsultaViajesUnidad)},
        {QStringLiteral("ConsultaViajesChofer"), plain(queries::ConsultaViajesChofer)},
        {QStringLiteral("ConsultaViajesDestino"), plain(queries::ConsultaViajesDestino)},
        {QStringLiteral("ConsultaViajesOrigen"), plain(queries::ConsultaViajesOrigen)},
        {QStringLiteral("BrowseCargasGasolina"), plain(BrowseCargasGasolina)},
        {QStringLiteral("GraficosRendimiento"), plain(graphs::GraficosRendimiento)},
        {QStringLiteral("GraficoReparacionesGral"), plain(graphs::GraficoReparacionesGral)},
        {QStringLiteral("GraficoReparacionesUnidad"), plain(graphs::GraficoReparacionesUnidad)},
        {QStringLiteral("GraficosReparacionTaller"), plain(graphs::GraficosReparacionTaller)},
        {QStringLiteral("GraficoConsumoGralCombus"), plain(graphs::GraficoConsumoGralCombus)},
        {QStringLiteral("GraficosCargasUnidad"), plain(graphs::GraficosCargasUnidad)},
        {QStringLiteral("GraficosCargasEstacion"), plain(graphs::GraficosCargasEstacion)},
        {QStringLiteral("GraficoInfraccionesAnual"), plain(graphs::GraficoInfraccionesAnual)},
        {QStringLiteral("GraficoInfraccionesUnidad"), plain(graphs::GraficoInfraccionesUnidad)},
        {QStringLiteral("GraficoInfraccionesChofer"), plain(graphs::GraficoInfraccionesChofer)},
        {QStringLiteral("GraficoSiniestrosAnual"), plain(graphs::GraficoSiniestrosAnual)},
        {QStringLiteral("FiltroGraficoUnidades"), plain(graphs::FiltroGraficoUnidades)},
        {QStringLiteral("Pedidos"), plain(Pedidos)},
        {QStringLiteral("BrowseReparaciones"), plain(BrowseReparaciones)},
        {QStringLiteral("Refacciones"), plain(Refacciones)},
        {QStringLiteral("ElijaCategoria"), plain(ElijaCategoria)},
        {QStringLiteral("BrowseInfracciones"), plain(BrowseInfracciones)},
        {QStringLiteral("BrowseMotivosInf"), plain(BrowseMotivosInf)},
        {QStringLiteral("BrowseBitacora"), plain(BrowseBitacora)},
        {QStringLiteral("Servicios"), plain(Servicios)},
        {QStringLiteral("Pendientes"), plain(Pendientes)},
        {QStringLiteral("BrowseSiniestros"), plain(BrowseSiniestros)},
        {QStringLiteral("BrowseTiposSin"), plain(BrowseTiposSin)},
        {QStringLiteral("Viajes"), plain(Viajes)},
    };
    return table;
}

// The procedure is copied into the thread's lambda, so the thread keeps its own callable even if
// the table changes afterwards. For a known name the result is whatever Scheduler::start answers.
int startProcedure(const QString& name, std::size_t stackBytes) {
    const auto found = procedureTable().find(name);
    if (found == procedureTable().end()) return 0;
    // The empty braces give the procedure default ProcedureArguments, so a procedure started this
    // way never receives a report number or caption.
    return Scheduler::instance().start([procedure = found->second] { procedure({}); }, stackBytes);
}

// known is computed for every kind, but only the procedure and filter kinds use it. PrinterSetup,
// Exit and None fall to the default and count as built. Example: a DateFilter for report 5 needs
// FiltroFechas in the table and numberedReport(Dates, 5).
bool isBuilt(const FrameAction& action) {
    const bool known = procedureTable().count(action.procedure) > 0;
    switch (action.kind) {
    case FrameAction::StartProcedure:
        return known;
    case FrameAction::DateFilter:
        return known && reports::numberedReport(reports::ReportFilter::Dates, action.report);
    case FrameAction::DateAndCodeFilter:
        return known && reports::numberedReport(reports::ReportFilter::DatesAndCodes, action.report);
    default:
        return true;
    }
}

// Runs synchronously and answers false only for an unknown name. Once the procedure is found the
// answer is true, whatever the procedure then did. The frame ignores this result.
bool callProcedure(const QString& name, const ProcedureArguments& arguments) {
    const auto found = procedureTable().find(name);
    if (found == procedureTable().end()) return false;
    const Procedure procedure = found->second; // the table may change while it runs
    procedure(arguments);
    return true;
}

} // namespace karvento
