#pragma once

#include "platform/user_file.h"
#include "reports/engine/between_pages.h"
#include "reports/engine/page_store.h"

#include <QString>
#include <string>

namespace karvento::reports {

// The characters the text output draws lines, boxes and check boxes with.
struct TextCharacters {
    std::string checked = "[X]";
    std::string unchecked = "[_]";
    char vertical = '|';
    char horizontal = '-';
    char topLeft = '/';
    char topRight = '\\';
    char bottomLeft = '\\';
    char bottomRight = '/';
};

// Lays one page out on a character grid: items whose tops lie within half a line of each other share a
// line; columns follow the items' positions. Lines end without trailing blanks.
std::string pageText(const Page& page, const TextCharacters& characters = {});

// All pages in one text, pages separated by a form feed.
std::string documentText(const ReportDocument& document, const TextCharacters& characters = {});

// Writes the pages one at a time, form feeds between them; the file is replaced only when complete.
Written writeText(const ReportDocument& document, const QString& fileName, const BetweenPages& between = {});

} // namespace karvento::reports
