#pragma once

#include "queries/export_sheet.h"

#include <QString>
#include <string>

namespace karvento::queries {

// What tells the "Export filter" windows apart: the procedure (INI section, name in messages), whether
// the dates are asked, and the vehicle group's caption and prompts.
struct ExportFilter {
    std::string procedure;
    bool dates = true;
    QString vehiclesCaption = QStringLiteral("Vehicles:");
    QString firstPrompt = QStringLiteral("First:");
    QString lastPrompt = QStringLiteral("Last:");
};

// Runs the export's "Export filter" window on the calling thread until the user closes it. Its entries
// edit GLO:FECHA1 to GLO:CLAVE2 themselves. Each "Save" writes a new workbook of the range as it then
// stands, under the wait cursor while the other windows stay live, and opens it in the desktop's program
// for it; what went wrong is told, and a failed workbook leaves no file.
void runExport(const ExportFilter& filter, ExportSheet sheet);

} // namespace karvento::queries
