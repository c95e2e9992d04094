/*
 * Turns a chart's print page into a one-page report document and shows it in the report preview.
 * fillChartDocument stores the picture in the document under a fixed name and places an image item
 * that names it. When the page is framed, it also adds a box over the same rectangle.
 * previewChartPage builds that document, but its print handler prints the chart page itself on the
 * report printer rather than the document.
 */
#include "reports/engine/chart_preview.h"

#include "platform/report_printer.h"
#include "reports/engine/preview_window.h"

namespace karvento::reports {

namespace {

// The name under which the document keeps the chart's picture; no file is read for it.
const std::string ChartPicture = ":chart";

Rect toRect(const QRect& place) {
    return {place.x(), place.y(), place.width(), place.height()};
}

} // namespace

void fillChartDocument(ReportDocument& document, const ChartPrintPage& page) {
    document.title = page.title.toStdString();
    document.pageSize = {page.paper.width(), page.paper.height()};
    document.pictures[ChartPicture] = page.picture;
    Page printed;
    PageItem picture;
    picture.kind = ItemKind::Image;
    picture.rect = toRect(page.place);
    picture.text = ChartPicture;
    printed.items.push_back(picture);
    if (page.frame) {
        PageItem frame;
        frame.kind = ItemKind::Box;
        frame.rect = toRect(page.place);
        printed.items.push_back(frame);
    }
    document.pages.append(printed);
}

void previewChartPage(const ChartPrintPage& page) {
    ReportDocument document;
    fillChartDocument(document, page);
    PreviewWindow preview(document);
    // The handler ignores both of its numbers. It captures page by reference, which holds because
    // Run returns only once the preview is closed, while page is still in scope.
    preview.setPrintHandler([&page](int, int) {
        QPrinter& printer = reportPrinter();
        printChartPage(printer, page);
    });
    preview.Run();
}

} // namespace karvento::reports
