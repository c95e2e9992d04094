/*
 * Keeps the page of a sorted, joined table view that a list shows, reading only the rows it needs
 * through the ViewReader, positioned by a row's order values and rowid. read collects rows in two
 * passes: takeRow runs inside the reader's callback and records each row's position and primary
 * image, then fillRow runs after the read to read joins, build cells and call onRow. first, last,
 * around, down and up each build a new page, and hand the rows they displace to spare_ through
 * keep and recycle so later reads reuse their storage. The save, restore and clear methods work on
 * the same record buffers the reads overwrite.
 */
#include "common/browse_view.h"

#include "common/window_look.h"
#include "dictionary/file_manager.h"
#include "runtime/field_picture.h"

#include <algorithm>

namespace karvento {

using storage::Seek;
using storage::SqlValue;

// Parses the picture on every call; BrowseView keeps parsed pictures per column in pictures_ and
// calls the two-argument form.
QString columnText(const BrowseColumn& column) {
    return columnText(column, Picture::parse(column.picture));
}

QString columnText(const BrowseColumn& column, const std::optional<Picture>& picture) {
    if (!column.computed && !column.field) return {};
    const std::string value = column.computed ? column.computed() : std::string();
    if (column.computed && value.empty()) return {}; // no value: a blank cell, not a zero
    auto show = [&](const std::optional<Picture>& p) {
        return column.computed ? showValue(value, p) : showField(*column.field, p);
    };
    std::string shown = show(picture);
    // A number picture shows '#' only when the value does not fit it.
    if (column.full && picture && picture->isNumber() && shown.find('#') != std::string::npos)
        shown = show(std::nullopt);
    return QString::fromStdString(shown);
}

BrowseView::BrowseView(FileManager& primary, const std::vector<BrowseColumn>& columns,
                       const std::vector<BrowseJoin>& joins)
    : reader(primary)
    , columns_(columns) {
    for (const BrowseJoin& j : joins)
        reader.joins.push_back({j.table, j.key, j.from});
}

void BrowseView::takeRow(BrowseRow& row, std::int64_t rowid) {
    const storage::ReadSpec& spec = reader.spec;
    Record& buffer = reader.primary().buffer();
    row.rowid = rowid;
    // A reused spare row already has a one-value point, so the key field's value is stored
    // directly; a new row's point is empty and always goes through pointOf.
    if (row.point.size() == 1 && spec.sort.empty() && spec.key >= 0)
        row.point[0] = storage::sqlValueOf(buffer.field(reader.primary().def().keys[spec.key].field));
    else
        row.point = reader.pointOf(buffer);
    // Slot 0 holds the primary record; the slots for joined records are filled by fillRow once the
    // read is over.
    row.images.resize(1 + reader.joins.size());
    buffer.image(row.images[0]);
}

bool BrowseView::fillRow(BrowseRow& row) {
    // The read has moved the buffer on to later records, so the row's own primary record is put
    // back before its joins are read.
    reader.primary().buffer().restore(row.images[0]);
    // A missing record leaves the row listed; a failed read ends the page's.
    if (!reader.join()) {
        joinFailed_ = true;
        return false;
    }
    for (std::size_t j = 0; j < reader.joins.size(); ++j)
        reader.joins[j].table->buffer().image(row.images[j + 1]);
    row.cells.resize(columns_.size());
    for (std::size_t c = 0; c < columns_.size(); ++c)
        row.cells[c] = columnText(columns_[c], pictures_[c]);
    row.colours.clear();
    if (onRow) onRow(row);
    return true;
}

int BrowseView::read(Seek seek, const std::vector<SqlValue>& point, std::int64_t rowid, int count,
                     std::vector<BrowseRow>& out) {
    if (count <= 0) return 0;
    joinFailed_ = false;
    // columnsChanged empties pictures_, so the next read parses every column's picture again.
    if (pictures_.size() != columns_.size()) {
        pictures_.clear();
        for (const BrowseColumn& c : columns_)
            pictures_.push_back(Picture::parse(c.picture));
    }
    // Only the rows this read appends are filled; rows already in out are left as they are.
    const std::size_t start = out.size();
    const int n = reader.read(seek, point, rowid, count, [&](std::int64_t id) {
        // Rows of earlier pages are filled again: their storage is kept.
        if (spare_.empty()) {
            out.emplace_back();
        } else {
            out.push_back(std::move(spare_.back()));
            spare_.pop_back();
        }
        takeRow(out.back(), id);
    });
    if (n < 0) return n;
    // The row's own logic only once the read is over, as its joins: it may wait for a message.
    for (std::size_t r = start; r < out.size(); ++r)
        if (!fillRow(out[r])) return -1;
    return n;
}

bool BrowseView::first() {
    std::vector<BrowseRow> page;
    if (read(Seek::First, {}, 0, pageSize, page) < 0) return false;
    replacePage(page);
    return true;
}

bool BrowseView::last() {
    std::vector<BrowseRow> page;
    if (read(Seek::Last, {}, 0, pageSize, page) < 0) return false;
    // A read from the last record returns rows nearest the end first, so they are reversed into
    // top-to-bottom order.
    std::reverse(page.begin(), page.end());
    replacePage(page);
    return true;
}

bool BrowseView::around(const std::vector<SqlValue>& point, std::int64_t rowid, int index, int& found) {
    std::vector<BrowseRow> after, before;
    if (read(Seek::AtOrAfter, point, rowid, pageSize, after) < 0) return false;
    // The point lies past the view's end: the last page is shown and its bottom row is taken as
    // found.
    if (after.empty()) {
        found = -1;
        if (!last()) return false;
        found = static_cast<int>(rows.size()) - 1;
        return true;
    }
    // Example with pageSize 10, index 3 and 4 rows after the point: wantBefore is max(3, 6) = 6,
    // and 6 rows are requested before the point.
    const int wantBefore = std::max(index, pageSize - static_cast<int>(after.size()));
    if (wantBefore > 0) {
        // Before the point as given: with a partial point, before the first record read.
        const BrowseRow& target = after.front();
        // Capped at pageSize - 1 so the target row always keeps a place on the page.
        if (read(Seek::Before, target.point, target.rowid, std::min(wantBefore, pageSize - 1), before) < 0)
            return false;
    }
    // k is the number of earlier rows shown above the target. Example: index 3, 4 rows after and 6
    // before; 4 < 10 - 3, so k becomes min(6, 6) = 6 and the page holds 6 + 4 rows with found = 6.
    int k = std::min<int>(index, static_cast<int>(before.size()));
    if (static_cast<int>(after.size()) < pageSize - k)
        k = std::min<int>(static_cast<int>(before.size()), pageSize - static_cast<int>(after.size()));
    std::vector<BrowseRow> page;
    for (int i = k - 1; i >= 0; --i)
        page.push_back(std::move(before[i]));
    for (auto& r : after) {
        if (static_cast<int>(page.size()) >= pageSize) break;
        page.push_back(std::move(r));
    }
    replacePage(page);
    // Rows already moved into the page have empty images, and keep skips them; only the unused
    // rows are kept for reuse.
    recycle(before);
    recycle(after);
    found = k;
    return true;
}

bool BrowseView::down(int n, int& moved) {
    moved = 0;
    // With no page yet, scrolling just loads the first page and reports nothing moved.
    if (rows.empty()) return first();
    std::vector<BrowseRow> more;
    const BrowseRow& end = rows.back();
    if (read(Seek::After, end.point, end.rowid, n, more) < 0) return false;
    moved = static_cast<int>(more.size());
    for (auto& r : more)
        rows.push_back(std::move(r));
    // Only the last pageSize rows are kept, so the page slides down by as many rows as were read.
    if (static_cast<int>(rows.size()) > pageSize) {
        const auto dropped = rows.end() - pageSize;
        for (auto it = rows.begin(); it != dropped; ++it)
            keep(std::move(*it));
        rows.erase(rows.begin(), dropped);
    }
    return true;
}

bool BrowseView::up(int n, int& moved) {
    moved = 0;
    if (rows.empty()) return first();
    std::vector<BrowseRow> more;
    const BrowseRow& start = rows.front();
    if (read(Seek::Before, start.point, start.rowid, n, more) < 0) return false;
    moved = static_cast<int>(more.size());
    std::vector<BrowseRow> page;
    // Rows read backward arrive nearest-first, so they are reversed before the current rows are
    // appended after them.
    for (auto it = more.rbegin(); it != more.rend(); ++it)
        page.push_back(std::move(*it));
    for (auto& r : rows)
        page.push_back(std::move(r));
    while (static_cast<int>(page.size()) > pageSize) {
        keep(std::move(page.back()));
        page.pop_back();
    }
    rows = std::move(page);
    return true;
}

void BrowseView::keep(BrowseRow&& row) {
    // A few pages' worth is all a list ever reads at once.
    if (!row.images.empty() && static_cast<int>(spare_.size()) < 4 * pageSize)
        spare_.push_back(std::move(row));
}

void BrowseView::recycle(std::vector<BrowseRow>& old) {
    for (BrowseRow& r : old)
        keep(std::move(r));
    old.clear();
}

void BrowseView::replacePage(std::vector<BrowseRow>& page) {
    recycle(rows);
    rows = std::move(page);
}

void BrowseView::colourByPlace(RowColours colours, const OwnColours& own) {
    const OwnColours scheme = colours == RowColours::Own ? own : OwnColours{};
    // SystemColour becomes an invalid QColor, which CellColours treats as the system's colour.
    auto colourOf = [](std::uint32_t c) { return c == SystemColour ? QColor() : bgrColor(c); };
    const QColor text = colourOf(scheme.text), odd = colourOf(scheme.oddBackground),
                 even = colourOf(scheme.evenBackground), selectedText = colourOf(scheme.selectedText),
                 selectedBackground = colourOf(scheme.selectedBackground);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        BrowseRow& row = rows[r];
        row.shown.resize(columns_.size());
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            CellColours& cell = row.shown[c];
            // The row's own colours are copied first, and the steps below fill only the parts
            // those colours leave invalid.
            cell = c < row.colours.size() ? row.colours[c] : CellColours{};
            if (colours == RowColours::None || !columns_[c].coloured) continue;
            // The row's own colours (SetQueueRecord) win; its place in the page gives the rest.
            if (!cell.text.isValid()) cell.text = text;
            if (!cell.background.isValid()) cell.background = r % 2 == 0 ? odd : even; // rows 1, 3, 5...
            if (!cell.selectedText.isValid()) cell.selectedText = selectedText;
            if (!cell.selectedBackground.isValid()) cell.selectedBackground = selectedBackground;
        }
    }
}

