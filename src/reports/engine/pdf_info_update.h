#pragma once

#include <QString>
#include <vector>

namespace karvento {
class UserFile;
}

namespace karvento::reports {

// One entry of a PDF's document information: "Subject" and its text.
struct PdfInfoEntry {
    const char* key;
    QString value;
};

// Appends an incremental update to the finished PDF `file` holds (written, by its temporary's name): a new
// Info dictionary holding the entries (and the date of the update), its cross-reference section and a
// trailer that leads back to the file's own. What the file held is kept byte for byte. Answers false when
// the file's trailer cannot be read or the update cannot be written; a write the system refused is told
// to `file` with the system's reason.
bool appendPdfInfo(UserFile& file, const std::vector<PdfInfoEntry>& entries);

} // namespace karvento::reports
