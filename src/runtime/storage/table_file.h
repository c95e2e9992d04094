#pragma once

#include "runtime/record.h"
#include "runtime/storage/sealed_file.h"
#include "runtime/storage/sqlite.h"

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace karvento::storage {

// A value as SQL holds it: stored text (right-trimmed) or an integer (decimals scaled by 10^places).
using SqlValue = std::variant<std::int64_t, std::string>;

SqlValue sqlValueOf(const Field& field);
// The value `source` takes once stored in a field declared as `target` (LONG into DECIMAL(11,0) etc.).
SqlValue sqlValueFor(const FieldDef& target, const Field& source);

// A field's column as SQL names it, for filter fragments built by the program's own code.
std::string columnSql(const FieldDef& field);

enum class OpenResult { Ok, Missing, AccessDenied, KeysDamaged, Failed };
enum class WriteResult { Ok, Duplicate, Changed, Gone, Busy, ReadOnly, Failed };

// Tests only: the next `count` writes of that kind to the table labelled `table` (a cascade's child rows
// included, one write each) fail as a storage error with `errorText`. Off until armed.
enum class WriteKind { Insert, Update, Delete };
void injectWriteFaults(const std::string& table, WriteKind kind, int count, const std::string& errorText);
void clearInjectedWriteFaults();

// Where a read in key order starts, relative to a (key value, position) point.
enum class Seek { First, Last, AtOrAfter, After, AtOrBefore, Before };

// One column of an order given by fields instead of a key (a list sorted by its column headings).
struct SortTerm {
    int field = 0;
    bool descending = false;
};

// What a reader reads: the order (a key, or -1 for the file's own order), a range on the key's field,
// and a filter: an SQL fragment built by the program's own code, with its values bound to its '?'.
// With sort terms the rows come in their order instead (the key still limits: range, optional key).
struct ReadSpec {
    int key = -1;
    std::vector<SortTerm> sort;
    bool hasLow = false, hasHigh = false;
    SqlValue low, high;
    std::string filter;
    std::vector<SqlValue> filterValues;
};

// One table's file on one connection: the table's rows with rowid as the record's position, one
// column per field, one index per key.
class TableFile {
public:
    explicit TableFile(const TableDef& def);
    ~TableFile() { close(); }
    TableFile(const TableFile&) = delete;
    TableFile& operator=(const TableFile&) = delete;

    const TableDef& def() const { return def_; }
    std::string path() const { return path_; }
    const std::string& errorText() const { return error_; }
    bool lastReadMetALock() const { return lockedRead_; } // the last failed read waited 2 s on another holder
    bool lastReadRefused() const { return refusedRead_; } // SQLite refused the last read's statement itself

    // A file that another program holds locked counts as access denied; opened read-only, it is used
    // all the same and its reads wait for the lock as any read does.
    OpenResult open(const std::string& directory, bool writable);
    bool create(const std::string& directory); // an empty file with the table and its keys
    bool rebuildKeys();                        // recreates the key indexes as declared
    void close();
    bool isOpen() const { return db_.isOpen(); }
    bool readOnly() const { return readOnly_; }

    // One transaction on this connection, covering attached files too. BEGIN IMMEDIATE waits 2 s at most.
    // A sealed file is held from begin to commit or rollback: its other writers wait.
    bool begin();
    bool commit();
    void rollback();
    bool inTransaction() const { return db_.inTransaction(); }
    // Joins another table's file to this connection; answers the schema name to use ("" on failure). A file
    // joined already answers the name it was joined under.
    std::string attach(const TableDef& other);
    void detachAll();

    WriteResult insert(const Record& record, std::int64_t& rowid, int& duplicateKey);
    // Stores `record` at rowid; with asRead, only if the stored row still equals it.
    WriteResult update(std::int64_t rowid, const Record& record, const RecordImage* asRead,
                       int& duplicateKey);
    WriteResult remove(std::int64_t rowid);
    bool read(std::int64_t rowid, Record& record); // false when the row is gone or on error
    bool matches(std::int64_t rowid, const RecordImage& asRead, bool& gone);

    // The records the read's range and filter take, read in the file's own order (the key counts only for
    // what it leaves out), one group per value of the field `group` (texts equal as the keys compare them)
    // with the exact sum of the number field `field`; the groups in key order, each with the value it was
    // first read with. Answers the records read, -1 on error.
    struct GroupSum {
        SqlValue value;
        Decimal sum;
        bool operator==(const GroupSum&) const = default;
    };
    std::int64_t groupSums(const ReadSpec& spec, int group, int field, std::vector<GroupSum>& groups);
    // The first record whose key value equals `value` (in key order); 0 when none, -1 on error.
    std::int64_t findEqual(int key, const SqlValue& value, Record& out);
    // Reads up to `count` records from a point in the read's order, calling `row` with each one loaded
    // into `buffer`; `row` answers false to stop. Answers the number read, -1 on error.
    int readPage(const ReadSpec& spec, Seek seek, const SqlValue& value, std::int64_t rowid, int count,
                 Record& buffer, const std::function<bool(std::int64_t)>& row);
    // The same with a point of one value per column of the order (the key's field, or each sort term).
    // A point shorter than the order compares only its leading columns and ignores the rowid.
    int readOrdered(const ReadSpec& spec, Seek seek, const std::vector<SqlValue>& point, std::int64_t rowid,
                    int count, Record& buffer, const std::function<bool(std::int64_t)>& row);
    // A record's values for the columns of the read's order, as readOrdered takes them.
    std::vector<SqlValue> orderPoint(const ReadSpec& spec, const Record& record) const;
    std::int64_t count(const ReadSpec& spec);
    // Adds up fields exactly (text fields read only as plain decimal numbers, 0 when they are none) over up
    // to `limit` records of the read after a position (rowid 0: from the start), in the file's own order,
    // and moves the position past them; the statement is finished before it answers. Answers the records
    // read (below the limit at the end), -1 on error. Long sums go chunk by chunk, so that other windows
    // get their turn.
    int sums(const ReadSpec& spec, const std::vector<int>& fields, std::vector<Decimal>& totals,
             std::int64_t& rowid, int limit);
    // The first and the last record of the read's order into `buffer`: its rowid, 0 when none, -1 on error.
    std::int64_t first(const ReadSpec& spec, Record& buffer) { return edge(spec, Seek::First, buffer); }
    std::int64_t last(const ReadSpec& spec, Record& buffer) { return edge(spec, Seek::Last, buffer); }
    // Highest value of a numeric key (0 when the key holds no record); -1 on error.
    std::int64_t highest(int key);

    // Cascades on a file attached to this connection (schema from attach()). Children are found by
    // the value of their linking field, the same way their key compares.
    WriteResult deleteWhere(const std::string& schema, const TableDef& child, int field,
                            const SqlValue& value, const std::function<void(int)>& afterEachRow,
                            int& deleted);
    // The positions of the rows of a table of this connection whose field equals the value.
    WriteResult rowidsWhere(const std::string& schema, const TableDef& table, int field,
                            const SqlValue& value, std::vector<std::int64_t>& rowids);
    // Deletes the row at that position of a table of this connection; a row already gone is no failure.
    WriteResult removeIn(const std::string& schema, const TableDef& table, std::int64_t rowid);
    // Deletes the children of the parent row at that position (a cascade of its deletion): the rows of
    // `child` whose field equals the parent's non-blank linking field.
    WriteResult removeChildrenOf(const std::string& parentSchema, const TableDef& parent, int parentField,
                                 std::int64_t rowid, const std::string& childSchema, const TableDef& child,
                                 int childField);
    WriteResult updateWhere(const std::string& schema, const TableDef& child, int field, const SqlValue& from,
                            const SqlValue& to, int& changed);
    // Sets one field of the records of an attached file whose `match` field equals `sought` (compared as
    // their key compares); nothing else of those records is written.
    WriteResult setWhere(const std::string& schema, const TableDef& table, int match, const SqlValue& sought,
                         int field, const SqlValue& value, int& changed);

    // Relatives on a file attached to this connection (or on this file itself, schema "main"): the rows of
    // `table` whose `field` equals `value`, found the way the cascades find them.
    // The first of them in the file's order into `out`, a record of that table: its rowid, 0 when none, -1
    // on error.
    std::int64_t readWhere(const std::string& schema, const TableDef& table, int field, const SqlValue& value,
                           Record& out);
    // The row at that position of a table of this connection into `out`, a record of that table: its
    // rowid, 0 when it is gone, -1 on error.
    std::int64_t readAt(const std::string& schema, const TableDef& table, std::int64_t rowid, Record& out);
    // Their exact sums of fields, as sums() adds them; false on error.
    bool sumWhere(const std::string& schema, const TableDef& table, int field, const SqlValue& value,
                  const std::vector<int>& fields, std::vector<Decimal>& totals);
    // Sets fields of all of them to values: (field, value) pairs; `changed` counts the rows written.
    WriteResult setWhere(const std::string& schema, const TableDef& table, int field, const SqlValue& value,
                         const std::vector<std::pair<int, SqlValue>>& values, int& changed);
    // Stores some fields of `record` (a record of that table) into its row at rowid.
    WriteResult storeFields(const std::string& schema, std::int64_t rowid, const Record& record,
                            const std::vector<int>& fields);

    // Bulk writers (fixture tool, tests) may use the connection directly.
    Connection& connection() { return db_; }

private:
    enum class Stored { Same, Changed, Gone, Unread };

    const TableDef& owner() const { return def_.sharesFileOf ? *def_.sharesFileOf : def_; }
    WriteResult fail(int rc);
    Statement* statement(const std::string& sql); // null when SQLite can't prepare it now (errorText)
    void readFailed(int rc);                      // errorText, and whether a lock was met
    std::int64_t readFirst(Statement* prepared, const SqlValue& value, Record& out);
    Stored stored(std::int64_t rowid, const RecordImage& asRead);
    bool injectedFault(const TableDef& table, WriteKind kind); // true when an armed test fault fires
    int findDuplicate(const Record& record, std::int64_t rowid);
    void bindRecord(Statement& s, const Record& record, int first);
    void load(Statement& s, Record& record);
    std::string keyTerm(int key) const;                // an optional key's "field <> blank AND "
    static bool singleValue(const ReadSpec& spec);     // a range from a value to the same value
    std::string specTerms(const ReadSpec& spec) const; // key, range and filter terms, each with " AND "
    // Binds them from parameter `first` on; answers the next parameter.
    int bindSpec(Statement& s, const ReadSpec& spec, int first = 1) const;
    int readFrom(const ReadSpec& spec, const std::string& from, const std::vector<SqlValue>& values,
                 const std::string& order, int count, Record& buffer,
                 const std::function<bool(std::int64_t)>& row, bool& stopped);
    std::int64_t edge(const ReadSpec& spec, Seek seek, Record& buffer);
    // Runs a write whose one parameter is a row's position.
    WriteResult writeWithRowid(const std::string& sql, std::int64_t rowid);
    // Sealed files: the image in memory is read from the file, and each change is written whole.
    bool readImage(bool writable);
    bool loadImage(const std::vector<std::uint8_t>& sealed, bool writable);
    bool sealedBytes(std::vector<std::uint8_t>& out);
    bool holdImage();    // takes the writers' lock and starts from the image on disk
    bool persistImage(); // writes the image back; on failure goes back to the image as stored
    template <class Change> WriteResult writing(Change change);

    const TableDef& def_;
    Connection db_;
    std::string directory_, path_, error_;
    bool readOnly_ = false;
    bool lockedRead_ = false;
    bool refusedRead_ = false;
    std::string columns_; // "rowid, c1, c2, ..., memo"
    int attached_ = 0;
    std::vector<std::pair<std::string, std::string>> attachedFiles_; // file name, schema
    SealedFile sealedFile_;
    std::vector<std::uint8_t> sealed_; // the sealed bytes the image in memory was read from or written as
};

} // namespace karvento::storage