void BrowseView::load(const BrowseRow& row) {
    reader.primary().buffer().restore(row.images[0]);
    reader.primary().setCurrent(row.rowid);
    // The j + 1 bound protects against a row saved with fewer images than there are joins.
    for (std::size_t j = 0; j < reader.joins.size() && j + 1 < row.images.size(); ++j)
        reader.joins[j].table->buffer().restore(row.images[j + 1]);
}

RecordImage BrowseView::saveBuffers() const {
    return reader.primary().buffer().image();
}

std::vector<RecordImage> BrowseView::saveAll() const {
    std::vector<RecordImage> all{reader.primary().buffer().image()};
    for (const ViewJoin& j : reader.joins)
        all.push_back(j.table->buffer().image());
    return all;
}

void BrowseView::restoreAll(const std::vector<RecordImage>& images) {
    // images must hold at least the primary image; joined images beyond what is supplied are left
    // untouched.
    reader.primary().buffer().restore(images[0]);
    for (std::size_t j = 0; j < reader.joins.size() && j + 1 < images.size(); ++j)
        reader.joins[j].table->buffer().restore(images[j + 1]);
}

void BrowseView::clearAll() {
    reader.primary().buffer().clear();
    for (const ViewJoin& j : reader.joins)
        j.table->buffer().clear();
}

void BrowseView::clearPage() {
    recycle(rows);
}

std::string BrowseView::errorText() const {
    return reader.errorText();
}

bool BrowseView::edges(SqlValue& low, SqlValue& high) {
    Record& buffer = reader.primary().buffer();
    // readEdge overwrites the primary buffer, so its contents are saved here and restored at the
    // end whatever the outcome.
    const RecordImage saved = buffer.image();
    bool any = false;
    for (Seek seek : {Seek::First, Seek::Last}) {
        // Zero or less means an empty view or a failed read; the loop stops and high is left as it
        // was.
        if (reader.readEdge(seek) <= 0) break;
        const std::vector<SqlValue> point = reader.pointOf(buffer);
        if (point.empty()) break;
        (seek == Seek::First ? low : high) = point[0];
        // Only a successful read of both ends makes the result true.
        any = seek == Seek::Last;
    }
    buffer.restore(saved);
    return any;
}

} // namespace karvento
