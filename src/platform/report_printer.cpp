#include "platform/report_printer.h"

#include "platform/fiber_dialog.h"
#include "platform/message_box.h"
#include "platform/thread_windows.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

namespace karvento {

QPrinter& reportPrinter() {
    // Never destroyed: a printer outliving the application object must not touch the print system.
    static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

namespace {

QStringList installedPrinters() {
    return QPrinterInfo::availablePrinterNames();
}

PrinterNames printerNames = installedPrinters;

} // namespace

PrinterNames setPrinterNames(PrinterNames source) {
    const PrinterNames previous = printerNames;
    printerNames = source ? source : installedPrinters;
    return previous;
}

bool printerSetup() {
    // Without a printer the dialog would offer an empty list and print to nowhere: say so instead.
    if (printerNames().isEmpty()) {
        messageBoxes().show(
            {"Printer setup",
             "No printer is installed.\nReports can still be previewed and saved as PDF, HTML "
             "or text files.",
             BoxIcon::Information, ButtonOk, ButtonOk});
        return false;
    }
    // The printer and its paper are chosen here; what to print is the report preview's business, so the
    // dialog accepts with "OK", not "Print".
    QPrintDialog dialog(&reportPrinter(), frameWindow());
    dialog.setWindowTitle(QStringLiteral("Printer setup"));
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    for (auto* buttons : dialog.findChildren<QDialogButtonBox*>())
        if (QPushButton* accept = buttons->button(QDialogButtonBox::Ok))
            accept->setText(QStringLiteral("OK"));
    return runDialog(dialog) == QDialog::Accepted;
}

} // namespace karvento
