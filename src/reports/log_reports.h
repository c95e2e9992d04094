#pragma once

#include "reports/engine/report_declaration.h"
#include "reports/engine/report_run.h"

namespace karvento::reports {

// The vehicle log with its notes: by date, by vehicle and by driver. Each reads the whole log and prints
// the entries of the date range (and, grouped by vehicle or driver, of the code range), each note whole.
void ReporteBitacoraFecha();
void ReporteBitacoraUnidad();
void ReporteBitacoraChofer();

ReportDeclaration ReporteBitacoraFechaDeclaration();
ReportDeclaration ReporteBitacoraUnidadDeclaration();
ReportDeclaration ReporteBitacoraChoferDeclaration();
// The per-record tests of each: only the entries within its ranges print.
ReportRun::TakeRecord ReporteBitacoraFechaRecord();
ReportRun::TakeRecord ReporteBitacoraUnidadRecord();
ReportRun::TakeRecord ReporteBitacoraChoferRecord();

} // namespace karvento::reports
