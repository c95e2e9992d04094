/*
 * Maps one table definition onto an SQLite file. It creates the table and its key indexes, checks
 * them on open, and reads and writes records through cached statements: by rowid, in key or sort
 * order, as sums, and as cascades over attached files. An encrypted table lives in an in-memory
 * database deserialized from a sealed image. A change outside a transaction takes the sealed
 * file's writers' lock, reloads the image if another writer changed it, applies the change and
 * seals the result back before unlocking. A transaction holds that lock from begin() until
 * commit() or rollback(). Errors are kept as text in error_, and lockedRead_ and refusedRead_ tell
 * a busy file apart from a refused statement.
 */
#include "runtime/storage/table_file.h"

#include "runtime/collation.h"
#include "runtime/decimal.h"
#include "runtime/storage/open_transactions.h"
#include "runtime/storage/sealed_image.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace karvento::storage {

namespace {

std::string column(const FieldDef& f) {
    return quoted(f.column);
}
bool isText(FieldType t) {
    return t == FieldType::String || t == FieldType::Memo;
}

// Columns are never NULL: blank is '' or 0. Only String fields compare in the key collation, so
// memo text compares as plain bytes. A String field "n" gives `"n" TEXT NOT NULL DEFAULT ''
// COLLATE KEYTEXT`.
std::string columnDecl(const FieldDef& f) {
    return column(f) + (isText(f.type) ? " TEXT NOT NULL DEFAULT ''" : " INTEGER NOT NULL DEFAULT 0") +
           (f.type == FieldType::String ? std::string(" COLLATE ") + keyCollation : "");
}

std::string blankOf(const FieldDef& f) {
    return isText(f.type) ? "''" : "0";
}

// Table "t" with key "k" gives index "t_k", the name open() looks up in the schema.
std::string indexName(const TableDef& t, const KeyDef& k) {
    return t.sqlTable + "_" + k.name;
}

// The CREATE statement of a key's index, as SQLite keeps it in the file's schema.
std::string indexSql(const TableDef& t, const KeyDef& k) {
    // open() compares this text with sqlite_schema byte for byte, so any change here makes
    // existing files report damaged keys until rebuildKeys runs.
    const FieldDef& f = t.fields[k.field];
    std::string sql = std::string(k.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                      quoted(indexName(t, k)) + " ON " + quoted(t.sqlTable) + "(" + column(f) + ")";
    // An optional key leaves blank values out of its index. For an integer field "n" this appends
    // ` WHERE "n" <> 0`, so blanks may repeat even under a unique key.
    if (k.optional) sql += " WHERE " + column(f) + " <> " + blankOf(f);
    return sql;
}

// The optional key's predicate ("col <> blank AND ") where the field's only keys are optional: their
// indexes are partial, and SQLite reads such an index only when the statement states its predicate.
std::string partialTerm(const TableDef& t, int field) {
    // The loop returns "" as soon as any full index covers the field, because SQLite can then use
    // that index without a predicate. A field with no key at all also gets "".
    bool optional = false;
    for (const KeyDef& k : t.keys) {
        if (k.field != field) continue;
        if (!k.optional) return "";
        optional = true;
    }
    const FieldDef& f = t.fields[std::size_t(field)];
    return optional ? column(f) + " <> " + blankOf(f) + " AND " : "";
}

// Whether a sought value may be one that an optional key leaves out: blank as the keys compare texts, or 0.
bool mayBeBlank(const FieldDef& f, const SqlValue& value) {
    // Matching is deliberately broad. Text sought in a number column, or a number sought in a text
    // column, counts as possibly blank. Text counts as blank when the key order ignores all of it,
    // so "   " compares equal to "".
    if (const auto* text = std::get_if<std::string>(&value))
        return !isText(f.type) || compareKeys(*text, "") == 0;
    return isText(f.type) || std::get<std::int64_t>(value) == 0;
}

// Whether a value sought in a field is one record's at most: the field's key is unique and holds it.
bool uniqueValue(const TableDef& t, int field, const SqlValue& value) {
    // A value that may be blank is never unique under an optional key, because blank rows sit
    // outside that key's index and may repeat.
    for (const KeyDef& k : t.keys)
        if (k.field == field && k.unique && !(k.optional && mayBeBlank(t.fields[std::size_t(field)], value)))
            return true;
    return false;
}

// The rows whose field equals a value, found through the field's key. A blank value is sought without
// the optional key's predicate, over the whole table: its rows are in no partial index.
std::string equalTerm(const TableDef& t, int field, const SqlValue& value) {
    // With an optional key on "n", the value 5 gives `"n" <> 0 AND "n" = ?` and may use the
    // partial index, while 0 gives `"n" = ?` and scans.
    const FieldDef& f = t.fields[std::size_t(field)];
    return (mayBeBlank(f, value) ? "" : partialTerm(t, field)) + column(f) + " = ?";
}

bool busy(int rc) {
    // The low byte of an extended result code is its primary code.
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

// A file whose owner may not write it counts as read-only, whoever runs the program.
bool fileWritable(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return false;
    // A failed stat counts as not writable. Both the owner's write bit and the current user's
    // access are required.
    return (st.st_mode & S_IWUSR) && ::access(path.c_str(), W_OK) == 0;
}

void bindValue(Statement& s, int i, const SqlValue& v) {
    if (const auto* n = std::get_if<std::int64_t>(&v))
        s.bind(i, *n);
    else
        s.bind(i, std::get<std::string>(v));
}

// "rowid, c1, c2, ..., memo": what a read of a whole record selects.
std::string columnsOf(const TableDef& t) {
    // rowid comes first, so load() reads fields from column 1 and readFirst reads the rowid from
    // column 0.
    std::string columns = "rowid";
    for (const FieldDef& f : t.fields)
        columns += ", " + column(f);
    if (t.hasMemo) columns += ", " + column(t.memo);
    return columns;
}

constexpr std::int64_t pow10(int n) {
    // Multiplies n times, so n <= 0 gives 1.
    std::int64_t r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// What the columns of summed fields add up to, exactly: numbers as whole scaled integers (they become
// decimals once, at the end); text only as a plain decimal number ("116", "-58.5"), anything else (words,
// hex, exponents, "inf") as 0.
class SummedColumns {
public:
    SummedColumns(const TableDef& table, const std::vector<int>& fields) {
        for (int f : fields)
            defs_.push_back(&table.fields[f]);
        // Numeric columns accumulate in Int128, one per summed field, in the same order as
        // `fields`.
        scaled_.assign(fields.size(), 0);
        texts_.assign(fields.size(), Decimal());
    }
    // Adds the row's columns from `first` on.
    void add(Statement& s, int first) {
        for (std::size_t c = 0; c < defs_.size(); ++c) {
            const int col = first + static_cast<int>(c);
            // Text that Decimal::parse refuses adds 0 instead of failing the sum.
            if (isText(defs_[c]->type))
                texts_[c] += Decimal::parse(s.text(col)).value_or(Decimal());
            else
                scaled_[c] += s.integer(col);
        }
    }
    // Adds what the rows summed to the totals.
    void addTo(std::vector<Decimal>& totals) const {
        // Conversion happens once per call. A field with 2 places and a scaled sum of 11650 adds
        // 116.50.
        for (std::size_t c = 0; c < defs_.size(); ++c)
            totals[c] +=
                isText(defs_[c]->type) ? texts_[c] : Decimal::fromScaled(scaled_[c], defs_[c]->places);
    }

private:
    std::vector<const FieldDef*> defs_;
    std::vector<Int128> scaled_;
    std::vector<Decimal> texts_;
};

} // namespace

std::string columnSql(const FieldDef& field) {
    return column(field);
}

SqlValue sqlValueOf(const Field& field) {
    // Stored form, exactly as bound and compared in the file.
    if (field.isText()) return field.storedText();
    return field.storedInteger();
}

SqlValue sqlValueFor(const FieldDef& target, const Field& source) {
    // A text target takes the source's text whatever its type. A text source is read as a whole
    // number and scaled to the target's places.
    if (isText(target.type)) return source.text();
    if (source.isText()) return source.toInt() * pow10(target.type == FieldType::Decimal ? target.places : 0);
    int from = source.type() == FieldType::Decimal ? source.places() : 0;
    int to = target.type == FieldType::Decimal ? target.places : 0;
    std::int64_t v = source.storedInteger();
    // Rescales between place counts, truncating toward zero. A stored value of 12345 with 2 places
    // becomes 1234 with 1 place, or 123450 with 3 places.
    return to >= from ? v * pow10(to - from) : v / pow10(from - to);
}

TableFile::TableFile(const TableDef& def)
    : def_(def)
    , columns_(columnsOf(def)) {}

// ---- opening

OpenResult TableFile::open(const std::string& directory, bool writable) {
    // Releases any earlier connection, attachments and sealed-file lock before the new path is
    // set.
    close();
    directory_ = directory.empty() ? "." : directory;
    path_ = directory_ + "/" + def_.fileName;
    struct stat st;
    // A file that cannot be stat'ed is reported missing, whatever the cause.
    if (::stat(path_.c_str(), &st) != 0) {
        error_ = "El archivo no existe";
        return OpenResult::Missing;
    }
    if (!S_ISREG(st.st_mode)) {
        // A directory or a device where the table's file should be: no table file at all.
        error_ = std::strerror(S_ISDIR(st.st_mode) ? EISDIR : ENODEV);
        return OpenResult::Failed;
    }
    // Checked before SQLite opens the file, so a write-protected file is refused as AccessDenied
    // rather than opened read-only.
    if (writable && !fileWritable(path_)) {
        error_ = "Acceso denegado";
        return OpenResult::AccessDenied;
    }
    readOnly_ = !writable;
    // An encrypted file is never opened by SQLite itself. Its decrypted image is loaded into an
    // in-memory database, read-only when `writable` is false.
    if (def_.encrypted) {
        if (!readImage(writable)) return OpenResult::Failed;
    } else {
        // Opened without SQLITE_OPEN_CREATE, so a file removed since the stat is not silently
        // recreated empty.
        int rc = db_.open(path_, writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY);
        if (rc != SQLITE_OK) {
            error_ = sqlite3_errstr(rc);
            db_.close();
            return rc == SQLITE_READONLY || rc == SQLITE_PERM ? OpenResult::AccessDenied : OpenResult::Failed;
        }
        // SQLite may still open a write-protected file read-only when asked for read-write, so the
        // result is checked again.
        if (writable && db_.readOnly()) {
            error_ = "Acceso denegado";
            db_.close();
            return OpenResult::AccessDenied;
        }
    }
    // Cheap checks only: the table is there and its indexes are the declared keys.
    const TableDef& t = owner();
    std::map<std::string, std::string> found;
    bool hasTable = false;
    // Prepared directly rather than through the statement cache, and finalized whether or not it
    // ran.
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_.handle(), "SELECT type, name, sql FROM sqlite_schema WHERE tbl_name = ?",
                                -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, t.sqlTable.c_str(), -1, SQLITE_TRANSIENT);
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            std::string type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            const unsigned char* sql = sqlite3_column_text(stmt, 2);
            if (type == "table") hasTable = true;
            // Indexes SQLite makes for constraints have no SQL and are ignored. Only created
            // indexes are compared with the declared keys.
            if (type == "index" && sql)
                found[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))] =
                    reinterpret_cast<const char*>(sql);
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        error_ = db_.errorText();
        // Held by another program's write: read-only, the file is used as it comes; its keys are
        // checked by the open that can write it.
        if (busy(rc) && readOnly_) return OpenResult::Ok;
        bool corrupt = (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB;
        db_.close();
        // A writable open that finds the file busy is refused as AccessDenied. Corrupt or
        // non-database content reports damaged keys, and anything else reports Failed.
        if (busy(rc)) return OpenResult::AccessDenied;
        return corrupt ? OpenResult::KeysDamaged : OpenResult::Failed;
    }
    if (!hasTable) {
        // An empty file (made by another program, or by a workstation creating it right now).
        if (readOnly_) {
            error_ = "La tabla no existe en el archivo";
            db_.close();
            return OpenResult::Failed;
        }
        // create() uses IF NOT EXISTS throughout, so a table another workstation made in the
        // meantime is kept. The reopen then runs the key checks on the result.
        if (!create(directory_)) return OpenResult::Failed;
        return open(directory, writable);
    }
    std::size_t expected = 0;
    for (const KeyDef& k : t.keys) {
        auto it = found.find(indexName(t, k));
        // A declared key whose index is missing, or whose SQL differs in any byte, is reported by
        // its label.
        if (it == found.end() || it->second != indexSql(t, k)) {
            error_ = "Clave " + k.label + " dañada";
            return OpenResult::KeysDamaged;
        }
        ++expected;
    }
    // Undeclared indexes also count as damage. Two declared keys with three created indexes in the
    // file fail here.
    if (found.size() != expected) {
        error_ = "Claves no declaradas en el archivo";
        return OpenResult::KeysDamaged;
    }
    return OpenResult::Ok;
}

