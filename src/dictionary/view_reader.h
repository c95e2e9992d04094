#pragma once

#include "dictionary/file_manager.h"
#include "runtime/record.h"
#include "runtime/storage/table_file.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace karvento {

// A table looked up for each record of a view: the record of `table` whose `key` equals `from`.
struct ViewJoin {
    FileManager* table = nullptr;
    const Key* key = nullptr;
    const Field* from = nullptr;
    std::optional<storage::SqlValue> readFor = {}; // the code the table's buffer holds the record of
};

// The records of a view (a primary table in an order, within a range, filtered) read a page at a time
// from a point in that order, and the records its joined tables hold for each of them. The page is read
// whole before any joined record: a join may wait on a message, and no statement stays open meanwhile.
class ViewReader {
public:
    explicit ViewReader(FileManager& primary);

    storage::ReadSpec spec;
    std::vector<ViewJoin> joins;
    // For a reader that lives one report run: a code that follows itself is not read again, and each
    // joined record read is kept by its code for the rest of the run (up to keptJoinBytes a join), so
    // that a view whose codes come back again and again (the log by date and its vehicles, the fuel
    // loads and their stations) reads each one once. A record changed on file meanwhile shows as it was
    // first read; a failed read is never kept.
    bool reuseJoins = false;
    std::size_t keptJoinBytes = std::size_t(16) << 20; // some thousands of records of the widest tables

    // Reads up to `count` records from the point, calling `row` with each one in the primary buffer;
    // `row` must not wait. Answers the number read, -1 on error (errorText).
    int read(storage::Seek seek, const std::vector<storage::SqlValue>& point, std::int64_t rowid, int count,
             const std::function<void(std::int64_t)>& row);
    // Every record of the view in order, a page of `pageSize` at a time, each in the primary buffer when
    // `row` is called (joins not read). Answers the number read, -1 on error (errorText).
    std::int64_t readAll(const std::function<void()>& row, int pageSize = 4096);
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
    // What a fetch by one code left: the record and its position, or none (the buffer blank).
    struct KeptRecord {
        bool found = false;
        SavedFile file;
    };
    struct KeptJoin {
        std::unordered_map<storage::SqlValue, KeptRecord> records;
        std::size_t bytes = 0;
    };

    int fetch(ViewJoin& join, std::size_t index, const storage::SqlValue& code);

    FileManager& primary_;
    std::vector<KeptJoin> kept_; // one for each join, when reuseJoins
};

} // namespace karvento
