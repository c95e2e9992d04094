#pragma once

#include <QStringList>

class QPrinter;

namespace karvento {

// The one printer the reports print on; printer setup changes it for every later report.
QPrinter& reportPrinter();

// The printer set-up dialog for that printer, shown without blocking the other logical threads; the
// calling thread waits for the answer. Answers whether the user accepted it. Must run in a logical thread.
bool printerSetup();

// Where printer setup learns which printers are installed (the system's print service); tests put a list of
// their own and get the previous source back.
using PrinterNames = QStringList (*)();
PrinterNames setPrinterNames(PrinterNames source);

} // namespace karvento
