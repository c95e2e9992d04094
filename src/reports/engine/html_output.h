#pragma once

#include "platform/user_file.h"
#include "reports/engine/between_pages.h"
#include "reports/engine/page_store.h"

#include <QString>

namespace karvento::reports {

inline constexpr const char* kHtmlDocumentName = "Karvento Report Output";

// Writes the whole document as one HTML file: every page in its own block with the navigation texts
// "First", "Last", "Next", "Prior", and at the top "Select Page" with "Page_" numbers and "Load Page".
// The folders "_Images" (the report's pictures, copied) and "_Files" (the style sheet) are created beside
// the file, and the page links to them by percent-encoded relative paths. Every text of the report is
// escaped. Each file is written whole before it takes its name: the pictures and the style sheet first,
// the page last and only when all of them are in place, so a failure leaves the page as it was.
Written writeHtml(const ReportDocument& document, const QString& fileName, const BetweenPages& between = {});

} // namespace karvento::reports
