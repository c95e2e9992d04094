// The fuel-load list over one million loads: each step of the list beside the bare SQLite read of the
// same rows, timed in the same iteration, with their ratio.
#include "big_fleet.h"
#include "common/browse_box.h"
#include "common/browse_view.h"
#include "dictionary/session.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>

using namespace karvento;

namespace {

constexpr int PageRows = 20;

void ensureApplication() {
    static int argc = 1;
    static char name[] = "karvento_bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}

const char* bareColumns =
    "rowid, FOLIO, FECHA, UNIDAD, REFERENCIA, ESTACION, COMBUSTIBLE, TIPOGASOLINA, LITROS, "
    "PRECIO_UNITARIO, IMPORTE, KILOMETRAJE_ANTERIOR, KILOMETRAJE_ACTUAL, RENDIMIENTO, "
    "TANQUELLENO";

// The list as the fuel-load list shows it: by folio, seven columns, in its control.
struct FuelList {
    Session t{bench::bigFleet()};
    storage::Connection bare;
    std::vector<BrowseColumn> columns;
    std::vector<BrowseJoin> joins;
    BrowseView view{t.Access.CARGAS, columns, joins};
    BrowseBox box;

    FuelList() {
        t.Relate.CARGAS.Open();
        bare.open(bench::bigFleet() + "/CARGAS.DTK", SQLITE_OPEN_READONLY);
        columns = {BrowseColumn::of("Folio", "@n_7", t.CAR.FOLIO).alignedRight(),
                   BrowseColumn::of("Date", "@d6", t.CAR.FECHA),
                   BrowseColumn::of("Vehicle", "@s10", t.CAR.UNIDAD),
                   BrowseColumn::of("Station", "@s10", t.CAR.ESTACION),
                   BrowseColumn::of("Gallons", "@n10.2", t.CAR.LITROS),
                   BrowseColumn::of("Amount", "@n10.2", t.CAR.IMPORTE),
                   BrowseColumn::of("Miles per gallon", "@n10.2", t.CAR.RENDIMIENTO)};
        std::vector<QString> headings;
        for (const BrowseColumn& c : columns)
            headings.push_back(c.heading);
        box.setColumns(headings, {});
        view.spec.key = t.CAR.KEYFOLIO.index();
        view.pageSize = PageRows;
    }
    void show() {
        view.colourByPlace(RowColours::GreenBar, {});
        box.show(view.rows, 0);
    }
};

FuelList& fuelList() {
    ensureApplication();
    static FuelList list;
    return list;
}

// Bare SQLite: every column of the rows read, nothing kept.
int bareRows(storage::Statement& s) {
    int n = 0;
    while (s.step() == SQLITE_ROW) {
        for (int c = 0; c < 15; ++c)
            benchmark::DoNotOptimize(c == 3 || (c >= 4 && c <= 7) ? s.text(c).size() : s.integer(c));
        ++n;
    }
    s.reset();
    return n;
}

using Clock = std::chrono::steady_clock;

// Times the list's step and the bare read alternately and reports both and their ratio.
void sideBySide(benchmark::State& state, const std::function<void()>& list, const std::function<void()>& bare,
                const std::function<void()>& next = {}) {
    double listSeconds = 0, bareSeconds = 0;
    bool listFirst = true; // taking turns, so that neither finds the pages the other just read
    for (auto _ : state) {
        auto a = Clock::now();
        if (listFirst)
            list();
        else
            bare();
        auto b = Clock::now();
        if (listFirst)
            bare();
        else
            list();
        auto c = Clock::now();
        (listFirst ? listSeconds : bareSeconds) += std::chrono::duration<double>(b - a).count();
        (listFirst ? bareSeconds : listSeconds) += std::chrono::duration<double>(c - b).count();
        listFirst = !listFirst;
        if (next) next();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["list_ms"] = listSeconds / n * 1000.0;
    state.counters["bare_ms"] = bareSeconds / n * 1000.0;
    state.counters["ratio"] = bareSeconds > 0 ? listSeconds / bareSeconds : 0;
}

void ListOpenFirstPage(benchmark::State& state) {
    FuelList& f = fuelList();
    auto& s = f.bare.prepare(std::string("SELECT ") + bareColumns +
                             " FROM CARGAS WHERE FOLIO <> 0 ORDER BY FOLIO, rowid LIMIT 20");
    sideBySide(
        state,
        [&] {
            f.view.first();
            f.show();
        },
        [&] { benchmark::DoNotOptimize(bareRows(s)); });
}
BENCHMARK(ListOpenFirstPage)->Unit(benchmark::kMicrosecond);

void ListPageDown(benchmark::State& state) {
    FuelList& f = fuelList();
    f.view.first();
    const std::vector<BrowseRow> firstPage = f.view.rows;
    const auto folio = std::get<std::int64_t>(firstPage.back().point[0]);
    const std::int64_t rowid = firstPage.back().rowid;
    auto& s = f.bare.prepare(std::string("SELECT ") + bareColumns +
                             " FROM CARGAS WHERE FOLIO <> 0 AND (FOLIO, rowid) > (?, ?) ORDER BY FOLIO, "
                             "rowid LIMIT 20");
    sideBySide(
        state,
        [&] {
            f.view.rows = firstPage;
            int moved = 0;
            f.view.down(PageRows, moved);
            f.show();
        },
        [&] {
            s.bind(1, folio);
            s.bind(2, rowid);
            benchmark::DoNotOptimize(bareRows(s));
        });
}
BENCHMARK(ListPageDown)->Unit(benchmark::kMicrosecond);

void ListEnd(benchmark::State& state) {
    FuelList& f = fuelList();
    auto& s = f.bare.prepare(std::string("SELECT ") + bareColumns +
                             " FROM CARGAS WHERE FOLIO <> 0 ORDER BY FOLIO DESC, rowid DESC LIMIT 20");
    sideBySide(
        state,
        [&] {
            f.view.last();
            f.show();
        },
        [&] { benchmark::DoNotOptimize(bareRows(s)); });
}
BENCHMARK(ListEnd)->Unit(benchmark::kMicrosecond);

// A typed folio: the page from the first load at or after it.
void ListLocateTypedKey(benchmark::State& state) {
    FuelList& f = fuelList();
    auto& s = f.bare.prepare(std::string("SELECT ") + bareColumns +
                             " FROM CARGAS WHERE FOLIO <> 0 AND (FOLIO, rowid) >= (?, 0) ORDER BY FOLIO, "
                             "rowid LIMIT 20");
    std::int64_t typed = 1;
    sideBySide(
        state,
        [&] {
            int found = 0;
            f.view.around({storage::SqlValue{typed}}, 0, 0, found);
            f.show();
        },
        [&] {
            s.bind(1, typed);
            benchmark::DoNotOptimize(bareRows(s));
        },
        [&] { typed = typed * 7919 % 1000000 + 1; });
}
BENCHMARK(ListLocateTypedKey)->Unit(benchmark::kMicrosecond);

} // namespace
