#pragma once

#include "runtime/storage/sqlite.h"

#include <benchmark/benchmark.h>
#include <functional>

namespace karvento::bench {

// Steps a prepared statement to its end, touching every column of every row as a program would read it,
// and answers the rows read: the bare side of a benchmark. `eachRow` may take what it needs of each row.
inline long long readRows(storage::Statement& read, const std::function<void()>& eachRow = {}) {
    long long rows = 0;
    const int columns = sqlite3_column_count(read.handle());
    while (read.step() == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(sqlite3_column_type(read.handle(), c) == SQLITE_TEXT
                                         ? read.text(c).size()
                                         : std::size_t(read.integer(c)));
        if (eachRow) eachRow();
        ++rows;
    }
    read.reset();
    return rows;
}

} // namespace karvento::bench
