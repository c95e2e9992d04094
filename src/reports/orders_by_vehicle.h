#pragma once

#include "reports/engine/report_declaration.h"

namespace karvento::reports {

// The customers' orders of the date range whose vehicle lies in the code range, one group per vehicle
// headed by its description and model year; each order with its number, date, time, customer, driver and
// whether it was supplied. No totals.
void ReportePedidosUnidad();

ReportDeclaration ReportePedidosUnidadDeclaration();

} // namespace karvento::reports
