#pragma once

#include "reports/engine/page_model.h"
#include "reports/engine/pdf_information.h"

#include <QImage>
#include <QTemporaryFile>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace karvento::reports {

class TextRuns;

// The finished pages of one report run. Each page goes to a temporary file as soon as it is finished, so a
// report of any length keeps a flat memory footprint; pages are read back one at a time. Should the
// temporary file fail, the pages stay in memory rather than be lost.
class PageStore {
public:
    // Pages spool to a temporary file in `directory` (the system's temporary folder when empty).
    explicit PageStore(QString directory = {})
        : directory_(std::move(directory)) {}
    PageStore(const PageStore&) = delete;
    PageStore& operator=(const PageStore&) = delete;

    void append(const Page& page);
    int count() const { return static_cast<int>(offsets_.size() + memory_.size()); }
    Page page(int index) const; // 0-based; an index out of range gives an empty page; any thread may read
    void clear();

private:
    QString directory_;
    std::unique_ptr<QTemporaryFile> file_;
    std::vector<qint64> offsets_;
    std::vector<Page> memory_; // pages the file could not take, after those it holds
    mutable std::mutex reading_;
};

// Everything the renderers need: the page size, the font table the items refer to, and the pages.
struct ReportDocument {
    std::string title;         // print job name
    std::string procedureName; // the PDF's program name and subject where `pdf` leaves them empty
    PdfInformation pdf;
    PageSize pageSize;
    std::vector<FontSpec> fonts{FontSpec{}};
    PageStore pages;
    // Report pictures by file name, read once for every page and zoom that shows them.
    mutable std::map<std::string, QImage> pictures;
    // The texts' glyph runs in the document's fonts, shaped once for every page that shows them.
    mutable std::shared_ptr<TextRuns> textRuns;

    std::uint16_t fontIndex(const FontSpec& font);
    const QImage& picture(const std::string& fileName) const; // any thread may ask
};

} // namespace karvento::reports
