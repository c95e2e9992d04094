#include "reports/engine/printer_output.h"

#include "reports/engine/pdf_output.h"

#include <QPrinter>

namespace karvento::reports {

bool printPages(QPrinter& printer, const ReportDocument& document, int from, int to,
                const BetweenPages& between) {
    printer.setDocName(QString::fromUtf8(document.title.data(), qsizetype(document.title.size())));
    printer.setFullPage(true);
    return paintPages(printer, document, from, to, between);
}

} // namespace karvento::reports
