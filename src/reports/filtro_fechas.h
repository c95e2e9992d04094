#pragma once

namespace karvento::reports {

// "Filter report": the range typed goes into GLO:FECHA1 and GLO:FECHA2, and each press of "Save" runs
// the date filter's report `reportNumber` (reports/report_numbers.h) on the calling thread; the window stays
// open until its close box.
void FiltroFechas(int reportNumber);

} // namespace karvento::reports
