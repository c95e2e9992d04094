#pragma once

#include "reports/engine/report_declaration.h"

namespace karvento::reports {

// The repairs of the date range GLO:FECHA1..GLO:FECHA2 and the code range GLO:CLAVE1..GLO:CLAVE2: their
// part lines by vehicle and category, the repairs by workshop, the repairs by vehicle.
ReportDeclaration ReporteReparacionCatDeclaration();
ReportDeclaration ReporteReparacionTallerDeclaration();
ReportDeclaration ReporteReparacionUnidadDeclaration();

// Run by the date-and-code filter window on its own thread once it has stored the ranges.
void ReporteReparacionCat();
void ReporteReparacionTaller();
void ReporteReparacionUnidad();

} // namespace karvento::reports
