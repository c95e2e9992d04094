#pragma once

#include "reports/engine/report_declaration.h"
#include "reports/engine/report_run.h"

namespace karvento::reports {

// The traffic-ticket reports. Each reads every ticket of the table in its order and prints those of its
// ranges, as the program-wide values held them when it started, with the grand total of their fines.
// By date (the date filter's report 2): the tickets of GLO:FECHA1..GLO:FECHA2.
void ReporteInfraccionesFecha();
// Every unpaid ticket, oldest first, with its due date; started by the frame on a thread of its own.
void ReporteInfraccionesPendientes();
// By vehicle and by driver (the date-and-code filter's reports 1 and 3): the tickets of the date range
// whose vehicle (driver) code lies in GLO:CLAVE1..GLO:CLAVE2, a group with its sum per code.
void ReporteInfraccionesUnidad();
void ReporteInfraccionesChofer();

ReportDeclaration ReporteInfraccionesFechaDeclaration();
ReportDeclaration ReporteInfraccionesPendientesDeclaration();
ReportDeclaration ReporteInfraccionesUnidadDeclaration();
ReportDeclaration ReporteInfraccionesChoferDeclaration();

// The per-record steps: which tickets print, with their paid mark or their due date laid over the record.
ReportRun::TakeRecord ReporteInfraccionesFechaRecord();
ReportRun::TakeRecord ReporteInfraccionesPendientesRecord();
ReportRun::TakeRecord ReporteInfraccionesUnidadRecord();
ReportRun::TakeRecord ReporteInfraccionesChoferRecord();

} // namespace karvento::reports
