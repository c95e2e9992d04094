#pragma once

#include <QString>

namespace karvento::reports {

// "Filter report" over a date range and a code range: opens with today's date as the end date and
// `caption` naming the codes ("Unidades", "Choferes"...); each press of "Save" stores the four entries in
// GLO:FECHA1, GLO:FECHA2, GLO:CLAVE1 and GLO:CLAVE2 and runs the date-and-code report `reportNumber`
// (reports/report_numbers.h) on the calling thread. The window stays open until its close box.
void FiltroFechaUnidad(int reportNumber, const QString& caption);

} // namespace karvento::reports
