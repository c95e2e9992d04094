#pragma once

#include <functional>
#include <map>
#include <utility>

namespace karvento::reports {

// The filter windows that run reports by number: the date filter and the date-and-code filter.
enum class ReportFilter { Dates, DatesAndCodes };

using NumberedReport = std::function<void()>;

// Every report a filter window runs, by filter and number, declared with the reports. A number without a
// report runs nothing, and the frame's menu item for it stays inert: the frame and the filter windows read
// this one table. Tests put reports of their own in and take them out again.
std::map<std::pair<ReportFilter, int>, NumberedReport>& reportNumbers();
// The report of that number, or null.
const NumberedReport* numberedReport(ReportFilter filter, int number);
// Runs the report of that number on the calling thread and answers true once it has ended; false when the
// number has no report.
bool runNumberedReport(ReportFilter filter, int number);

} // namespace karvento::reports