bool TableFile::create(const std::string& directory) {
    directory_ = directory.empty() ? "." : directory;
    path_ = directory_ + "/" + def_.fileName;
    const TableDef& t = owner();
    // Built as one script so that the table and every index appear together.
    std::string sql = "CREATE TABLE IF NOT EXISTS " + quoted(t.sqlTable) + " (";
    for (std::size_t i = 0; i < t.fields.size(); ++i)
        sql += (i ? ", " : "") + columnDecl(t.fields[i]);
    if (t.hasMemo) sql += ", " + columnDecl(t.memo);
    sql += ");";
    for (const KeyDef& k : t.keys) {
        std::string idx = indexSql(t, k);
        // Inserted after " INDEX " (7 characters): `CREATE UNIQUE INDEX "t_k"` becomes `CREATE
        // UNIQUE INDEX IF NOT EXISTS "t_k"`, so an existing index is left as it is.
        idx.insert(idx.find(" INDEX ") + 7, "IF NOT EXISTS ");
        sql += idx + ";";
    }
    if (def_.encrypted) {
        // Builds the schema in the in-memory database that open() may already hold, or in a fresh
        // one. It seals that image and creates the file, which keeps a file another program made
        // meanwhile. It closes the database so that the next open loads the file from disk.
        if (!db_.isOpen() && db_.open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK) {
            error_ = db_.errorText();
            return false;
        }
        if (db_.exec(sql) != SQLITE_OK) {
            error_ = db_.errorText();
            return false;
        }
        std::vector<std::uint8_t> sealed;
        sealedFile_.setPath(path_);
        bool ok = sealedBytes(sealed);
        if (ok && !sealedFile_.create(sealed)) {
            error_ = sealedFile_.errorText();
            ok = false;
        }
        db_.close();
        return ok;
    }
    Connection c;
    int rc = c.open(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // One immediate transaction, so another workstation never sees the table without its indexes.
    if (rc == SQLITE_OK) rc = c.exec("BEGIN IMMEDIATE;" + sql + "COMMIT;");
    if (rc != SQLITE_OK) {
        // If the connection never opened, only the result code can describe the error.
        error_ = c.isOpen() ? c.errorText() : sqlite3_errstr(rc);
        return false;
    }
    return true;
}

bool TableFile::rebuildKeys() {
    if (!db_.isOpen()) {
        readOnly_ = false;
        // When nothing is open, the file is opened writable, and an encrypted one is decrypted
        // into memory first.
        if (def_.encrypted ? !readImage(true) : db_.open(path_, SQLITE_OPEN_READWRITE) != SQLITE_OK) {
            error_ = db_.isOpen() ? db_.errorText() : error_;
            return false;
        }
    }
    if (readOnly_) {
        error_ = "El archivo no está abierto para escritura";
        return false;
    }
    const TableDef& t = owner();
    // Every index on the table goes, then the declared ones are built again from the rows. A file that
    // SQLite can't read at all is left as it is.
    auto rebuild = [&] {
        // Every created index on the table is collected first, undeclared ones included, because
        // dropping while the schema query is still stepping is avoided.
        std::vector<std::string> names;
        Statement* found = statement(
            "SELECT name FROM sqlite_schema WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL");
        if (!found) return WriteResult::Failed;
        {
            Using s(*found);
            s->bind(1, t.sqlTable);
            int rc;
            while ((rc = s->step()) == SQLITE_ROW)
                names.emplace_back(s->text(0));
            if (rc != SQLITE_DONE) return fail(rc);
        }
        std::string sql = "BEGIN IMMEDIATE;";
        for (const std::string& n : names)
            sql += "DROP INDEX IF EXISTS " + quoted(n) + ";";
        for (const KeyDef& k : t.keys)
            sql += indexSql(t, k) + ";";
        sql += "COMMIT;";
        // Drops and creates commit together. REINDEX then rebuilds the table's remaining indexes
        // with the current collation. On failure an open transaction is rolled back so that no
        // half-rebuilt key set stays.
        if (db_.exec(sql) != SQLITE_OK || db_.exec("REINDEX " + quoted(t.sqlTable)) != SQLITE_OK) {
            error_ = db_.errorText();
            if (db_.inTransaction()) db_.exec("ROLLBACK");
            return WriteResult::Failed;
        }
        return WriteResult::Ok;
    };
    // Through writing(), so an encrypted file's rebuilt image is sealed back to disk under the
    // writers' lock.
    return writing(rebuild) == WriteResult::Ok;
}

void TableFile::close() {
    // The attachment count is reset before the connection closes, because closing drops the
    // attachments anyway.
    attached_ = 0;
    attachedFiles_.clear();
    db_.close();
    sealedFile_.unlock();
}

// ---- sealed files

bool TableFile::readImage(bool writable) {
    sealedFile_.setPath(path_);
    std::vector<std::uint8_t> sealed;
    if (!sealedFile_.read(sealed)) {
        error_ = sealedFile_.errorText();
        return false;
    }
    // Only the file's bytes are read here. Opening them and building the database is loadImage's
    // work.
    return loadImage(sealed, writable);
}

bool TableFile::loadImage(const std::vector<std::uint8_t>& sealed, bool writable) {
    // A wrong password and bytes that are not a sealed image give the same message.
    auto image = openImage(sealed, ownerPassword());
    if (!image) {
        error_ = "Clave de acceso inválida";
        return false;
    }
    // The current in-memory database is dropped only after the new image has opened successfully.
    db_.close();
    if (db_.open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK) {
        error_ = db_.errorText();
        return false;
    }
    // At least one byte is allocated, so an empty image still gets a buffer. FREEONCLOSE hands the
    // buffer to SQLite, RESIZEABLE lets writes grow it, and READONLY refuses writes when the file
    // was opened for reading.
    auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(image->size() ? image->size() : 1));
    std::copy(image->begin(), image->end(), buffer);
    unsigned flags = SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE;
    if (!writable) flags |= SQLITE_DESERIALIZE_READONLY;
    if (sqlite3_deserialize(db_.handle(), "main", buffer, image->size(), image->size(), flags) != SQLITE_OK) {
        error_ = db_.errorText();
        db_.close();
        return false;
    }
    // The sealed bytes the image came from. holdImage compares them with the disk to detect
    // another writer, and persistImage falls back to them.
    sealed_ = sealed;
    return true;
}

