#include "reports/engine/report_outputs.h"

#include "reports/engine/html_output.h"
#include "reports/engine/pdf_output.h"
#include "reports/engine/text_output.h"

#include <QFileInfo>
#include <QStringList>

namespace karvento::reports {

SaveFileRequest saveFileRequest(ReportOutput output) {
    switch (output) {
    case ReportOutput::Pdf:
        return {QStringLiteral("Save PDF File"), QStringLiteral("PDF|*.PDF|All|*.*"), QStringLiteral(".PDF")};
    case ReportOutput::Html:
        return {QStringLiteral("Save as HTML File"), QStringLiteral("HTM|*.HTM|HTML|*.HTML|All|*.*"),
                QStringLiteral(".HTM")};
    case ReportOutput::Text:
        break;
    }
    return {QStringLiteral("Save as TXT File"), QStringLiteral("Text|*.TXT|All|*.*"), QStringLiteral(".TXT")};
}

QString dialogFilter(const QString& written) {
    const QStringList parts = written.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + parts[i + 1] + u')';
    return filters.join(QStringLiteral(";;"));
}

QString withExtension(const QString& fileName, const QString& extension) {
    if (QFileInfo(fileName).fileName().contains(u'.')) return fileName;
    return fileName + extension;
}

bool writeOutput(ReportOutput output, const ReportDocument& document, const QString& fileName,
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
