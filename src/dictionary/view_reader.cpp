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
    if (count <= 0) return 0;
    if (primary_.UseFile() != 0) return -1;
    return primary_.file().readOrdered(spec, seek, point, rowid, count, primary_.buffer(),
                                       [&row](std::int64_t id) {
                                           row(id);
                                           return true;
                                       });
}

int ViewReader::readEdge(Seek seek) {
    return read(seek, {}, 0, 1, [](std::int64_t) {});
}

bool ViewReader::join() {
    constexpr std::size_t keptRecords = 4096; // a join's kept records, before they are let go at once
    bool read = true;
    for (ViewJoin& j : joins) {
        SqlValue code = storage::sqlValueOf(*j.from);
        if (reuseJoins && j.readFor == code) continue;
        if (const auto kept = reuseJoins ? j.kept.find(code) : j.kept.end(); kept != j.kept.end()) {
            j.table->buffer().restore(kept->second);
        } else {
            j.table->buffer().clear();
            j.key->field().assign(*j.from);
            // A missing record leaves the buffer blank; a failed read is said, not taken for a missing one,
            // and is not kept.
            if (j.table->Fetch(*j.key) == Level::Fatal) {
                read = false;
            } else if (reuseJoins) {
                if (j.kept.size() >= keptRecords) j.kept.clear();
                j.kept.emplace(code, j.table->buffer().image());
            }
        }
        j.readFor = std::move(code);
    }
    return read;
}

std::vector<SqlValue> ViewReader::pointOf(const Record& record) const {
    return primary_.file().orderPoint(spec, record);
}

std::string ViewReader::errorText() const {
    return primary_.file().errorText();
}

} // namespace karvento