bool TableFile::sealedBytes(std::vector<std::uint8_t>& out) {
    sqlite3_int64 size = 0;
    // Flags 0 make SQLite return a fresh copy, which must be released with sqlite3_free.
    unsigned char* data = sqlite3_serialize(db_.handle(), "main", &size, 0);
    if (!data) {
        error_ = "No se pudo leer la imagen de la tabla";
        return false;
    }
    std::vector<std::uint8_t> image(data, data + size);
    sqlite3_free(data);
    // The password is looked up on each call, so a changed environment variable changes the key
    // used from then on.
    out = sealImage(image, ownerPassword());
    return true;
}

// Another copy of the program may have written the file since this image was read: a change made over
// the older image would silently undo that writer's, so the image is read again first.
bool TableFile::holdImage() {
    std::vector<std::uint8_t> current;
    // On failure busy() tells whether another writer kept the lock beyond the wait.
    if (!sealedFile_.lock(current)) {
        error_ = sealedFile_.errorText();
        return false;
    }
    // Reloads only when the bytes on disk differ. Equal bytes mean the image in memory is already
    // current, and the run key is not touched.
    if (current != sealed_ && !loadImage(current, true)) {
        sealedFile_.unlock();
        return false;
    }
    return true;
}

bool TableFile::persistImage() {
    std::vector<std::uint8_t> sealed;
    if (sealedBytes(sealed)) {
        if (sealedFile_.replace(sealed)) {
            sealed_ = std::move(sealed);
            return true;
        }
        error_ = sealedFile_.errorText();
    }
    // Not written: what this copy shows goes back to what is stored.
    const std::string why = error_;
    // Reloading may fail and overwrite error_, so the first error is saved and restored.
    loadImage(sealed_, true);
    error_ = why;
    return false;
}

// Runs one change of the file. A sealed file's change outside a transaction is made under the writers'
// lock over the image on disk, and written back before the lock goes.
template <class Change> WriteResult TableFile::writing(Change change) {
    // Runs the change directly for a plain file, for a read-only open, or when the lock is already
    // held. In that last case a transaction is open and commit() will persist the change.
    if (!def_.encrypted || readOnly_ || sealedFile_.locked()) return change();
    // Busy when another writer kept the lock beyond the wait; Failed when the file could not be
    // read or opened.
    if (!holdImage()) return sealedFile_.busy() ? WriteResult::Busy : WriteResult::Failed;
    WriteResult result = change();
    // A change that fails is not persisted. The in-memory database keeps it until the next
    // holdImage reloads from disk, if the bytes there differ.
    if (result == WriteResult::Ok && !persistImage()) result = WriteResult::Failed;
    sealedFile_.unlock();
    return result;
}

// ---- transactions

bool TableFile::begin() {
    // For an encrypted file the lock is taken and the image refreshed before the SQL transaction
    // starts, so the transaction works on the newest image.
    if (def_.encrypted && !readOnly_ && !holdImage()) return false;
    int rc = db_.beginWrite();
    if (rc != SQLITE_OK) {
        error_ = db_.errorText();
        // Releases the lock taken above, because no rollback will run for a transaction that never
        // began.
        sealedFile_.unlock();
    } else {
        // Recorded only on success, so a failed begin leaves no open transaction to track.
        transactionBegun(db_);
    }
    return rc == SQLITE_OK;
}

