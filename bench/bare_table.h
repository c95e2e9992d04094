#pragma once

#include "dictionary/tables.h"
#include "runtime/storage/sqlite.h"
#include "runtime/storage/table_file.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace karvento::bench {

// Bare SQLite over one table file of a fleet: every column of the rows a statement reads, nothing kept.
struct BareTable {
    storage::Connection connection;
    std::string select; // "SELECT rowid, <every column> FROM <table> "
    const TableDef* def;

    BareTable(const std::string& fleet, const char* label)
        : def(findTable(label)) {
        connection.open(fleet + "/" + def->fileName, SQLITE_OPEN_READONLY);
        select = "SELECT rowid";
        for (const FieldDef& f : def->fields)
            select += ", " + storage::columnSql(f);
        select += " FROM \"" + def->sqlTable + "\" ";
    }
    std::string column(const char* label) const { return storage::columnSql(*def->findField(label)); }
    // The place of a field's column in the rows `prepare` reads (the rowid first).
    int index(const char* label) const { return 1 + int(def->findField(label) - def->fields.data()); }
    storage::Statement& prepare(const std::string& rest) { return connection.prepare(select + rest); }
};

// Reads the statement's rows, touching every column; answers the texts of column `keep` of each.
inline std::vector<std::string> readAll(storage::Statement& s, int keep = -1) {
    std::vector<std::string> kept;
    const int columns = sqlite3_column_count(s.handle());
    while (s.step() == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(sqlite3_column_type(s.handle(), c) == SQLITE_TEXT
                                         ? s.text(c).size()
                                         : std::size_t(s.integer(c)));
        if (keep >= 0) kept.emplace_back(s.text(keep));
    }
    s.reset();
    return kept;
}

} // namespace karvento::bench
