#pragma once

#include "dictionary/global_errors.h"
#include "runtime/record.h"
#include "runtime/storage/table_file.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace karvento {

struct Session;
class KeptRelatives;

// Where a table's reading stands: the record's position and the order it was read in.
struct FilePosition {
    std::int64_t rowid = 0;
    int key = -1;
    storage::SqlValue value;
    storage::Seek seek = storage::Seek::First;
};

struct SavedFile {
    RecordImage buffer;
    FilePosition position;
};

// A field of another table's record written in the transaction that stores a record: the record whose
// `match` field equals `sought` gets `field` set to `value`. Nothing else of that record is written, so
// what another window saved to it meanwhile stays; when no record matches, nothing is written.
struct FieldWrite {
    const Field* match;  // a field of the other table that finds its record (its unique key's)
    const Field* sought; // the value `match` must equal
    const Field* field;  // the field of the other table written
    const Field* value;  // the value it takes
};

// The table manager of one table on one logical thread (Access:<TABLE>): opens the table's file on its
// first use, reads records into the table's buffer, numbers, adds, stores and deletes single records,
// and reports failures through GlobalErrors.
class FileManager {
public:
    FileManager(Session& session, Record& buffer);
    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;

    const TableDef& def() const { return buffer_.def(); }
    Record& buffer() { return buffer_; }
    std::string fileName() const { return def().fileName; }

    int Open();
    int Close();
    int UseFile(); // the table opened on this thread and its file ready
    bool isOpen() const { return opens_ > 0; }
    bool readOnly() const { return file_.readOnly(); }

    // 0 found; Level::Notify none; Level::Fatal a failed read (after message 1, or 31 on a lock).
    int Fetch(const Key& key);    // when not found the buffer is cleared
    int TryFetch(const Key& key); // when not found the buffer keeps its contents
    // Reading in a key's order from the value in the buffer's key field (Set), or in the file's order.
    int Set(const Key& key);
    int Set();
    int Next();     // 0 read; Level::Notify at the end or on a failure (after message 1)
    int Previous(); // the same, backwards
    bool readFailed() const { return readFailed_; } // the last Next or Previous stopped on a failure
    // Reading in sequence ahead (reports): Next reads a batch at a time; the results are the same.
    void SetQuickScan(bool on) {
        quickScan_ = on;
        ahead_.clear();
    }

    int PrimeRecord(bool keepBuffer = false); // clears, and numbers and adds when the table numbers
    // Adds the buffer. A record numbered by PrimeRecord is stored over the record added then, while that
    // record is still as it was added; when it is gone, or another record stands in its place, the buffer
    // is added under the next number instead (and a message names it): nothing else is ever written over.
    int Insert();
    int TryInsert();
    // Insert, and in the same transaction the fields of other tables' records after the record is stored:
    // either all of it is written or none (message 28 names the other table whose write failed).
    int Insert(const std::vector<FieldWrite>& beside);
    int Update(); // stores the buffer over the current record, refusing a change made meanwhile
    int TryUpdate();
    int DeleteRecord(bool query = false); // 0 deleted, Level::Cancel declined, Level::Notify failed
    int CancelAutoInc();
    bool numberPending() const { return primed_.has_value(); }
    // The record PrimeRecord numbered and added, as it was added (and as this thread's own writes to it
    // left it), until it is stored or cancelled.
    struct Primed {
        std::int64_t rowid = 0;
        RecordImage image;
    };
    const std::optional<Primed>& primed() const { return primed_; }
    // Inside a transaction: whether the primed record still stands in its place as it was added (the
    // figures its children keep in it aside: their writes work them out again), or is gone, or another
    // record stands there; Unread when it could not be read.
    enum class Standing { Stands, Gone, Replaced, Unread };
    Standing primedStanding();

    RecordImage SaveBuffer() const { return buffer_.image(); }
    void RestoreBuffer(const RecordImage& saved) { buffer_.restore(saved); }
    bool EqualBuffer(const RecordImage& saved) const { return buffer_.image() == saved; }
    SavedFile SaveFile() const { return {buffer_.image(), position_}; }
    void RestoreFile(const SavedFile& saved);
    FilePosition Position() const { return position_; }
    int TryReGet(const FilePosition& position); // reads the record at that position again

    // The record as read for change: Update refuses when the stored row no longer equals it.
    void watch() { asRead_ = buffer_.image(); }
    const RecordImage& asRead() const { return asRead_; }
    std::int64_t rowid() const { return position_.rowid; }

    storage::TableFile& file() { return file_; }
    Session& session() { return session_; }

    // A write of this thread's own to fields of a record (a repair's figures, while its lines are stored):
    // when it is the record held for change, or the one primed, the record as read (as primed) follows it,
    // so that saving the record later is no clash with another workstation.
    void followOwnWrite(std::int64_t rowid, const RecordImage& stored, const std::vector<int>& fields);

    // Makes the files of other tables ready, attaches them to this table's connection (their schema
    // names into `schemas`, "" where attaching failed) and begins one transaction over all of them
    // (message 24 when it can't begin).
    int beginWith(const std::vector<const TableDef*>& others, std::vector<std::string>& schemas);
    // Used by the relation manager inside its transactions.
    void setCurrent(std::int64_t rowid);
    void clearPending() { primed_.reset(); }
    int throwFor(int number, const std::string& message = {});

private:
    // How one attempt at adding the buffer writes it.
    enum class Adding { OverPrimed, Numbered, New };
    enum class Added { Done, NotThere, Taken, Failed };

    MessageArgs messageArgs(const std::string& message = {}) const;
    int openFile();
    int read(storage::Seek seek);
    int number(const Key& key, const std::vector<FieldWrite>& beside, bool relatives);
    int insert(bool quiet, const std::vector<FieldWrite>& beside);
    Added add(Adding how, const Key* key, const std::vector<FieldWrite>& beside, bool relatives, bool quiet);
    int store(bool quiet);
    int fetch(const Key& key, bool clearWhenMissing);
    bool beginKept(KeptRelatives& kept);
    bool endKept(KeptRelatives& kept, bool ok);

    Session& session_;
    Record& buffer_;
    storage::TableFile file_;
    int opens_ = 0;
    bool writable_ = true;
    std::optional<Primed> primed_;
    bool quickScan_ = false;
    bool readFailed_ = false;
    FilePosition position_;
    RecordImage asRead_;
    struct Ahead {
        std::int64_t rowid;
        RecordImage image;
    };
    std::deque<Ahead> ahead_; // records read ahead under quick scan, in order
};

} // namespace karvento
