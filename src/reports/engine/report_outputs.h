#pragma once

#include "reports/engine/between_pages.h"
#include "reports/engine/page_store.h"

#include <QString>

namespace karvento::reports {

// The three file outputs the preview offers, in the order it offers them.
enum class ReportOutput { Html, Pdf, Text };

// What the save dialog of an output asks: its title, its filter (written as "Name|pattern|Name|pattern")
// and the extension added to a name without a dot.
struct SaveFileRequest {
    QString title;
    QString filter;
    QString extension;
};

SaveFileRequest saveFileRequest(ReportOutput output);
// "Name|*.X|All|*.*" as a file dialog's filter list.
QString dialogFilter(const QString& written);
// The name with the output's extension when it has no dot of its own.
QString withExtension(const QString& fileName, const QString& extension);
// Writes the whole document, calling `between` after each page.
bool writeOutput(ReportOutput output, const ReportDocument& document, const QString& fileName,
                 const BetweenPages& between = {});

} // namespace karvento::reports