bool TableFile::commit() {
    int rc = db_.exec("COMMIT");
    if (rc != SQLITE_OK) {
        error_ = db_.errorText();
        // rollback() also releases the sealed file's lock.
        rollback();
        return false;
    }
    // No lock means a plain file, or a read-only open, where COMMIT alone finishes the work.
    if (!sealedFile_.locked()) return true;
    bool ok = persistImage();
    sealedFile_.unlock();
    return ok;
}

void TableFile::rollback() {
    // A ROLLBACK outside a transaction would fail, so it is sent only when one is open.
    if (db_.inTransaction()) db_.exec("ROLLBACK");
    sealedFile_.unlock();
}

std::string TableFile::attach(const TableDef& other) {
    // The table's own file is always "main".
    if (other.fileName == def_.fileName) return "main";
    for (const auto& [file, schema] : attachedFiles_)
        if (file == other.fileName) return schema;
    // Schema names follow attach order: c1, c2, and so on. detachAll relies on that numbering.
    std::string schema = "c" + std::to_string(attached_ + 1);
    Statement* prepared = statement("ATTACH DATABASE ? AS " + schema);
    if (!prepared) return "";
    Using s(*prepared);
    // Attached files are looked up in the directory of this table's file.
    s->bind(1, directory_ + "/" + other.fileName);
    if (s->step() != SQLITE_DONE) {
        error_ = db_.errorText();
        return "";
    }
    ++attached_;
    // Recorded only after a successful ATTACH, so a failed attach can be tried again later.
    attachedFiles_.emplace_back(other.fileName, schema);
    return schema;
}

void TableFile::detachAll() {
    // Detaches from the highest number down to c1, one per counted attachment.
    for (; attached_ > 0; --attached_)
        db_.exec("DETACH DATABASE c" + std::to_string(attached_));
    attachedFiles_.clear();
}

// ---- injected faults (tests)

namespace {
struct InjectedFault {
    std::string table;
    WriteKind kind;
    int left;
    std::string errorText;
};
std::vector<InjectedFault>& injectedFaults() {
    static std::vector<InjectedFault> faults;
    return faults;
}
// Checked first, so that writes pay nothing while no test arms a fault.
std::atomic<bool> faultsArmed{false};
} // namespace

// Each armed entry makes the next `count` matching writes fail with `errorText`, so a count of 2
// fails two writes and lets the third through.
void injectWriteFaults(const std::string& table, WriteKind kind, int count, const std::string& errorText) {
    injectedFaults().push_back({table, kind, count, errorText});
    faultsArmed.store(true, std::memory_order_relaxed);
}

void clearInjectedWriteFaults() {
    injectedFaults().clear();
    // Disarming skips the list entirely on every later write.
    faultsArmed.store(false, std::memory_order_relaxed);
}

bool TableFile::injectedFault(const TableDef& table, WriteKind kind) {
    if (!faultsArmed.load(std::memory_order_relaxed)) return false;
    for (InjectedFault& f : injectedFaults()) {
        // Matches by the definition's label, not its file. The first entry with failures left wins
        // and loses one.
        if (f.left <= 0 || f.kind != kind || f.table != table.label) continue;
        --f.left;
        error_ = f.errorText;
        return true;
    }
    return false;
}

// ---- single records

Statement* TableFile::statement(const std::string& sql) {
    Statement* s = db_.tryPrepare(sql);
    // Records the error and whether the file was merely busy, for callers that only see null.
    if (!s) readFailed(sqlite3_extended_errcode(db_.handle()));
    return s;
}

void TableFile::readFailed(int rc) {
    error_ = db_.errorText();
    // lockedRead_ lets callers answer Busy instead of Failed.
    lockedRead_ = busy(rc);
}

WriteResult TableFile::fail(int rc) {
    error_ = db_.errorText();
    // Maps on the primary code, so all extended busy, locked and read-only codes are covered.
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return WriteResult::Busy;
    case SQLITE_READONLY:
        return WriteResult::ReadOnly;
    default:
        return WriteResult::Failed;
    }
}

void TableFile::bindRecord(Statement& s, const Record& record, int first) {
    int i = first;
    // Binds fields in definition order from `first`, matching the column order of columns_ without
    // rowid. The memo is bound last.
    for (int f = 0; f < record.fieldCount(); ++f) {
        const Field& field = record.field(f);
        if (field.isText())
            s.bind(i++, std::string_view(field.storedText()));
        else
            s.bind(i++, field.storedInteger());
    }
    if (def_.hasMemo)
        s.bind(i, std::string_view(record.memo() ? record.memo()->storedText() : std::string()));
}

void TableFile::load(Statement& s, Record& record) {
    // Column 0 is the rowid, so fields start at column 1.
    int col = 1;
    for (int f = 0; f < record.fieldCount(); ++f) {
        Field& field = record.field(f);
        if (field.isText())
            field.setStored(s.text(col++));
        else
            field.setStored(s.integer(col++));
    }
    // Any memo column follows the fields directly.
    if (record.memo()) record.memo()->setStored(s.text(col)); // selected with its table's columns
}

int TableFile::findDuplicate(const Record& record, std::int64_t rowid) {
    for (std::size_t k = 0; k < def_.keys.size(); ++k) {
        const KeyDef& key = def_.keys[k];
        if (!key.unique) continue;
        const FieldDef& f = def_.fields[key.field];
        // Looks for another row with the same value under each unique key; keyTerm keeps blanks
        // out for optional keys. An insert passes rowid 0, which excludes no stored row.
        Statement* prepared = statement("SELECT 1 FROM " + quoted(def_.sqlTable) + " WHERE " + column(f) +
                                        " = ? AND " + keyTerm(static_cast<int>(k)) + "rowid <> ? LIMIT 1");
        if (!prepared) return -1;
        Using s(*prepared);
        bindValue(*s, 1, sqlValueOf(record.field(key.field)));
        s->bind(2, rowid);
        // Answers the index of the first clashing key, or -1 when no key clashes or a query fails.
        if (s->step() == SQLITE_ROW) return static_cast<int>(k);
    }
    return -1;
}

WriteResult TableFile::insert(const Record& record, std::int64_t& rowid, int& duplicateKey) {
    // Checked before the lock, so an injected failure never touches the sealed file.
    if (injectedFault(def_, WriteKind::Insert)) return WriteResult::Failed;
    return writing([&] {
        std::string marks;
        for (int i = 0; i < record.fieldCount() + (def_.hasMemo ? 1 : 0); ++i)
            marks += i ? ",?" : "?";
        // Drops "rowid, " from the column list: `rowid, "a", "b"` becomes `"a", "b"`.
        std::string cols = columns_.substr(columns_.find(',') + 2);
        Statement* prepared =
            statement("INSERT INTO " + quoted(def_.sqlTable) + "(" + cols + ") VALUES(" + marks + ")");
        if (!prepared) return fail(sqlite3_extended_errcode(db_.handle()));
        Using s(*prepared);
        bindRecord(*s, record, 1);
        int rc = s->step();
        if (rc != SQLITE_DONE) {
            if ((rc & 0xff) == SQLITE_CONSTRAINT) {
                // The failed statement is reset before findDuplicate prepares and runs its own
                // statements.
                s->reset();
                duplicateKey = findDuplicate(record, 0);
                error_ = db_.errorText();
                return WriteResult::Duplicate;
            }
            return fail(rc);
        }
        // Valid only because the insert ran just now on this connection.
        rowid = sqlite3_last_insert_rowid(db_.handle());
        return WriteResult::Ok;
    });
}

