#pragma once

#include "reports/engine/report_declaration.h"
#include "reports/engine/report_run.h"

namespace karvento::reports {

// "Report filter": the range of vehicle codes goes into GLO:CLAVE1 and GLO:CLAVE2; "Save" starts the
// services-due report on a thread of its own and closes the window.
void FiltroServiciosPendientes();

// The scheduled services of the vehicles in the code range, in vehicle-code order, each with the date and
// the mileage at which it falls due next.
void ReporteServiciosPendientes();

ReportDeclaration ReporteServiciosPendientesDeclaration();
// Each service's next date and mileage, laid over its record before its line prints.
ReportRun::TakeRecord ReporteServiciosPendientesRecord();

} // namespace karvento::reports
