#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <sqlite3.h>
#include <string>
#include <string_view>

namespace karvento::storage {

// The collation every text column of a table file is declared with: the program's key order
// (letter case and trailing blanks ignored). Registered on every connection.
inline constexpr const char* keyCollation = "KEYTEXT";

// How long a file another workstation is writing is waited for before the work is given up.
inline constexpr std::chrono::milliseconds busyTimeout{2000};

class Statement;

// One SQLite connection with a cache of prepared statements. Statements are reset after every use, so
// none stays open (and holds a read lock) once a call returns.
class Connection {
public:
    Connection() = default;
    ~Connection() { close(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int open(const std::string& path, int flags); // SQLite result code
    void close();
    bool isOpen() const { return db_ != nullptr; }
    sqlite3* handle() const { return db_; }
    std::string errorText() const;
    int exec(const std::string& sql);              // result code; errorText() tells why
    int beginWrite();                              // BEGIN IMMEDIATE on every file of the connection
    Statement& prepare(const std::string& sql);    // SQL built from the dictionary only: a failure is a bug
    Statement* tryPrepare(const std::string& sql); // null when SQLite refuses it (errorText() tells why)
    bool readOnly() const { return db_ && sqlite3_db_readonly(db_, "main") == 1; }
    bool inTransaction() const { return db_ && !sqlite3_get_autocommit(db_); }

private:
    static int waitForLock(void* connection, int tries);

    sqlite3* db_ = nullptr;
    std::map<std::string, Statement*> cache_;
    bool waitsForLocks_ = true;
    std::chrono::steady_clock::time_point waitingSince_;
};

// A cached prepared statement; use() binds from the start, step() runs, and the guard resets it.
class Statement {
public:
    explicit Statement(sqlite3_stmt* s)
        : stmt_(s) {}
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int step() { return sqlite3_step(stmt_); }
    void reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    void bind(int i, std::int64_t v) { sqlite3_bind_int64(stmt_, i, v); }
    void bind(int i, std::string_view v) {
        sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    }
    void bindNull(int i) { sqlite3_bind_null(stmt_, i); }
    std::int64_t integer(int col) const { return sqlite3_column_int64(stmt_, col); }
    std::string_view text(int col) const {
        const unsigned char* p = sqlite3_column_text(stmt_, col);
        return p ? std::string_view(reinterpret_cast<const char*>(p), sqlite3_column_bytes(stmt_, col))
                 : std::string_view();
    }
    sqlite3_stmt* handle() const { return stmt_; }

private:
    sqlite3_stmt* stmt_;
};

// Resets a statement when the scope ends.
class Using {
public:
    explicit Using(Statement& s)
        : s_(s) {}
    ~Using() { s_.reset(); }
    Using(const Using&) = delete;
    Using& operator=(const Using&) = delete;
    Statement* operator->() { return &s_; }
    Statement& operator*() { return s_; }

private:
    Statement& s_;
};

// "name" quoted as an SQL identifier (names come from the dictionary only).
std::string quoted(std::string_view name);

} // namespace karvento::storage
