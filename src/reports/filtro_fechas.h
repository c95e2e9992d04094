#pragma once

#include <array>
#include <functional>

namespace karvento::reports {

// The reports the date filter window runs by number (1 to 9), each on the window's own thread. A number
// whose report does not exist yet holds nothing and runs nothing.
using DateReports = std::array<std::function<void()>, 9>;
DateReports& dateReports();
bool dateReportExists(int number);

// "Filter report": the range typed goes into GLO:FECHA1 and GLO:FECHA2, and each press of "Save" runs
// report `reportNumber` on the calling thread; the window stays open until its close box.
void FiltroFechas(int reportNumber);

} // namespace karvento::reports
