// A line stored on its parent as a form stores it: the line inserted and the parent's figures worked out
// again from all its lines, in one transaction. Beside it, in the same iterations and taking turns, the
// bare transaction: BEGIN, INSERT the line, SUM the parent's lines, UPDATE the parent, COMMIT. Over the
// benchmarks' fleet, a part line of a repair of 1,000 lines and an expense line of a trip of 5,000; and a
// part line of a repair of a few lines over 10,000, 100,000 and 1,000,000 part lines.
#include "cached_fleet.h"
#include "dictionary/kept_values.h"
#include "dictionary/session.h"
#include "side_by_side.h"

#include <benchmark/benchmark.h>
#include <map>

namespace karvento {
namespace {

const KeptValues& keptOf(const TableDef& child) {
    for (const KeptValues& kept : keptValues())
        if (kept.child == &child) return kept;
    throw std::logic_error("no kept values of " + child.label);
}

std::string columnOf(const TableDef& table, int field) {
    return storage::columnSql(table.fields[std::size_t(field)]);
}

// "col <> blank AND ": the optional key's predicate, as the best statement states it.
std::string filled(const TableDef& table, int field) {
    const bool text = table.fields[std::size_t(field)].type == FieldType::String;
    return columnOf(table, field) + (text ? " <> '' AND " : " <> 0 AND ");
}

class LineStore {
public:
    // The lines of `kept` on copies of their table files; the parent whose link is `parent`.
    LineStore(const KeptValues& kept, const std::string& dir, storage::SqlValue parent)
        : kept_(kept)
        , parent_(std::move(parent))
        , t_(dir)
        , lines_(t_.access(*kept.child)) {
        lines_.Open();
        t_.access(*kept.parent).Open();
        bare_.open(dir + "/" + kept.child->fileName, SQLITE_OPEN_READWRITE);
        auto& attach = bare_.prepare("ATTACH DATABASE ? AS p");
        attach.bind(1, dir + "/" + kept.parent->fileName);
        attach.step();
        attach.reset();
        const TableDef& child = *kept.child;
        const std::string link = columnOf(child, kept.childField);
        std::string summed, marks;
        for (int field : kept.summed) {
            summed += (summed.empty() ? "sum(" : ", sum(") + columnOf(child, field) + ")";
            marks += ", ?";
        }
        std::string columns = link;
        for (int field : kept.summed)
            columns += ", " + columnOf(child, field);
        insert_ =
            &bare_.prepare("INSERT INTO \"" + child.sqlTable + "\"(" + columns + ") VALUES(?" + marks + ")");
        sum_ = &bare_.prepare("SELECT " + summed + " FROM \"" + child.sqlTable + "\" WHERE " +
                              filled(child, kept.childField) + link + " = ?");
        const TableDef& parentTable = *kept.parent;
        const std::string key = columnOf(parentTable, kept.parentField);
        std::string sets;
        for (int field : kept.figures)
            sets += (sets.empty() ? "" : ", ") + columnOf(parentTable, field) + " = ?";
        update_ = &bare_.prepare("UPDATE p.\"" + parentTable.sqlTable + "\" SET " + sets + " WHERE " +
                                 filled(parentTable, kept.parentField) + key + " = ?");
        remove_ = &bare_.prepare("DELETE FROM \"" + child.sqlTable + "\" WHERE rowid = ?");
    }

    // `count` lines of the parent, stored at once.
    void addLines(int count) {
        bare_.exec("BEGIN IMMEDIATE");
        for (int i = 0; i < count; ++i)
            bindLine();
        bare_.exec("COMMIT");
        added_.clear();
    }
    // The parent's row itself, its link in the parent's key field.
    void addParent() {
        auto& insert = bare_.prepare("INSERT INTO p.\"" + kept_.parent->sqlTable + "\"(" +
                                     columnOf(*kept_.parent, kept_.parentField) + ") VALUES(?)");
        bind(insert, 1, parent_);
        insert.step();
        insert.reset();
    }