WriteResult TableFile::update(std::int64_t rowid, const Record& record, const RecordImage* asRead,
                              int& duplicateKey) {
    return writing([&] {
        if (asRead) {
            // Runs inside writing(), so the stored record is compared under the same lock and
            // against the same image the update then changes.
            switch (stored(rowid, *asRead)) {
            case Stored::Same:
                break;
            case Stored::Changed:
                return WriteResult::Changed;
            case Stored::Gone:
                return WriteResult::Gone;
            case Stored::Unread:
                // The stored record could not be read; whether that is Busy or Failed depends on
                // why.
                return lockedRead_ ? WriteResult::Busy : WriteResult::Failed;
            }
        }
        // Checked after the comparison, so a test sees Changed or Gone before any injected
        // failure.
        if (injectedFault(def_, WriteKind::Update)) return WriteResult::Failed;
        std::string sets;
        for (const FieldDef& f : def_.fields)
            sets += (sets.empty() ? "" : ", ") + column(f) + " = ?";
        if (def_.hasMemo) sets += ", " + column(def_.memo) + " = ?";
        Statement* prepared =
            statement("UPDATE " + quoted(def_.sqlTable) + " SET " + sets + " WHERE rowid = ?");
        if (!prepared) return fail(sqlite3_extended_errcode(db_.handle()));
        Using s(*prepared);
        bindRecord(*s, record, 1);
        // The rowid placeholder comes after every field and the memo: 3 fields plus a memo put it
        // at ?5.
        s->bind(record.fieldCount() + (def_.hasMemo ? 2 : 1), rowid);
        int rc = s->step();
        if (rc != SQLITE_DONE) {
            if ((rc & 0xff) == SQLITE_CONSTRAINT) {
                s->reset();
                duplicateKey = findDuplicate(record, rowid);
                error_ = db_.errorText();
                return WriteResult::Duplicate;
            }
            return fail(rc);
        }
        // No row changed means the record was deleted in the meantime.
        return sqlite3_changes(db_.handle()) == 0 ? WriteResult::Gone : WriteResult::Ok;
    });
}

WriteResult TableFile::remove(std::int64_t rowid) {
    if (injectedFault(def_, WriteKind::Delete)) return WriteResult::Failed;
    return writing([&] {
        Statement* prepared = statement("DELETE FROM " + quoted(def_.sqlTable) + " WHERE rowid = ?");
        if (!prepared) return fail(sqlite3_extended_errcode(db_.handle()));
        Using s(*prepared);
        s->bind(1, rowid);
        int rc = s->step();
        if (rc != SQLITE_DONE) return fail(rc);
        // A missing row is reported with its own result and message, not as a failure.
        if (sqlite3_changes(db_.handle()) == 0) {
            error_ = "El registro ya no existe";
            return WriteResult::Gone;
        }
        return WriteResult::Ok;
    });
}

bool TableFile::read(std::int64_t rowid, Record& record) {
    // Cleared first so a stale busy flag never outlives the read that set it.
    lockedRead_ = false;
    Statement* prepared =
        statement("SELECT " + columns_ + " FROM " + quoted(def_.sqlTable) + " WHERE rowid = ?");
    if (!prepared) return false;
    Using s(*prepared);
    s->bind(1, rowid);
    int rc = s->step();
    if (rc == SQLITE_ROW) {
        load(*s, record);
        return true;
    }
    // A record that no longer exists is not a file error, so lockedRead_ stays false.
    if (rc == SQLITE_DONE)
        error_ = "El registro ya no existe";
    else
        readFailed(rc);
    return false;
}

TableFile::Stored TableFile::stored(std::int64_t rowid, const RecordImage& asRead) {
    lockedRead_ = false;
    Statement* prepared =
        statement("SELECT " + columns_ + " FROM " + quoted(def_.sqlTable) + " WHERE rowid = ?");
    if (!prepared) return Stored::Unread;
    Using s(*prepared);
    s->bind(1, rowid);
    int rc = s->step();
    if (rc == SQLITE_DONE) {
        error_ = "El registro ya no existe";
        return Stored::Gone;
    }
    if (rc != SQLITE_ROW) {
        readFailed(rc);
        return Stored::Unread;
    }
    int col = 1;
    // Texts are compared as bytes, not in key order, so a change of letter case alone still counts
    // as Changed.
    for (std::size_t f = 0; f < def_.fields.size(); ++f, ++col) {
        if (isText(def_.fields[f].type) ? s->text(col) != asRead.texts[f]
                                        : s->integer(col) != asRead.integers[f])
            return Stored::Changed;
    }
    if (def_.hasMemo && s->text(col) != asRead.memo) return Stored::Changed;
    return Stored::Same;
}

bool TableFile::matches(std::int64_t rowid, const RecordImage& asRead, bool& gone) {
    const Stored now = stored(rowid, asRead);
    // Gone is reported separately, because a missing record is not a mismatch the caller can
    // resolve.
    gone = now == Stored::Gone;
    return now == Stored::Same;
}

// ---- reading in key order

std::string TableFile::keyTerm(int key) const {
    // Key -1 stands for no key; only an optional key adds its blank-excluding predicate.
    if (key < 0 || !def_.keys[key].optional) return "";
    const FieldDef& f = def_.fields[def_.keys[key].field];
    return column(f) + " <> " + blankOf(f) + " AND ";
}

// The first row a statement of one bound value answers, loaded into `out`: its rowid, 0 for none, -1 on
// error.
std::int64_t TableFile::readFirst(Statement* prepared, const SqlValue& value, Record& out) {
    if (!prepared) return -1;
    Using s(*prepared);
    bindValue(*s, 1, value);
    int rc = s->step();
    // Answers 0 when no row matches, because no stored row has rowid 0.
    if (rc == SQLITE_DONE) return 0;
    if (rc != SQLITE_ROW) {
        readFailed(rc);
        return -1;
    }
    load(*s, out);
    // The rowid is column 0 of every whole-record select.
    return s->integer(0);
}

std::int64_t TableFile::findEqual(int key, const SqlValue& value, Record& out) {
    const FieldDef& f = def_.fields[def_.keys[key].field];
    lockedRead_ = false;
    // A unique key's value is one record: an order would only sort it.
    const std::string order = def_.keys[key].unique ? "" : " ORDER BY " + column(f) + ", rowid";
    Statement* prepared = statement("SELECT " + columns_ + " FROM " + quoted(def_.sqlTable) + " WHERE " +
                                    keyTerm(key) + column(f) + " = ?" + order + " LIMIT 1");
    return readFirst(prepared, value, out);
}

// A range of one value (a child list's parent) is asked as an equality: SQLite then reads the key's index,
// whose equal values lie in rowid order, instead of the whole table for a sum in rowid order.
bool TableFile::singleValue(const ReadSpec& spec) {
    // Both bounds must be present and equal as values.
    return spec.hasLow && spec.hasHigh && spec.low == spec.high;
}

std::string TableFile::specTerms(const ReadSpec& spec) const {
    // Empty when the spec names no key; ranges then cannot apply, and only filters are added.
    std::string k = spec.key >= 0 ? column(def_.fields[def_.keys[spec.key].field]) : "";
    std::string where = keyTerm(spec.key);
    // Every term ends in " AND ", so callers close the clause with "1" or a rowid term.
    // Placeholders appear in the order bindSpec binds them.
    if (singleValue(spec)) {
        where += k + " = ? AND ";
    } else {
        if (spec.hasLow) where += k + " >= ? AND ";
        if (spec.hasHigh) where += k + " <= ? AND ";
    }
    if (!spec.filter.empty()) where += "(" + spec.filter + ") AND ";
    return where;
}

int TableFile::bindSpec(Statement& s, const ReadSpec& spec, int first) const {
    // Answers the next free placeholder index for the caller's remaining binds.
    int i = first;
    if (singleValue(spec)) {
        bindValue(s, i++, spec.low);
    } else {
        if (spec.hasLow) bindValue(s, i++, spec.low);
        if (spec.hasHigh) bindValue(s, i++, spec.high);
    }
    for (const SqlValue& v : spec.filterValues)
        bindValue(s, i++, v);
    return i;
}

