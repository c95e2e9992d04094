/*
 * Reads a view's primary records a page at a time, and fetches the joined tables' records for the
 * record in the primary buffer. read is the base: readAll repeats it from the last record read
 * until a page comes back short, and readEdge reads one record from either end. join walks the
 * joins in order. For each one, fetch reads through the table's manager or, with reuseJoins,
 * restores a record kept from an earlier fetch of the same code, keeping new ones within
 * keptJoinBytes for each join.
 */
#include "dictionary/view_reader.h"

#include "dictionary/file_manager.h"
#include "dictionary/global_errors.h"

namespace karvento {

using storage::Seek;
using storage::SqlValue;

ViewReader::ViewReader(FileManager& primary)
    : primary_(primary) {}

int ViewReader::read(Seek seek, const std::vector<SqlValue>& point, std::int64_t rowid, int count,
                     const std::function<void(std::int64_t)>& row) {
    // A count of 0 or less reads nothing and does not touch the file.
    if (count <= 0) return 0;
    if (primary_.UseFile() != 0) return -1;
    return primary_.file().readOrdered(spec, seek, point, rowid, count, primary_.buffer(),
                                       [&row](std::int64_t id) {
                                           row(id);
                                           return true;
                                       });
}

std::int64_t ViewReader::readAll(const std::function<void()>& row, int pageSize) {
    std::int64_t total = 0;
    std::vector<SqlValue> point;
    std::int64_t after = 0;
    for (;;) {
        // The first page starts at the view's start; each later page starts after the point and
        // rowid of the last record read.
        const int read =
            this->read(total ? Seek::After : Seek::First, point, after, pageSize, [&](std::int64_t rowid) {
                after = rowid;
                row();
            });
        if (read < 0) return -1;
        total += read;
        // A short page ends the loop. With pageSize 4096 and 9000 records, the pages hold 4096,
        // 4096 and 808, and 9000 is answered. With exactly 8192 records, a third, empty page is
        // read.
        if (read < pageSize) return total;
        point = pointOf(primary_.buffer());
    }
}

int ViewReader::readEdge(Seek seek) {
    return read(seek, {}, 0, 1, [](std::int64_t) {});
}

bool ViewReader::join() {
    if (reuseJoins) kept_.resize(joins.size());
    bool read = true;
    for (std::size_t i = 0; i < joins.size(); ++i) {
        ViewJoin& j = joins[i];
        SqlValue code = storage::sqlValueOf(*j.from);
        // The table's buffer still holds the record for this code, so the fetch is skipped.
        if (reuseJoins && j.readFor == code) continue;
        // A missing record leaves the buffer blank; a failed read is said, not taken for a missing one.
        if (fetch(j, i, code) == Level::Fatal) read = false;
        j.readFor = std::move(code);
    }
    return read;
}

namespace {

// About what a kept record takes in memory.
std::size_t bytesOf(const SavedFile& file) {
    const RecordImage& image = file.buffer;
    std::size_t bytes = sizeof(SavedFile) + image.memo.capacity() +
                        image.integers.capacity() * sizeof(std::int64_t) +
                        image.texts.capacity() * sizeof(std::string);
    for (const std::string& text : image.texts)
        bytes += text.capacity();
    return bytes;
}

} // namespace

// The joined table's manager reads the record, or it is taken from those kept: the same buffer, position
// and record as read for change as the read left.
int ViewReader::fetch(ViewJoin& join, std::size_t index, const SqlValue& code) {
    FileManager& table = *join.table;
    if (reuseJoins) {
        const auto known = kept_[index].records.find(code);
        if (known != kept_[index].records.end()) {
            if (!known->second.found) {
                table.buffer().clear();
                return Level::Notify;
            }
            table.RestoreFile(known->second.file);
            table.setCurrent(known->second.file.position.rowid);
            return Level::Benign;
        }
    }
    table.buffer().clear();
    join.key->field().assign(*join.from);
    const int result = table.Fetch(*join.key);
    if (!reuseJoins || result == Level::Fatal) return result;
    KeptJoin& kept = kept_[index];
    // Only a Benign fetch counts as found and saves the table's file state; any other non-fatal
    // answer is kept as a miss.
    KeptRecord record{result == Level::Benign, result == Level::Benign ? table.SaveFile() : SavedFile{}};
    const std::size_t bytes = bytesOf(record.file) + sizeof(SqlValue);
    // A record that would pass the budget is not kept, though it is still answered; a smaller
    // record later on may still fit.
    if (kept.bytes + bytes <= keptJoinBytes) {
        kept.bytes += bytes;
        kept.records.emplace(code, std::move(record));
    }
    return result;
}

std::vector<SqlValue> ViewReader::pointOf(const Record& record) const {
    return primary_.file().orderPoint(spec, record);
}

std::string ViewReader::errorText() const {
    return primary_.file().errorText();
}

} // namespace karvento
