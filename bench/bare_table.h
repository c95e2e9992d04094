#pragma once

#include "bare_read.h"
#include "dictionary/tables.h"
#include "runtime/storage/sqlite.h"
#include "runtime/storage/table_file.h"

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

// The texts of one column of the statement's rows, every column read as `readRows` reads it.
inline std::vector<std::string> textsOf(storage::Statement& read, int column) {
    std::vector<std::string> texts;
    readRows(read, [&] { texts.emplace_back(read.text(column)); });
    return texts;
}

} // namespace karvento::bench