int TableFile::readPage(const ReadSpec& spec, Seek seek, const SqlValue& value, std::int64_t rowid, int count,
                        Record& buffer, const std::function<bool(std::int64_t)>& row) {
    const bool positioned = seek != Seek::First && seek != Seek::Last;
    std::vector<SqlValue> point;
    // An unordered read positions by rowid alone, so the value is not used.
    if (positioned && (spec.key >= 0 || !spec.sort.empty())) point.push_back(value);
    return readOrdered(spec, seek, point, rowid, count, buffer, row);
}

std::vector<SqlValue> TableFile::orderPoint(const ReadSpec& spec, const Record& record) const {
    std::vector<SqlValue> point;
    if (!spec.sort.empty()) {
        // Sort terms take precedence over the key, in the same order readOrdered builds its ORDER
        // BY.
        for (const SortTerm& t : spec.sort)
            point.push_back(sqlValueOf(record.field(t.field)));
    } else if (spec.key >= 0) {
        point.push_back(sqlValueOf(record.field(def_.keys[spec.key].field)));
    }
    return point;
}

int TableFile::readOrdered(const ReadSpec& spec, Seek seek, const std::vector<SqlValue>& point,
                           std::int64_t rowid, int count, Record& buffer,
                           const std::function<bool(std::int64_t)>& row) {
    // Last, Before and AtOrBefore read downward; only At* seeks include the position itself.
    const bool backward = seek == Seek::Last || seek == Seek::Before || seek == Seek::AtOrBefore;
    const bool positioned = seek != Seek::First && seek != Seek::Last;
    const bool inclusive = seek == Seek::AtOrAfter || seek == Seek::AtOrBefore;
    // The order's columns with their direction as read (a backward read flips every one).
    std::vector<std::pair<std::string, bool>> columns; // column, descending as read
    if (!spec.sort.empty()) {
        for (const SortTerm& t : spec.sort)
            columns.emplace_back(column(def_.fields[t.field]), t.descending != backward);
    } else if (spec.key >= 0) {
        columns.emplace_back(column(def_.fields[def_.keys[spec.key].field]), backward);
    }
    // A point may cover fewer columns than the order. Only a full point includes the rowid
    // tie-break, and a shorter one positions on its columns alone.
    const std::size_t given = std::min(point.size(), columns.size());
    const bool withRowid = given == columns.size();
    std::string order;
    for (const auto& [c, descending] : columns)
        order += c + (descending ? " DESC, " : ", ");
    // The rowid always breaks ties last, so the order is total and a page boundary is never
    // skipped or repeated.
    order += backward ? "rowid DESC" : "rowid";
    // Forward exclusive gives ">", and backward inclusive gives "<=".
    const std::string rowidOp = std::string(backward ? "<" : ">") + (inclusive ? "=" : "");
    bool stopped = false;
    if (positioned && spec.sort.empty() && spec.key >= 0 && given == 1) {
        // In a key's order, the rest of the point's value by position, then the values past it: each a
        // seek on the key's index, where (value, position) would walk the value's records from the first.
        // A position past every record's (a read of the next value's first record) leaves no rest to read.
        const std::string& key = columns[0].first;
        // An extreme rowid means the position lies past every record of the value.
        const bool pastAll = rowid == (backward ? std::numeric_limits<std::int64_t>::min()
                                                : std::numeric_limits<std::int64_t>::max());
        // A forward After seek from value 5 at rowid 12 for 10 rows first reads value 5 with rowid
        // > 12. If that yields 3 rows, the next query reads values above 5 for the remaining 7.
        const int run = pastAll && !inclusive
                            ? 0
                            : readFrom(spec, key + " = ? AND rowid " + rowidOp + " ? AND ", {point[0], rowid},
                                       order, count, buffer, row, stopped);
        // Stops at an error, at a full page, or when the callback asked to stop.
        if (run < 0 || run == count || stopped) return run;
        const int past = readFrom(spec, key + (backward ? " < ? AND " : " > ? AND "), {point[0]}, order,
                                  count - run, buffer, row, stopped);
        return past < 0 ? -1 : run + past;
    }
    std::string from;
    std::vector<SqlValue> values;
    if (positioned) {
        if (columns.empty()) {
            // With no ordering column, the rowid alone positions the read. The point is then empty
            // and withRowid is true.
            from = "rowid " + rowidOp + " ? AND ";
        } else {
            // Lexicographic over mixed directions: (c1 after v1) OR (c1 = v1 AND c2 after v2) OR ...
            std::string terms, equal;
            for (std::size_t i = 0; i < given; ++i) {
                const bool last = i + 1 == given;
                std::string op = columns[i].second ? "<" : ">";
                // Inclusivity moves to the rowid when one is given; otherwise it applies to the
                // last given column.
                if (last && !withRowid && inclusive) op += "=";
                // Columns a ascending and b descending, read forward with a full point, give `(a >
                // ?) OR (a = ? AND b < ?) OR (a = ? AND b = ? AND rowid > ?)`, bound to va, va,
                // vb, va, vb, r.
                terms += (terms.empty() ? "(" : " OR (") + equal + columns[i].first + " " + op + " ?)";
                equal += columns[i].first + " = ? AND ";
                for (std::size_t v = 0; v <= i; ++v)
                    values.push_back(point[v]);
            }
            if (withRowid) {
                terms += " OR (" + equal + "rowid " + rowidOp + " ?)";
                values.insert(values.end(), point.begin(), point.begin() + std::ptrdiff_t(given));
            }
            from = "(" + terms + ") AND ";
        }
        if (withRowid) values.push_back(rowid);
    }
    return readFrom(spec, from, values, order, count, buffer, row, stopped);
}

// The read's records past `from`, a term with its own values that continues a read: it comes first, so
// that SQLite bounds the key's index by it rather than by a range or filter on the same column.
int TableFile::readFrom(const ReadSpec& spec, const std::string& from, const std::vector<SqlValue>& values,
                        const std::string& order, int count, Record& buffer,
                        const std::function<bool(std::int64_t)>& row, bool& stopped) {
    lockedRead_ = false;
    Statement* prepared = statement("SELECT " + columns_ + " FROM " + quoted(def_.sqlTable) + " WHERE " +
                                    from + specTerms(spec) + "1 ORDER BY " + order + " LIMIT ?");
    // Refused is the statement itself (a filter's fragment), not a file that can't be read just now.
    refusedRead_ = !prepared && (sqlite3_errcode(db_.handle()) & 0xff) == SQLITE_ERROR;
    if (!prepared) return -1;
    Using s(*prepared);
    int i = 1;
    for (const SqlValue& v : values)
        bindValue(*s, i++, v);
    i = bindSpec(*s, spec, i);
    // The page size is bound last, after every positioning and spec value.
    s->bind(i, static_cast<std::int64_t>(count));
    int n = 0, rc;
    while ((rc = s->step()) == SQLITE_ROW) {
        load(*s, buffer);
        ++n;
        // The row is loaded into `buffer` before the callback sees its rowid. A row the callback
        // refuses is still counted.
        if (!row(s->integer(0))) {
            stopped = true;
            return n;
        }
    }
    if (rc != SQLITE_DONE) {
        readFailed(rc);
        return -1;
    }
    return n;
}

