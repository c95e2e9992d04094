#include "runtime/storage/sqlite.h"

#include "runtime/collation.h"
#include "runtime/storage/open_transactions.h"

#include <stdexcept>

namespace karvento::storage {

namespace {

int compareStoredKeys(void*, int na, const void* a, int nb, const void* b) {
    return compareKeys(std::string_view(static_cast<const char*>(a), na),
                       std::string_view(static_cast<const char*>(b), nb));
}

} // namespace

int Connection::open(const std::string& path, int flags) {
    close();
    int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) return rc;
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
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
