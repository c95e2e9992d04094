/*
 * Maps each ReportOutput to its save dialog and its writer, and turns the dialog filter's
 * "Name|pattern" form into what a file dialog and a file name need. The preview's path runs
 * saveFileRequest, then dialogFilter for the dialog, then withExtension with the type chosen
 * there, then writeOutput. In both switches Text is the fallback: any value other than Pdf or Html
 * gets the text dialog and the text writer.
 */
#include "reports/engine/report_outputs.h"

#include "platform/file_dialog.h"
#include "reports/engine/html_output.h"
#include "reports/engine/pdf_output.h"
#include "reports/engine/text_output.h"

#include <QStringList>

namespace karvento::reports {

SaveFileRequest saveFileRequest(ReportOutput output) {
    switch (output) {
    case ReportOutput::Pdf:
        return {QStringLiteral("Save PDF File"), QStringLiteral("PDF|*.PDF|All|*.*")};
    case ReportOutput::Html:
        return {QStringLiteral("Save as HTML File"), QStringLiteral("HTM|*.HTM|HTML|*.HTML|All|*.*")};
    case ReportOutput::Text:
        break;
    }
    return {QStringLiteral("Save as TXT File"), QStringLiteral("Text|*.TXT|All|*.*")};
}

QString dialogFilter(const QString& written) {
    const QStringList parts = written.split(u'|');
    QStringList filters;
    // Parts are taken in pairs; an odd last part is dropped. "PDF|*.PDF|All|*.*" gives "PDF
    // (*.PDF);;All (*.*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + parts[i + 1] + u')';
    return filters.join(QStringLiteral(";;"));
}

QString withExtension(const QString& fileName, const SaveFileRequest& request, int chosenType) {
    // The extensions of the filter's patterns, in order; "*.*" names none.
    const QStringList parts = request.filter.split(u'|');
    QStringList extensions;
    // Patterns are at the odd positions; "*.*" yields "*", removed below along with patterns not
    // starting "*.".
    for (qsizetype i = 1; i < parts.size(); i += 2)
        extensions << (parts[i].startsWith(QStringLiteral("*.")) ? parts[i].mid(2) : QString());
    // A chosen index outside the list gives no preferred extension, leaving the filter's order.
    const QString chosen =
        chosenType >= 0 && chosenType < extensions.size() ? extensions[chosenType] : QString();
    extensions.removeAll(QStringLiteral("*"));
    extensions.removeAll(QString());
    // The chosen extension goes first. HTML filter, chosenType 1: {"HTM","HTML","*"}, then
    // {"HTM","HTML"}, then {"HTML","HTM"}. It came from the list and is neither empty nor "*", so
    // indexOf finds it.
    if (!chosen.isEmpty() && chosen != QStringLiteral("*")) extensions.move(extensions.indexOf(chosen), 0);
    // The list passed on holds only real extensions, the chosen type's first.
    return withTypeExtension(fileName, extensions);
}

Written writeOutput(ReportOutput output, const ReportDocument& document, const QString& fileName,
                    const BetweenPages& between) {
    switch (output) {
    case ReportOutput::Pdf:
        return writePdf(document, fileName, between);
    case ReportOutput::Html:
        return writeHtml(document, fileName, between);
    case ReportOutput::Text:
        break;
    }
    return writeText(document, fileName, between);
}

} // namespace karvento::reports
