#pragma once

#include "reports/engine/report_declaration.h"

namespace karvento::reports {

// The trips that start within the date range, each with its stored sales and expenses, and their totals:
// all of them in vehicle order; by vehicle and by driver within the code range, a group each with its
// subtotals; by destination and by origin, a group per city.
void ReporteViajesFecha();
void ReporteViajesUnidad();
void ReporteViajesChofer();
void ReporteViajesDestino();
void ReporteViajesOrigen();

ReportDeclaration ReporteViajesFechaDeclaration();
ReportDeclaration ReporteViajesUnidadDeclaration();
ReportDeclaration ReporteViajesChoferDeclaration();
ReportDeclaration ReporteViajesDestinoDeclaration();
ReportDeclaration ReporteViajesOrigenDeclaration();

} // namespace karvento::reports
