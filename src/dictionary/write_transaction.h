#pragma once

#include "runtime/record.h"
#include "runtime/storage/table_file.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace karvento {

class FileManager;
struct Session;

// The transaction of one record's write through its relation manager, open to what the write carries
// along (AlsoWrites): sums read over other tables and values stored into their rows, all through the
// written table's connection, so that they are committed or rolled back together with the record.
class WriteTransaction {
public:
    WriteTransaction(FileManager& written, const RecordImage* asRead);

    const TableDef& written() const;
    // The values a field of the written record links by: as it is written (or deleted) and, for a change,
    // as it was read; each value once, blank ones left out.
    std::vector<storage::SqlValue> linkValues(const Field& field) const;
    // Adds up fields of one table, as the lists add them (text read as plain decimal numbers), over its
    // rows whose `where` field equals the value; false when the read failed.
    bool sums(const Field& where, const storage::SqlValue& value, const std::vector<const Field*>& summed,
              std::vector<double>& totals);
    // Stores the values into fields of the rows of `where`'s table whose `where` equals the value.
    bool store(const Field& where, const storage::SqlValue& value,
               const std::vector<std::pair<const Field*, storage::SqlValue>>& values);
    std::string errorText() const;

private:
    friend class FileManager;
    friend class RelationManager;
    // The schemas the tables were attached under to the written table's connection ("" where attaching
    // failed: those can't be read or written).
    void useSchemas(const std::vector<const TableDef*>& tables, const std::vector<std::string>& schemas);
    const std::string* schemaOf(const TableDef& table) const;
    // After the commit: the thread's records as read for change take the values stored into them, so that
    // their own store does not take those for another workstation's change.
    void afterCommit(Session& session) const;

    struct Stored {
        const TableDef* table;
        std::int64_t rowid;
        std::vector<std::pair<int, storage::SqlValue>> values;
    };
    FileManager& written_;
    const RecordImage* asRead_;
    std::vector<std::pair<std::string, std::string>> schemas_; // file name, schema
    std::vector<Stored> stored_;
};

// What a write carries along in its transaction: the other tables it reads or writes, and what it does
// there once the record is written or deleted. An answer other than 0 rolls the whole write back; `run`
// has then told the user why.
struct AlsoWrites {
    std::vector<const TableDef*> tables;
    std::function<int(WriteTransaction&)> run;
    explicit operator bool() const { return static_cast<bool>(run); }
};

// Both, one after the other, in the one transaction.
AlsoWrites together(AlsoWrites first, AlsoWrites then);

} // namespace karvento
