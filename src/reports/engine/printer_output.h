#pragma once

#include "reports/engine/between_pages.h"
#include "reports/engine/page_store.h"

class QPrinter;

namespace karvento::reports {

// Sends pages `from`..`to` (1-based, inclusive; 0 means the last) to the printer with the PDF output's
// painter code; the print job carries the document's title.
bool printPages(QPrinter& printer, const ReportDocument& document, int from = 1, int to = 0,
                const BetweenPages& between = {});

} // namespace karvento::reports
