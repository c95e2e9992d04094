#include "runtime/storage/sqlite.h"

#include "runtime/collation.h"
#include "runtime/storage/open_transactions.h"

#include <chrono>
#include <random>
#include <stdexcept>
#include <thread>

namespace karvento::storage {

namespace {

int compareStoredKeys(void*, int na, const void* a, int nb, const void* b) {
    return compareKeys(std::string_view(static_cast<const char*>(a), na),
                       std::string_view(static_cast<const char*>(b), nb));
}

// A busy file is tried again every fraction of a millisecond, at random: a workstation that writes one
// record after another leaves the file free only for moments, and SQLite's own timeout, whose pauses grow
// to a tenth of a second, would keep missing them until it gave up.
void pauseBriefly() {
    static thread_local std::minstd_rand random(std::random_device{}());
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(100, 1000)(random)));
}

} // namespace

int Connection::waitForLock(void* connection, int tries) {
    Connection& c = *static_cast<Connection*>(connection);
    if (!c.waitsForLocks_) return 0;
    const auto now = std::chrono::steady_clock::now();
    if (tries == 0)
        c.waitingSince_ = now;
    else if (now - c.waitingSince_ >= busyTimeout)
        return 0;
    pauseBriefly();
    return 1;
}

int Connection::open(const std::string& path, int flags) {
    close();
    int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) return rc;
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_handler(db_, waitForLock, this);
    // A double-quoted name is always a column: a misspelt one is an error, never a string literal.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_create_collation_v2(db_, keyCollation, SQLITE_UTF8, nullptr, compareStoredKeys, nullptr);
    return SQLITE_OK;
}

void Connection::close() {
    connectionClosed(*this);
    for (auto& [sql, s] : cache_)
        delete s;
    cache_.clear();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::string Connection::errorText() const {
    return db_ ? sqlite3_errmsg(db_) : "no connection";
}

int Connection::exec(const std::string& sql) {
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
}

// BEGIN IMMEDIATE locks the main file, then the attached ones in turn. A workstation whose transaction
// starts from another of the same files locks them in another order, and the two would wait on each other
// until the timeout refuses one. So with files attached no lock is waited for while another is held: the
// whole set is tried, let go when a file is busy, and tried again after a pause, within the time a single
// file is waited for.
int Connection::beginWrite() {
    if (!db_ || !sqlite3_db_name(db_, 2)) return exec("BEGIN IMMEDIATE"); // no file attached
    const auto until = std::chrono::steady_clock::now() + busyTimeout;
    waitsForLocks_ = false;
    int rc;
    while ((rc = exec("BEGIN IMMEDIATE")) != SQLITE_OK && (rc & 0xff) == SQLITE_BUSY &&
           std::chrono::steady_clock::now() < until)
        pauseBriefly();
    waitsForLocks_ = true;
    return rc;
}

Statement& Connection::prepare(const std::string& sql) {
    Statement* s = tryPrepare(sql);
    if (!s) throw std::logic_error(errorText() + " in: " + sql);
    return *s;
}

Statement* Connection::tryPrepare(const std::string& sql) {
    auto it = cache_.find(sql);
    if (it != cache_.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    auto* s = new Statement(stmt);
    cache_.emplace(sql, s);
    return s;
}

std::string quoted(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

} // namespace karvento::storage
