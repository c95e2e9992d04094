#pragma once

#include "platform/user_file.h"
#include "reports/engine/between_pages.h"
#include "reports/engine/page_store.h"
#include "reports/engine/pdf_information.h"

#include <QString>

class QPagedPaintDevice;

namespace karvento::reports {

// Writes the pages `from`..`to` (1-based, inclusive; 0 means the last page) to a paged device, one page
// after another, with the page size and orientation of the document. Shared by the PDF and printer outputs.
bool paintPages(QPagedPaintDevice& device, const ReportDocument& document, int from = 1, int to = 0,
                const BetweenPages& between = {});

// Writes the whole document as a compressed PDF; the file is replaced only when complete.
Written writePdf(const ReportDocument& document, const QString& fileName, const BetweenPages& between = {});

} // namespace karvento::reports
