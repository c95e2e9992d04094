#pragma once

#include "platform/user_file.h"
#include "reports/engine/between_pages.h"
#include "reports/engine/page_store.h"

#include <QString>

namespace karvento::reports {

// The three file outputs the preview offers, in the order it offers them.
enum class ReportOutput { Html, Pdf, Text };

// What the save dialog of an output asks: its title and its filter (written as "Name|pattern|Name|pattern",
// the output's own extensions first, then "All").
struct SaveFileRequest {
    QString title;
    QString filter;
};

SaveFileRequest saveFileRequest(ReportOutput output);
// "Name|*.X|All|*.*" as a file dialog's filter list.
QString dialogFilter(const QString& written);
// The name as a file of the output: kept when it ends in one of the output's extensions (any letter case),
// otherwise given the extension of the type chosen in the dialog (`chosenType`, 0 the first), or the
// output's first when "All" was chosen; whatever else the user typed.
QString withExtension(const QString& fileName, const SaveFileRequest& request, int chosenType = 0);
// Writes the whole document under its name, calling `between` after each page; the file is replaced
// only when complete.
Written writeOutput(ReportOutput output, const ReportDocument& document, const QString& fileName,
                    const BetweenPages& between = {});

} // namespace karvento::reports
