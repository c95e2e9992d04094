#pragma once

#include "reports/engine/page_store.h"

#include <QString>
#include <QStringList>

namespace karvento::reports::testing {

// What a command-line tool prints (pdftotext, pdfinfo).
QString output(const QString& program, const QStringList& arguments);
// The text of each page of a PDF as pdftotext reads it back.
QStringList pdfPageTexts(const QString& pdf);
// The PDF's page size in points ("792 x 612") and the names of its document information: the program
// name (as Producer) and subject, and the application name (as Creator).
void expectPdfInformation(const QString& pdf, const QString& pageSize, const QString& name,
                          const QString& application);
// Every text of every page of the document reads back from its PDF page, and nothing else does.
void expectPdfHoldsPageTexts(ReportDocument& document, const QString& pdf);

} // namespace karvento::reports::testing
