/*
 * Spools finished report pages to a temporary file, one binary record per page, and reads them
 * back by index. If the file cannot be opened or written, pages are kept in memory instead. append
 * records the file offset of each page it writes, and page() seeks to that offset under a lock and
 * rebuilds the items with readItem. readItem must read the fields in exactly the order writeItem
 * writes them. The file also holds the document's font-table lookup and a picture cache filled on
 * first request.
 */
#include "reports/engine/page_store.h"

#include "platform/picture_file.h"

#include <QDataStream>
#include <algorithm>
#include <mutex>

namespace karvento::reports {

namespace {

// The field order and widths here are the record format. readItem must mirror them, so a new
// PageItem field has to be added to both functions at the same position.
void writeItem(QDataStream& out, const PageItem& item) {
    out << quint8(item.kind) << qint32(item.rect.x) << qint32(item.rect.y) << qint32(item.rect.width)
        << qint32(item.rect.height) << quint8(item.align) << quint8(item.band) << quint8(item.checked)
        << quint16(item.font) << quint16(item.penWidth)
        << QByteArray::fromRawData(item.text.data(), static_cast<qsizetype>(item.text.size()));
}

PageItem readItem(QDataStream& in) {
    quint8 kind = 0, align = 0, band = 0, checked = 0;
    qint32 x = 0, y = 0, width = 0, height = 0;
    quint16 font = 0, penWidth = 0;
    QByteArray text;
    in >> kind >> x >> y >> width >> height >> align >> band >> checked >> font >> penWidth >> text;
    PageItem item;
    item.kind = static_cast<ItemKind>(kind);
    item.rect = {x, y, width, height};
    item.align = static_cast<Align>(align);
    item.band = static_cast<BandKind>(band);
    item.checked = checked != 0;
    item.font = font;
    item.penWidth = penWidth;
    item.text.assign(text.constData(), static_cast<std::size_t>(text.size()));
    return item;
}

} // namespace

void PageStore::append(const Page& page) {
    // Once one page has gone to memory, every later page goes there too. File pages therefore
    // always come before memory pages, which the index arithmetic in page() relies on.
    if (memory_.empty()) {
        if (!file_) {
            file_ = directory_.isEmpty()
                        ? std::make_unique<QTemporaryFile>()
                        : std::make_unique<QTemporaryFile>(directory_ + QStringLiteral("/pages"));
            // A file that cannot be opened is dropped and this page goes to memory. After that
            // memory_ is non-empty, so no file is tried again.
            if (!file_->open()) file_.reset();
        }
        if (file_ && file_->seek(file_->size())) {
            const qint64 offset = file_->pos();
            QDataStream out(file_.get());
            out << quint32(page.items.size());
            for (const PageItem& item : page.items)
                writeItem(out, item);
            // The offset is recorded only after a clean write. On a failed write the page goes to
            // memory instead, and whatever bytes were written stay in the file with no offset
            // pointing at them.
            if (out.status() == QDataStream::Ok && file_->error() == QFileDevice::NoError) {
                offsets_.push_back(offset);
                return;
            }
        }
    }
    memory_.push_back(page);
}

Page PageStore::page(int index) const {
    Page page;
    // Any thread may read, and every read seeks the one shared file, so seek and read must happen
    // together under this lock.
    const std::lock_guard<std::mutex> hold(reading_);
    if (index < 0 || index >= count()) return page;
    // Indexes past the file's pages map into memory_: with 3 pages on file, index 4 is memory_[1].
    if (std::size_t(index) >= offsets_.size()) return memory_[std::size_t(index) - offsets_.size()];
    file_->seek(offsets_[static_cast<std::size_t>(index)]);
    QDataStream in(file_.get());
    quint32 size = 0;
    in >> size;
    page.items.reserve(size);
    // The loop stops at the first stream error, so the page keeps only the items read before it.
    for (quint32 i = 0; i < size && in.status() == QDataStream::Ok; ++i)
        page.items.push_back(readItem(in));
    return page;
}

void PageStore::clear() {
    file_.reset();
    offsets_.clear();
    memory_.clear();
}

std::uint16_t ReportDocument::fontIndex(const FontSpec& font) {
    // Equal specs share one index. A new spec is appended at the end, so indexes already handed
    // out stay valid.
    const auto found = std::find(fonts.begin(), fonts.end(), font);
    if (found != fonts.end()) return static_cast<std::uint16_t>(found - fonts.begin());
    fonts.push_back(font);
    return static_cast<std::uint16_t>(fonts.size() - 1);
}

const QImage& ReportDocument::picture(const std::string& fileName) const {
    // One static mutex, shared by all documents, guards the lazy insertion into the mutable map.
    // The returned reference stays valid because std::map never moves its elements on insert.
    static std::mutex reading;
    const std::lock_guard<std::mutex> hold(reading);
    auto found = pictures.find(fileName);
    if (found == pictures.end())
        found = pictures.emplace(fileName, readPictureFile(QString::fromStdString(fileName))).first;
    return found->second;
}

} // namespace karvento::reports
