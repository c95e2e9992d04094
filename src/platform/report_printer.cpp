#include "platform/report_printer.h"

#include "platform/fiber_dialog.h"
#include "platform/thread_windows.h"

#include <QPrintDialog>
#include <QPrinter>

namespace karvento {

QPrinter& reportPrinter() {
    // Never destroyed: a printer outliving the application object must not touch the print system.
    static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

bool printerSetup() {
    // The printer and its paper are chosen here; what to print is the report preview's business.
    QPrintDialog dialog(&reportPrinter(), frameWindow());
    dialog.setWindowTitle(QStringLiteral("Printer setup"));
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    return runDialog(dialog) == QDialog::Accepted;
}

} // namespace karvento