int TableFile::sums(const ReadSpec& spec, const std::vector<int>& fields, std::vector<Decimal>& totals,
                    std::int64_t& rowid, int limit) {
    totals.resize(fields.size());
    std::string list = "rowid";
    for (int f : fields)
        list += ", " + column(def_.fields[f]);
    lockedRead_ = false;
    Statement* prepared = statement("SELECT " + list + " FROM " + quoted(def_.sqlTable) + " WHERE " +
                                    specTerms(spec) + "rowid > ? ORDER BY rowid LIMIT ?");
    if (!prepared) return -1;
    Using s(*prepared);
    // The spec's values come first, then the rowid and the limit, matching the order of the
    // placeholders.
    int i = bindSpec(*s, spec);
    s->bind(i++, rowid);
    s->bind(i, static_cast<std::int64_t>(limit));
    SummedColumns summed(def_, fields);
    int n = 0, rc;
    while ((rc = s->step()) == SQLITE_ROW) {
        ++n;
        rowid = s->integer(0);
        summed.add(*s, 1);
    }
    if (rc != SQLITE_DONE) {
        readFailed(rc);
        return -1;
    }
    summed.addTo(totals);
    return n;
}

std::int64_t TableFile::groupSums(const ReadSpec& spec, int group, int field, std::vector<GroupSum>& groups) {
    const FieldDef& g = def_.fields[group];
    const FieldDef& f = def_.fields[field];
    lockedRead_ = false;
    Statement* prepared = statement("SELECT " + column(g) + ", " + column(f) + " FROM " +
                                    quoted(def_.sqlTable) + " WHERE " + specTerms(spec) + "1");
    if (!prepared) return -1;
    Using s(*prepared);
    bindSpec(*s, spec);
    // By a key whose byte order is the keys' order: the collation's for texts, the sign-flipped big-endian
    // bytes for numbers. Consecutive records of one value skip the look-up.
    struct Group {
        // The value shown for the group is the first one seen, with trailing blanks trimmed.
        SqlValue value;
        Int128 scaled = 0;
    };
    std::map<std::string, Group> byKey;
    const bool text = isText(g.type);
    std::string lastText;
    std::int64_t lastNumber = 0;
    Group* last = nullptr;
    std::int64_t n = 0;
    int rc;
    while ((rc = s->step()) == SQLITE_ROW) {
        ++n;
        if (text) {
            const std::string_view value = s->text(0);
            // Consecutive rows with the same stored value reuse the last group without a map
            // look-up.
            if (!last || value != lastText) {
                lastText = value;
                // Texts equal in key order share one group: "ab" and "AB " are summed together.
                auto [at, added] = byKey.try_emplace(collationKey(value));
                if (added) at->second.value = std::string(value.substr(0, value.find_last_not_of(' ') + 1));
                last = &at->second;
            }
        } else {
            const std::int64_t value = s->integer(0);
            if (!last || value != lastNumber) {
                lastNumber = value;
                // Flipping the sign bit and writing the bytes big-endian makes byte order match
                // numeric order: -1 becomes 7FFF…FF, 0 becomes 8000…00, and 1 becomes 8000…01.
                const auto ordered = static_cast<std::uint64_t>(value) ^ (std::uint64_t{1} << 63);
                std::string key(8, '\0');
                for (int b = 0; b < 8; ++b)
                    key[std::size_t(b)] = static_cast<char>(ordered >> (56 - 8 * b));
                auto [at, added] = byKey.try_emplace(std::move(key));
                if (added) at->second.value = value;
                last = &at->second;
            }
        }
        // The summed column is added as its stored scaled integer and converted to a decimal once
        // per group, using the field's places.
        last->scaled += s->integer(1);
    }
    if (rc != SQLITE_DONE) {
        readFailed(rc);
        return -1;
    }
    groups.clear();
    for (auto& [key, sum] : byKey)
        groups.push_back({std::move(sum.value), Decimal::fromScaled(sum.scaled, f.places)});
    // Answers the number of rows read; the groups come out in key order.
    return n;
}

std::int64_t TableFile::count(const ReadSpec& spec) {
    lockedRead_ = false;
    Statement* prepared =
        statement("SELECT count(*) FROM " + quoted(def_.sqlTable) + " WHERE " + specTerms(spec) + "1");
    if (!prepared) return -1;
    Using s(*prepared);
    bindSpec(*s, spec);
    // count(*) always yields one row, so anything but a row is an error.
    if (int rc = s->step(); rc != SQLITE_ROW) {
        readFailed(rc);
        return -1;
    }
    return s->integer(0);
}

std::int64_t TableFile::edge(const ReadSpec& spec, Seek seek, Record& buffer) {
    std::int64_t found = 0;
    // A page of one row from the first or last position; answers its rowid, 0 for an empty read,
    // or -1 on error.
    int n = readPage(spec, seek, {}, 0, 1, buffer, [&](std::int64_t rowid) {
        found = rowid;
        return true;
    });
    return n < 0 ? -1 : found;
}

std::int64_t TableFile::highest(int key) {
    const FieldDef& f = def_.fields[def_.keys[key].field];
    lockedRead_ = false;
    // Zero values are excluded, so the answer is the largest non-zero stored value, 0 when there
    // is none, or -1 on error.
    Statement* prepared = statement("SELECT " + column(f) + " FROM " + quoted(def_.sqlTable) + " WHERE " +
                                    column(f) + " <> 0 ORDER BY " + column(f) + " DESC LIMIT 1");
    if (!prepared) return -1;
    Using s(*prepared);
    int rc = s->step();
    if (rc == SQLITE_ROW) return s->integer(0);
    if (rc == SQLITE_DONE) return 0;
    readFailed(rc);
    return -1;
}

// ---- cascades

WriteResult TableFile::rowidsWhere(const std::string& schema, const TableDef& table, int field,
                                   const SqlValue& value, std::vector<std::int64_t>& rowids) {
    // A table that shares another definition's file is queried through that definition's table and
    // columns.
    const TableDef& t = table.sharesFileOf ? *table.sharesFileOf : table;
    Statement* prepared = statement("SELECT rowid FROM " + schema + "." + quoted(t.sqlTable) + " WHERE " +
                                    equalTerm(t, field, value));
    if (!prepared) return fail(sqlite3_extended_errcode(db_.handle()));
    Using s(*prepared);
    bindValue(*s, 1, value);
    int rc;
    while ((rc = s->step()) == SQLITE_ROW)
        rowids.push_back(s->integer(0));
    return rc == SQLITE_DONE ? WriteResult::Ok : fail(rc);
}

WriteResult TableFile::deleteWhere(const std::string& schema, const TableDef& child, int field,
                                   const SqlValue& value, const std::function<void(int)>& afterEachRow,
                                   int& deleted) {
    const TableDef& c = child.sharesFileOf ? *child.sharesFileOf : child;
    std::string table = schema + "." + quoted(c.sqlTable);
    std::vector<std::int64_t> rows;
    // Rowids are collected before any delete, so the deletes never run while the select is still
    // stepping.
    if (const WriteResult read = rowidsWhere(schema, child, field, value, rows); read != WriteResult::Ok)
        return read;
    Statement* prepared = statement("DELETE FROM " + table + " WHERE rowid = ?");
    if (!prepared) return fail(sqlite3_extended_errcode(db_.handle()));
    Using d(*prepared);
    deleted = 0;
    for (std::int64_t r : rows) {
        // An injected failure is checked per row, so a test can stop the cascade midway with some
        // rows already deleted.
        if (injectedFault(child, WriteKind::Delete)) return WriteResult::Failed;
        d->bind(1, r);
        int rc = d->step();
        // Reset after each row so the statement can be bound again for the next rowid.
        d->reset();
        if (rc != SQLITE_DONE) return fail(rc);
        ++deleted;
        // Reports the running count after each deleted row, for progress shown while the cascade
        // runs.
        if (afterEachRow) afterEachRow(deleted);
    }
    return WriteResult::Ok;
}

