#pragma once

#include "guide.h"

#include <QString>

// Appends to the printed guide's PDF an incremental update: its outline (a bookmark per section, the parts
// of a section under it), opened beside the pages, and over each contents entry a link to its section.
// What the file held stays byte for byte. False when the file is not laid out as the printer writes it, or
// the update could not be written.
bool addOutline(const QString& pdfPath, const PrintedGuide& guide);
