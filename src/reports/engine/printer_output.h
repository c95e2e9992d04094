#pragma once

#include "reports/engine/between_pages.h"
#include "reports/engine/page_store.h"

#include <QString>

class QPrinter;

namespace karvento::reports {

// The name a print job carries when its layout has no title of its own.
inline constexpr const char* kDefaultJobName = "Karvento report";

// The print job's name of the document: its title, or kDefaultJobName.
QString printJobName(const ReportDocument& document);

// Sends pages `from`..`to` (1-based, inclusive; 0 means the last) to the printer with the PDF output's
// painter code; the print job carries printJobName().
bool printPages(QPrinter& printer, const ReportDocument& document, int from = 1, int to = 0,
                const BetweenPages& between = {});

} // namespace karvento::reports
