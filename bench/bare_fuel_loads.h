#pragma once

// The bare SQLite side of the fuel-load list benchmarks: every column of the fuel loads a statement reads,
// nothing kept.
#include "runtime/storage/sqlite.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <string>

namespace karvento::bench {

inline const char* bareColumns =
    "rowid, FOLIO, FECHA, UNIDAD, REFERENCIA, ESTACION, COMBUSTIBLE, TIPOGASOLINA, LITROS, "
    "PRECIO_UNITARIO, IMPORTE, KILOMETRAJE_ANTERIOR, KILOMETRAJE_ACTUAL, RENDIMIENTO, "
    "TANQUELLENO";

inline int bareRows(sqlite3_stmt* s) {
    int n = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int c = 0; c < 15; ++c)
            benchmark::DoNotOptimize(c == 3 || (c >= 4 && c <= 7) ? sqlite3_column_bytes(s, c)
                                                                  : sqlite3_column_int64(s, c));
        ++n;
    }
    sqlite3_reset(s);
    return n;
}
inline int bareRows(storage::Statement& s) {
    return bareRows(s.handle());
}

// A statement prepared anew, as a list that has just opened prepares its own.
inline int bareColdRows(storage::Connection& c, const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(c.handle(), sql.c_str(), -1, &s, nullptr);
    const int n = bareRows(s);
    sqlite3_finalize(s);
    return n;
}

// A page of fuel loads with a number, in the table's file: "SELECT <every column> ... LIMIT rows".
inline std::string bareFuelLoads(const std::string& where, int rows) {
    return std::string("SELECT ") + bareColumns + " FROM CARGAS WHERE FOLIO <> 0" + where + " LIMIT " +
           std::to_string(rows);
}

} // namespace karvento::bench
