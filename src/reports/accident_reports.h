#pragma once

#include "reports/engine/report_declaration.h"
#include "reports/engine/report_run.h"

namespace karvento::reports {

// The accident reports: a block per accident with its description and its three amounts, the sums of the
// amounts at the end. Each reads every accident of the table in its order and prints those of its ranges,
// as the program-wide values held them when it started.
// By date (the date filter's report 4): the accidents of GLO:FECHA1..GLO:FECHA2.
void ReporteSiniestrosFecha();
// By vehicle, driver and insurer (the date-and-code filter's reports 6, 7 and 8): the accidents of the
// date range whose code lies in GLO:CLAVE1..GLO:CLAVE2, under a header per code, with no subtotal.
void ReporteSiniestrosUnidad();
void ReporteSiniestrosChofer();
void ReporteSiniestrosAseguradora();

ReportDeclaration ReporteSiniestrosFechaDeclaration();
ReportDeclaration ReporteSiniestrosUnidadDeclaration();
ReportDeclaration ReporteSiniestrosChoferDeclaration();
ReportDeclaration ReporteSiniestrosAseguradoraDeclaration();

// The per-record steps: which accidents print.
ReportRun::TakeRecord ReporteSiniestrosFechaRecord();
ReportRun::TakeRecord ReporteSiniestrosUnidadRecord();
ReportRun::TakeRecord ReporteSiniestrosChoferRecord();
ReportRun::TakeRecord ReporteSiniestrosAseguradoraRecord();

} // namespace karvento::reports
