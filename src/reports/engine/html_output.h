#pragma once

#include "reports/engine/between_pages.h"
#include "reports/engine/page_store.h"

#include <QString>

namespace karvento::reports {

inline constexpr const char* kHtmlDocumentName = "Karvento Report Output";

// Writes the whole document as one HTML file: every page in its own block with the navigation texts
// "First", "Last", "Next", "Prior", and at the top "Select Page" with "Page_" numbers and "Load Page".
// The folders "_Images" (the report's pictures, copied) and "_Files" (the style sheet) are created beside
// the file. Every text of the report is escaped. Answers false when a file could not be written.
bool writeHtml(const ReportDocument& document, const QString& fileName, const BetweenPages& between = {});

} // namespace karvento::reports
