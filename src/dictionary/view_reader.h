#pragma once

#include "runtime/record.h"
#include "runtime/storage/table_file.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace karvento {

class FileManager;

// A table looked up for each record of a view: the record of `table` whose `key` equals `from`.
struct ViewJoin {
    FileManager* table = nullptr;
    const Key* key = nullptr;
    const Field* from = nullptr;
    std::optional<storage::SqlValue> readFor = {};      // the code the table's buffer holds the record of
    std::map<storage::SqlValue, RecordImage> kept = {}; // records read by their code, when reused
};

// The records of a view (a primary table in an order, within a range, filtered) read a page at a time
// from a point in that order, and the records its joined tables hold for each of them. The page is read
// whole before any joined record: a join may wait on a message, and no statement stays open meanwhile.
class ViewReader {
public:
    explicit ViewReader(FileManager& primary);

    storage::ReadSpec spec;
    std::vector<ViewJoin> joins;
    // A joined record is read once for its code and kept for the records after it (a few thousand a
    // join), so that a view whose codes come back again and again (the log by date and its vehicles) reads
    // each one once. A record changed on file meanwhile shows as it was first read.
    bool reuseJoins = false;

    // Reads up to `count` records from the point, calling `row` with each one in the primary buffer;
    // `row` must not wait. Answers the number read, -1 on error (errorText).
    int read(storage::Seek seek, const std::vector<storage::SqlValue>& point, std::int64_t rowid, int count,
             const std::function<void(std::int64_t)>& row);
    // The first or last record of the view into the primary buffer: 1, 0 when empty, -1 on error.
    int readEdge(storage::Seek seek);
    // The joined records of the record in the primary buffer; a missing one is blank. False when a read
    // failed: its table manager has said so, its buffer is blank and the other joins are read all the same.
    bool join();
    // Where a record lies in the view's order, as read() takes it.
    std::vector<storage::SqlValue> pointOf(const Record& record) const;
    std::string errorText() const;
    FileManager& primary() const { return primary_; }

private:
    FileManager& primary_;
};

} // namespace karvento
