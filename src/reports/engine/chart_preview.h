#pragma once

#include "platform/chart_page.h"

namespace karvento::reports {

struct ReportDocument;

// The page of a chart as the report preview shows it: the picture at its place on paper of its size,
// framed when the page asks for it.
void fillChartDocument(ReportDocument& document, const ChartPrintPage& page);

// Shows the page in the report preview, on the calling logical thread, until the user closes it; its
// Print prints the page on the printer of printer setup.
void previewChartPage(const ChartPrintPage& page);

} // namespace karvento::reports