    bool program() {
        Record& line = lines_.buffer();
        line.clear();
        if (const auto* text = std::get_if<std::string>(&parent_))
            line.field(kept_.childField).assign(std::string_view(*text));
        else
            line.field(kept_.childField).assign(std::get<std::int64_t>(parent_));
        for (int field : kept_.summed)
            line.field(field).assign(std::int64_t{1});
        if (lines_.Insert() != 0) return false;
        added_.push_back(lines_.rowid());
        return true;
    }
    bool bare() {
        bool ok = bare_.exec("BEGIN IMMEDIATE") == SQLITE_OK;
        bindLine();
        bind(*sum_, 1, parent_);
        ok = sum_->step() == SQLITE_ROW && ok;
        std::vector<std::int64_t> sums;
        for (std::size_t i = 0; i < kept_.summed.size(); ++i)
            sums.push_back(sum_->integer(int(i)));
        sum_->reset();
        int i = 1;
        for (std::size_t f = 0; f < kept_.figures.size(); ++f)
            update_->bind(i++, sums[std::min(f, sums.size() - 1)]);
        bind(*update_, i, parent_);
        ok = update_->step() == SQLITE_DONE && ok;
        update_->reset();
        return bare_.exec("COMMIT") == SQLITE_OK && ok;
    }
    // The lines the timed runs added go again, untimed: every run meets the same parent.
    void removeAdded() {
        for (std::int64_t rowid : added_) {
            remove_->bind(1, rowid);
            remove_->step();
            remove_->reset();
        }
        added_.clear();
    }
    std::int64_t rows() {
        auto& count = bare_.prepare("SELECT count(*) FROM \"" + kept_.child->sqlTable + "\"");
        count.step();
        const std::int64_t n = count.integer(0);
        count.reset();
        return n;
    }

private:
    static void bind(storage::Statement& s, int i, const storage::SqlValue& v) {
        if (const auto* text = std::get_if<std::string>(&v))
            s.bind(i, std::string_view(*text));
        else
            s.bind(i, std::get<std::int64_t>(v));
    }
    void bindLine() {
        bind(*insert_, 1, parent_);
        for (std::size_t i = 0; i < kept_.summed.size(); ++i)
            insert_->bind(int(i) + 2, std::int64_t{100});
        insert_->step();
        insert_->reset();
        added_.push_back(sqlite3_last_insert_rowid(bare_.handle()));
    }

    const KeptValues& kept_;
    storage::SqlValue parent_;
    Session t_;
    FileManager& lines_;
    storage::Connection bare_;
    storage::Statement *insert_ = nullptr, *sum_ = nullptr, *update_ = nullptr, *remove_ = nullptr;
    std::vector<std::int64_t> added_;
};

void timeStores(benchmark::State& state, LineStore& store) {
    bench::sideBySide(state, "program", {[&] {
                          if (!store.program()) state.SkipWithError("the line was not stored");
                      }},
                      {[&] {
                          if (!store.bare()) state.SkipWithError("the bare transaction failed");
                      }},
                      [&] { store.removeAdded(); });
    state.counters["lines"] = double(store.rows());
}

// A new repair numbered after the fleet's with 1,000 part lines, on copies of the benchmarks' fleet's
// repairs and part lines.
void BM_StorePartLineOfRepairWith1000Lines(benchmark::State& state) {
    const TableDef& parts = tableDef<PIEZAS>();
    const KeptValues& kept = keptOf(parts);
    const std::string dir =
        bench::scratchCopy(bench::benchmarkFleetCached(), "repair-lines", {kept.parent, kept.child});
    LineStore store(kept, dir, std::int64_t{9'000'001});
    store.addParent();
    store.addLines(1000);
    timeStores(state, store);
}
BENCHMARK(BM_StorePartLineOfRepairWith1000Lines)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(40);

// A new trip with 5,000 expense lines, on copies of the benchmarks' fleet's trips and expenses.
void BM_StoreExpenseLineOfTripWith5000Lines(benchmark::State& state) {
    const TableDef& expenses = tableDef<GASTOSVIAJE>();
    const KeptValues& kept = keptOf(expenses);
    const std::string dir =
        bench::scratchCopy(bench::benchmarkFleetCached(), "trip-lines", {kept.parent, kept.child});
    LineStore store(kept, dir, std::string("BENCH"));
    store.addParent();
    store.addLines(5000);
    timeStores(state, store);
}
BENCHMARK(BM_StoreExpenseLineOfTripWith5000Lines)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(40);

// A part line of a repair in the middle of the fleet's, as the part lines grow tenfold twice.
void BM_ScaleStorePartLine(benchmark::State& state) {
    const std::int64_t lines = state.range(0);
    const std::string& fleet = bench::scalingFleet(lines);
    const KeptValues& kept = keptOf(tableDef<PIEZAS>());
    const std::string dir =
        bench::scratchCopy(fleet, "scaling-lines-" + std::to_string(lines), {kept.parent, kept.child});
    LineStore store(kept, dir, std::int64_t{lines / 5});
    timeStores(state, store);
}
BENCHMARK(BM_ScaleStorePartLine)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(200);

} // namespace
} // namespace karvento
