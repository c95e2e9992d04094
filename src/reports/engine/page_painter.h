#pragma once

#include "reports/engine/page_store.h"

#include <QFont>

class QPainter;

namespace karvento::reports {

class TextRuns;

// The faces the layouts name are served by the Liberation fonts, which keep their metrics: Arial and MS Sans
// Serif by Liberation Sans, Courier by Liberation Mono, Times by Liberation Serif.
QString servingFamily(const std::string& face);
QFont qtFont(const FontSpec& font);

// Paints one page with the painter's origin at the page's top left. `dotsPerInch` is the device
// resolution the painter draws at (zoom included), so the same code serves screen, printer and PDF.
void paintPage(QPainter& painter, const ReportDocument& document, const Page& page, double dotsPerInch);
// The same with texts shaped in `runs`, for painting on another thread than the document's own.
void paintPage(QPainter& painter, const ReportDocument& document, const Page& page, double dotsPerInch,
               TextRuns& runs);

} // namespace karvento::reports
