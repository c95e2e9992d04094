// The storage's per-record steps as the fuel loads grow tenfold twice (10,000, 100,000 and 1,000,000 over
// the same 100 vehicles, so that each vehicle's run of loads grows too): a list's locate by vehicle, the
// next page from the middle of a vehicle's run, and a load looked up by its number as a join looks it up.
// Each beside the best single SQLite statement for the same rows, in the same iterations.
#include "bare_read.h"
#include "cached_fleet.h"
#include "dictionary/session.h"
#include "side_by_side.h"

#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace karvento {
namespace {

constexpr int Page = 20;

struct ScalingFixture {
    Session t;
    storage::Connection bare;
    std::string columns; // every column of a load, as a page reads them
    std::vector<std::string> vehicles;
    std::vector<std::int64_t> middles; // a load in the middle of each vehicle's run
    std::int64_t loads = 0;

    explicit ScalingFixture(const std::string& dir)
        : t(dir) {
        t.Access.CARGAS.Open();
        t.Access.CARGAS.UseFile();
        const TableDef& table = tableDef<CARGAS>();
        bare.open(dir + "/" + table.fileName, SQLITE_OPEN_READONLY);
        columns = "rowid";
        for (const FieldDef& f : table.fields)
            columns += ", " + storage::columnSql(f);
        auto& count = bare.prepare("SELECT count(*) FROM CARGAS");
        count.step();
        loads = count.integer(0);
        count.reset();
        auto& codes = bare.prepare("SELECT UNIDAD, count(*) FROM CARGAS GROUP BY UNIDAD ORDER BY UNIDAD");
        std::vector<std::int64_t> runs;
        while (codes.step() == SQLITE_ROW) {
            vehicles.emplace_back(codes.text(0));
            runs.push_back(codes.integer(1));
        }
        codes.reset();
        auto& middle =
            bare.prepare("SELECT rowid FROM CARGAS WHERE UNIDAD = ? ORDER BY rowid LIMIT 1 OFFSET ?");
        for (std::size_t i = 0; i < vehicles.size(); ++i) {
            middle.bind(1, std::string_view(vehicles[i]));
            middle.bind(2, runs[i] / 2);
            middle.step();
            middles.push_back(middle.integer(0));
            middle.reset();
        }
    }
    int page(benchmark::State& state, storage::Seek seek, const std::string& vehicle, std::int64_t rowid) {
        storage::ReadSpec spec;
        spec.key = t.CAR.KEYUNIDAD.index();
        const int read = t.Access.CARGAS.file().readPage(spec, seek, vehicle, rowid, Page, t.CAR,
                                                         [](std::int64_t) { return true; });
        if (read != Page) state.SkipWithError("a short page");
        return read;
    }
};

ScalingFixture& fixture(std::int64_t rows) {
    static std::map<std::int64_t, std::unique_ptr<ScalingFixture>> made;
    auto& f = made[rows];
    if (!f) f = std::make_unique<ScalingFixture>(bench::scalingFleet(rows));
    return *f;
}

// A list's locator: the first page at a vehicle's code typed in lower case.
void BM_ScaleLocate(benchmark::State& state) {
    ScalingFixture& f = fixture(state.range(0));
    auto& s =
        f.bare.prepare("SELECT " + f.columns +
                       " FROM CARGAS WHERE UNIDAD >= ? ORDER BY UNIDAD, rowid LIMIT " + std::to_string(Page));
    std::size_t at = 0;
    std::string typed;
    const auto next = [&] {
        at = (at + 37) % f.vehicles.size();
        typed = f.vehicles[at];
        for (char& c : typed)
            c = char(std::tolower(static_cast<unsigned char>(c)));
    };
    next();
    bench::sideBySide(state, "program",
                      {[&] { benchmark::DoNotOptimize(f.page(state, storage::Seek::AtOrAfter, typed, 0)); }},
                      {[&] {
                          s.bind(1, std::string_view(typed));
                          benchmark::DoNotOptimize(bench::readRows(s));
                      }},
                      next);
    state.counters["loads"] = double(f.loads);
}
BENCHMARK(BM_ScaleLocate)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();

// The next page after a load in the middle of its vehicle's run.
void BM_ScaleNextPage(benchmark::State& state) {
    ScalingFixture& f = fixture(state.range(0));
    auto& s = f.bare.prepare("SELECT " + f.columns +
                             " FROM CARGAS WHERE UNIDAD = ? AND rowid > ? ORDER BY UNIDAD, rowid LIMIT " +
                             std::to_string(Page));
    std::size_t at = 0;
    bench::sideBySide(state, "program", {[&] {
                          benchmark::DoNotOptimize(
                              f.page(state, storage::Seek::After, f.vehicles[at], f.middles[at]));
                      }},
                      {[&] {
                          s.bind(1, std::string_view(f.vehicles[at]));
                          s.bind(2, f.middles[at]);
                          benchmark::DoNotOptimize(bench::readRows(s));
                      }},
                      [&] { at = (at + 37) % f.vehicles.size(); });
    state.counters["loads"] = double(f.loads);
}
BENCHMARK(BM_ScaleNextPage)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();

// A load looked up by its number, as a report's join or a form's lookup fetches a record.
void BM_ScaleLookup(benchmark::State& state) {
    ScalingFixture& f = fixture(state.range(0));
    auto& s = f.bare.prepare("SELECT " + f.columns +
                             " FROM CARGAS WHERE FOLIO <> 0 AND FOLIO = ? ORDER BY FOLIO, rowid LIMIT 1");
    std::int64_t folio = 1;
    bench::sideBySide(state, "program", {[&] {
                          f.t.CAR.FOLIO = folio;
                          benchmark::DoNotOptimize(f.t.Access.CARGAS.Fetch(f.t.CAR.KEYFOLIO));
                      }},
                      {[&] {
                          s.bind(1, folio);
                          benchmark::DoNotOptimize(bench::readRows(s));
                      }},
                      [&] { folio = folio * 7919 % f.loads + 1; });
    state.counters["loads"] = double(f.loads);
}
BENCHMARK(BM_ScaleLookup)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();

} // namespace
} // namespace karvento
