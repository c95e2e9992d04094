#pragma once

#include "reports/engine/page_store.h"

#include <QFont>

class QPainter;

namespace karvento::reports {

// The report faces the layouts name are served by Liberation Sans, which has Arial's metrics.
QFont qtFont(const FontSpec& font);

// Paints one page with the painter's origin at the page's top left. `dotsPerInch` is the device
// resolution the painter draws at (zoom included), so the same code serves screen, printer and PDF.
void paintPage(QPainter& painter, const ReportDocument& document, const Page& page, double dotsPerInch);

} // namespace karvento::reports
