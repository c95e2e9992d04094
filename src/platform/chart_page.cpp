/*
 * Puts a chart picture on a printed page and prints it, measuring everything in thousandths of an
 * inch from the paper's top left. chartPlace fits the chart's screen size into the paper less its
 * margins; printerPaper reads the printer's full paper size and turns it as asked; chartPrintPage
 * bundles both with the picture; printChartPage draws that bundle with a painter scaled from
 * thousandths to printer dots, then gives the printer back its own layout.
 */
#include "platform/chart_page.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace karvento {

namespace {

// Example: 20 millimetres are 20000 / 25.4 = 787.4, rounded to 787.
int thousandths(int millimetres) {
    return int(std::lround(millimetres * 1000.0 / 25.4));
}

// Square paper counts as portrait.
QPageLayout::Orientation layoutOrientation(QSize paper) {
    return paper.width() > paper.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

} // namespace

QRect chartPlace(QSize paper, QSize pixels, const ChartPlacement& placement) {
    const PrintMargins& m = placement.margins;
    const QRect area(thousandths(m.left), thousandths(m.top),
                     paper.width() - thousandths(m.left) - thousandths(m.right),
                     paper.height() - thousandths(m.top) - thousandths(m.bottom));
    // A chart of zero size, or margins that leave no room, give an empty place, which
    // printChartPage refuses to print.
    if (pixels.isEmpty() || area.width() <= 0 || area.height() <= 0) return {};
    // Screen pixels become thousandths: 960 by 480 pixels are 10000 by 5000.
    const QSize own(int(std::lround(pixels.width() * 1000.0 / ChartPixelsPerInch)),
                    int(std::lround(pixels.height() * 1000.0 / ChartPixelsPerInch)));
    QSize size = own;
    const bool fits = own.width() <= area.width() && own.height() <= area.height();
    // Example on 8500 by 11000 paper with the default margins: the area is 7319 by 9819, the 10000
    // by 5000 chart does not fit, and keeping proportions it shrinks to about 7319 by 3660.
    if (placement.stretch || !fits)
        size =
            own.scaled(area.size(), placement.keepProportions ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio);
    // Never larger than the area, and never below one thousandth on a side, so a tiny chart still
    // gets a place.
    size = size.boundedTo(area.size()).expandedTo(QSize(1, 1));
    QPoint at = area.topLeft();
    if (!placement.topLeft)
        at += QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
    return QRect(at, size);
}

QSize printerPaper(const QPrinter& printer, PaperOrientation orientation) {
    // The full paper rect rather than the printable area, to match the full-page drawing in
    // printChartPage.
    const QSizeF inches = printer.pageLayout().fullRect(QPageLayout::Inch).size();
    QSize paper(int(std::lround(inches.width() * 1000)), int(std::lround(inches.height() * 1000)));
    const bool landscape = paper.width() > paper.height();
    // Turned only when the paper's shape disagrees with the wish: A4 at 8268 by 11693 asked for
    // Landscape becomes 11693 by 8268.
    if ((orientation == PaperOrientation::Portrait && landscape) ||
        (orientation == PaperOrientation::Landscape && !landscape))
        paper.transpose();
    return paper;
}

ChartPrintPage chartPrintPage(const QPrinter& printer, const QImage& picture, QSize pixels,
                              const ChartPlacement& placement, PaperOrientation orientation,
                              const QString& title, bool frame) {
    ChartPrintPage page;
    page.title = title;
    page.paper = printerPaper(printer, orientation);
    page.place = chartPlace(page.paper, pixels, placement);
    page.picture = picture;
    page.frame = frame;
    return page;
}

bool printChartPage(QPrinter& printer, const ChartPrintPage& page) {
    if (page.picture.isNull() || page.place.isEmpty()) return false;
    // Kept so the turned paper and full-page mode apply to this job only.
    const QPageLayout kept = printer.pageLayout();
    const bool keptFullPage = printer.fullPage();
    // The orientation comes from the paper's own proportions, so a page built with a turned paper
    // prints on paper turned the same way.
    printer.setPageOrientation(layoutOrientation(page.paper));
    // Full-page mode puts the painter's origin at the paper's corner, where the place was measured
    // from.
    printer.setFullPage(true);
    printer.setDocName(page.title);
    bool printed = false;
    {
        QPainter painter;
        if (painter.begin(&printer)) {
            // Dots per inch over 1000 gives dots per thousandth: at 600 dpi one thousandth is 0.6
            // dots.
            const double scale = printer.resolution() / 1000.0;
            painter.scale(scale, scale);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRectF(page.place), page.picture);
            if (page.frame) {
                // A pen 10 thousandths wide, a hundredth of an inch.
                painter.setPen(QPen(Qt::black, 10));
                painter.drawRect(page.place);
            }
            // The result is whether the painter ended cleanly; a painter that could not begin
            // leaves it false.
            printed = painter.end();
        }
    }
    // The painter's block has closed by now, so the layout is restored only after the job has
    // ended.
    printer.setPageLayout(kept);
    printer.setFullPage(keptFullPage);
    return printed;
}

} // namespace karvento
