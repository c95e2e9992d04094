#pragma once

#include <QByteArray>
#include <vector>

class QIODevice;

namespace karvento::reports {

// Joins the PDFs that the PDF engine wrote for consecutive runs of one document's pages into one PDF, so
// the runs can be written side by side: the first part's catalog, information and metadata, then every
// part's pages in order, each part's objects (its pages, fonts and resources) numbered after those of the
// parts before it. Answers false when a part is not laid out as the engine writes its files, or the device
// refuses a write.
bool joinPdfParts(const std::vector<QByteArray>& parts, QIODevice& out);

} // namespace karvento::reports
