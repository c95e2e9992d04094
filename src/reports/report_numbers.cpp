/*
 * Keeps the one table that maps a filter window and a report number to the function that runs that
 * report, and looks up and runs its entries. The table is a function-local static, built on the
 * first call to reportNumbers and handed out by reference so callers can change it. numberedReport
 * answers null both for a missing key and for an entry holding an empty function.
 * runNumberedReport runs a copy of the entry, so the table can change while the report runs.
 */
#include "reports/report_numbers.h"

#include "reports/accident_reports.h"
#include "reports/fuel_reports.h"
#include "reports/log_reports.h"
#include "reports/order_reports.h"
#include "reports/orders_by_vehicle.h"
#include "reports/repair_reports.h"
#include "reports/ticket_reports.h"
#include "reports/trip_reports.h"

namespace karvento::reports {

// Keys are (filter, number) pairs, so the numbers of the two filters are separate: (Dates, 1) and
// (DatesAndCodes, 1) are different reports.
std::map<std::pair<ReportFilter, int>, NumberedReport>& reportNumbers() {
    // The reports of both filter windows are added here as they are built.
    static std::map<std::pair<ReportFilter, int>, NumberedReport> table{
        // Fuel loads, fuel performance, repairs and orders.
        {{ReportFilter::Dates, 1}, ReporteCargasFecha},
        {{ReportFilter::Dates, 5}, ReporteCargasFecha1},
        {{ReportFilter::Dates, 6}, ReportePedidosFecha},
        {{ReportFilter::DatesAndCodes, 9}, ReporteCargasEstacion},
        {{ReportFilter::DatesAndCodes, 10}, ReporteCargasUnidad},
        {{ReportFilter::DatesAndCodes, 11}, ReportePedidosChofer},
        {{ReportFilter::DatesAndCodes, 12}, ReportePedidosCliente},
        {{ReportFilter::DatesAndCodes, 13}, ReporteRendimientos},
        {{ReportFilter::DatesAndCodes, 14}, ReporteReparacionCat},
        {{ReportFilter::DatesAndCodes, 15}, ReporteReparacionTaller},
        {{ReportFilter::DatesAndCodes, 16}, ReporteReparacionUnidad},
        // Traffic tickets and accidents.
        {{ReportFilter::Dates, 2}, ReporteInfraccionesFecha},
        {{ReportFilter::Dates, 4}, ReporteSiniestrosFecha},
        {{ReportFilter::DatesAndCodes, 1}, ReporteInfraccionesUnidad},
        {{ReportFilter::DatesAndCodes, 3}, ReporteInfraccionesChofer},
        {{ReportFilter::DatesAndCodes, 6}, ReporteSiniestrosUnidad},
        {{ReportFilter::DatesAndCodes, 7}, ReporteSiniestrosChofer},
        {{ReportFilter::DatesAndCodes, 8}, ReporteSiniestrosAseguradora},
        // Vehicle log, trips and orders by vehicle.
        {{ReportFilter::Dates, 3}, ReporteBitacoraFecha},
        {{ReportFilter::Dates, 7}, ReporteViajesFecha},
        {{ReportFilter::Dates, 8}, ReporteViajesDestino},
        {{ReportFilter::Dates, 9}, ReporteViajesOrigen},
        {{ReportFilter::DatesAndCodes, 2}, ReportePedidosUnidad},
        {{ReportFilter::DatesAndCodes, 4}, ReporteBitacoraUnidad},
        {{ReportFilter::DatesAndCodes, 5}, ReporteBitacoraChofer},
        {{ReportFilter::DatesAndCodes, 17}, ReporteViajesUnidad},
        {{ReportFilter::DatesAndCodes, 18}, ReporteViajesChofer},
    };
    return table;
}

const NumberedReport* numberedReport(ReportFilter filter, int number) {
    const auto found = reportNumbers().find({filter, number});
    // found->second is false for an empty std::function, so an entry set to an empty function
    // counts as no report.
    return found != reportNumbers().end() && found->second ? &found->second : nullptr;
}

bool runNumberedReport(ReportFilter filter, int number) {
    const NumberedReport* report = numberedReport(filter, number);
    if (!report) return false;
    // Erasing or reassigning the entry during run() would destroy the stored function behind the
    // pointer; the local copy stays valid until the call returns.
    const NumberedReport run = *report; // the table may change while the report runs
    run();
    return true;
}

} // namespace karvento::reports
