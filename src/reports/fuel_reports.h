#pragma once

#include "reports/engine/report_declaration.h"

namespace karvento::reports {

// The fuel loads of the date range in GLO:FECHA1..GLO:FECHA2: by gas station and by vehicle (within the
// code range GLO:CLAVE1..GLO:CLAVE2 as well), by date, by fuel, and the fuel performance of each vehicle.
ReportDeclaration ReporteCargasEstacionDeclaration();
ReportDeclaration ReporteCargasFechaDeclaration();
ReportDeclaration ReporteCargasFecha1Declaration();
ReportDeclaration ReporteCargasUnidadDeclaration();
ReportDeclaration ReporteRendimientosDeclaration();

// Run by the filter windows on their own thread once they have stored the range.
void ReporteCargasEstacion();
void ReporteCargasFecha();
void ReporteCargasFecha1();
void ReporteCargasUnidad();
void ReporteRendimientos();

} // namespace karvento::reports