WriteResult TableFile::removeIn(const std::string& schema, const TableDef& table, std::int64_t rowid) {
    const TableDef& t = table.sharesFileOf ? *table.sharesFileOf : table;
    // The injected failure is checked against the definition as given, not against the one whose
    // file it shares.
    if (injectedFault(table, WriteKind::Delete)) return WriteResult::Failed;
    return writeWithRowid("DELETE FROM " + schema + "." + quoted(t.sqlTable) + " WHERE rowid = ?", rowid);
}

WriteResult TableFile::removeChildrenOf(const std::string& parentSchema, const TableDef& parent,
                                        int parentField, std::int64_t rowid, const std::string& childSchema,
                                        const TableDef& child, int childField) {
    const TableDef& p = parent.sharesFileOf ? *parent.sharesFileOf : parent;
    const TableDef& c = child.sharesFileOf ? *child.sharesFileOf : child;
    if (injectedFault(child, WriteKind::Delete)) return WriteResult::Failed;
    const FieldDef& link = p.fields[parentField];
    // Deletes the child rows whose field holds the parent row's link value. A blank parent link
    // selects nothing, so no child is deleted. partialTerm lets a child's optional index serve the
    // IN.
    return writeWithRowid("DELETE FROM " + childSchema + "." + quoted(c.sqlTable) + " WHERE " +
                              partialTerm(c, childField) + column(c.fields[childField]) + " IN (SELECT " +
                              column(link) + " FROM " + parentSchema + "." + quoted(p.sqlTable) +
                              " WHERE rowid = ? AND " + column(link) + " <> " + blankOf(link) + ")",
                          rowid);
}

WriteResult TableFile::writeWithRowid(const std::string& sql, std::int64_t rowid) {
    Statement* prepared = statement(sql);
    if (!prepared) return fail(sqlite3_extended_errcode(db_.handle()));
    Using s(*prepared);
    s->bind(1, rowid);
    const int rc = s->step();
    // Succeeds even when nothing was deleted; callers that need the count must ask SQLite.
    if (rc != SQLITE_DONE) return fail(rc);
    return WriteResult::Ok;
}

WriteResult TableFile::updateWhere(const std::string& schema, const TableDef& child, int field,
                                   const SqlValue& from, const SqlValue& to, int& changed) {
    // The matched field and the updated field are the same, so every row holding `from` becomes
    // `to`.
    return setWhere(schema, child, field, from, field, to, changed);
}

WriteResult TableFile::setWhere(const std::string& schema, const TableDef& table, int match,
                                const SqlValue& sought, int field, const SqlValue& value, int& changed) {
    return setWhere(schema, table, match, sought, {{field, value}}, changed);
}

// ---- relatives

WriteResult TableFile::setWhere(const std::string& schema, const TableDef& table, int field,
                                const SqlValue& value, const std::vector<std::pair<int, SqlValue>>& values,
                                int& changed) {
    changed = 0;
    // With nothing to set, no statement is built and changed stays 0.
    if (values.empty()) return WriteResult::Ok;
    const TableDef& t = table.sharesFileOf ? *table.sharesFileOf : table;
    if (injectedFault(table, WriteKind::Update)) return WriteResult::Failed;
    std::string sets;
    for (const auto& [f, v] : values)
        sets += (sets.empty() ? "" : ", ") + column(t.fields[f]) + " = ?";
    Statement* prepared = statement("UPDATE " + schema + "." + quoted(t.sqlTable) + " SET " + sets +
                                    " WHERE " + equalTerm(t, field, value));
    if (!prepared) return fail(sqlite3_extended_errcode(db_.handle()));
    Using s(*prepared);
    int i = 1;
    for (const auto& [f, v] : values)
        bindValue(*s, i++, v);
    // The new values are bound first and the sought value last, matching the order of the
    // placeholders.
    bindValue(*s, i, value);
    int rc = s->step();
    if (rc != SQLITE_DONE) return fail(rc);
    // The number of rows that matched and were set.
    changed = sqlite3_changes(db_.handle());
    return WriteResult::Ok;
}

WriteResult TableFile::storeFields(const std::string& schema, std::int64_t rowid, const Record& record,
                                   const std::vector<int>& fields) {
    const TableDef& table = record.def();
    const TableDef& t = table.sharesFileOf ? *table.sharesFileOf : table;
    if (injectedFault(table, WriteKind::Update)) return WriteResult::Failed;
    std::string sets;
    for (int f : fields)
        sets += (sets.empty() ? "" : ", ") + column(t.fields[f]) + " = ?";
    Statement* prepared =
        statement("UPDATE " + schema + "." + quoted(t.sqlTable) + " SET " + sets + " WHERE rowid = ?");
    if (!prepared) return fail(sqlite3_extended_errcode(db_.handle()));
    Using s(*prepared);
    int i = 1;
    // Values are taken from the record in the stored form of each listed field.
    for (int f : fields)
        bindValue(*s, i++, sqlValueOf(record.field(f)));
    s->bind(i, rowid);
    int rc = s->step();
    if (rc != SQLITE_DONE) return fail(rc);
    // A missing row is reported as Gone, the same result update() gives.
    if (sqlite3_changes(db_.handle()) == 0) {
        error_ = "El registro ya no existe";
        return WriteResult::Gone;
    }
    return WriteResult::Ok;
}

std::int64_t TableFile::readWhere(const std::string& schema, const TableDef& table, int field,
                                  const SqlValue& value, Record& out) {
    const TableDef& t = table.sharesFileOf ? *table.sharesFileOf : table;
    lockedRead_ = false;
    Statement* prepared = statement("SELECT " + columnsOf(t) + " FROM " + schema + "." + quoted(t.sqlTable) +
                                    " WHERE " + equalTerm(t, field, value) +
                                    (uniqueValue(t, field, value) ? "" : " ORDER BY rowid") + " LIMIT 1");
    return readFirst(prepared, value, out);
}

std::int64_t TableFile::readAt(const std::string& schema, const TableDef& table, std::int64_t rowid,
                               Record& out) {
    const TableDef& t = table.sharesFileOf ? *table.sharesFileOf : table;
    lockedRead_ = false;
    Statement* prepared = statement("SELECT " + columnsOf(t) + " FROM " + schema + "." + quoted(t.sqlTable) +
                                    " WHERE rowid = ?");
    return readFirst(prepared, rowid, out);
}

bool TableFile::sumWhere(const std::string& schema, const TableDef& table, int field, const SqlValue& value,
                         const std::vector<int>& fields, std::vector<Decimal>& totals) {
    const TableDef& t = table.sharesFileOf ? *table.sharesFileOf : table;
    // Totals are reset first, unlike sums(), which adds to what the caller passes in.
    totals.assign(fields.size(), Decimal());
    // With no fields to sum, nothing is read and the empty totals stand.
    if (fields.empty()) return true;
    std::string list;
    for (int f : fields)
        list += (list.empty() ? "" : ", ") + column(t.fields[f]);
    lockedRead_ = false;
    Statement* prepared = statement("SELECT " + list + " FROM " + schema + "." + quoted(t.sqlTable) +
                                    " WHERE " + equalTerm(t, field, value));
    if (!prepared) return false;
    Using s(*prepared);
    bindValue(*s, 1, value);
    SummedColumns summed(t, fields);
    int rc;
    while ((rc = s->step()) == SQLITE_ROW)
        summed.add(*s, 0);
    if (rc != SQLITE_DONE) {
        readFailed(rc);
        return false;
    }
    summed.addTo(totals);
    return true;
}

} // namespace karvento::storage
