/*
 * Names the print job after the document's title and sends a page range to the printer through the
 * shared paintPages.
 */
#include "reports/engine/printer_output.h"

#include "reports/engine/pdf_output.h"

#include <QPrinter>

namespace karvento::reports {

QString printJobName(const ReportDocument& document) {
    if (document.title.empty()) return QString::fromLatin1(kDefaultJobName);
    return QString::fromUtf8(document.title.data(), qsizetype(document.title.size()));
}

bool printPages(QPrinter& printer, const ReportDocument& document, int from, int to,
                const BetweenPages& between) {
    printer.setDocName(printJobName(document));
    // With a full page, the painter's origin is the paper's corner rather than the inside of the
    // printer's margins.
    printer.setFullPage(true);
    return paintPages(printer, document, from, to, between);
}

} // namespace karvento::reports
