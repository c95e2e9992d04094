#include "big_fleet.h"
#include "dictionary/session.h"

#include <benchmark/benchmark.h>

using namespace karvento;

namespace {

using karvento::bench::bigFleet;

struct Fixture {
    Session t{bigFleet()};
    storage::Connection bare;
    Fixture() {
        t.Relate.CARGAS.Open();
        bare.open(bigFleet() + "/CARGAS.DTK", SQLITE_OPEN_READONLY);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

const char* bareColumns =
    "rowid, FOLIO, FECHA, UNIDAD, REFERENCIA, ESTACION, COMBUSTIBLE, TIPOGASOLINA, LITROS, "
    "PRECIO_UNITARIO, IMPORTE, KILOMETRAJE_ANTERIOR, KILOMETRAJE_ACTUAL, RENDIMIENTO, TANQUELLENO";

// Bare SQLite: the same rows, read column by column.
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

storage::ReadSpec byKey(int key) {
    storage::ReadSpec spec;
    spec.key = key;
    return spec;
}

void FirstPageByDate(benchmark::State& state) {
    Fixture& f = fixture();
    auto spec = byKey(f.t.CAR.KEYFECHA.index());
    for (auto _ : state) {
        int n = f.t.Access.CARGAS.file().readPage(spec, storage::Seek::First, {}, 0, 20, f.t.CAR,
                                                  [](std::int64_t) { return true; });
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(FirstPageByDate)->Unit(benchmark::kMicrosecond);

void FirstPageByDateBareSqlite(benchmark::State& state) {
    Fixture& f = fixture();
    auto& s =
        f.bare.prepare(std::string("SELECT ") + bareColumns + " FROM CARGAS ORDER BY FECHA, rowid LIMIT 20");
    for (auto _ : state)
        benchmark::DoNotOptimize(bareRows(s));
}
BENCHMARK(FirstPageByDateBareSqlite)->Unit(benchmark::kMicrosecond);

void NextPageByDate(benchmark::State& state) {
    Fixture& f = fixture();
    auto spec = byKey(f.t.CAR.KEYFECHA.index());
    std::int64_t last = 0;
    f.t.Access.CARGAS.file().readPage(spec, storage::Seek::First, {}, 0, 20, f.t.CAR, [&](std::int64_t r) {
        last = r;
        return true;
    });
    storage::SqlValue value = f.t.CAR.FECHA.storedInteger();
    for (auto _ : state) {
        int n = f.t.Access.CARGAS.file().readPage(spec, storage::Seek::After, value, last, 20, f.t.CAR,
                                                  [](std::int64_t) { return true; });
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(NextPageByDate)->Unit(benchmark::kMicrosecond);

void NextPageByDateBareSqlite(benchmark::State& state) {
    Fixture& f = fixture();
    auto& first = f.bare.prepare(
        std::string("SELECT FECHA, rowid FROM CARGAS ORDER BY FECHA, rowid LIMIT 1 OFFSET 19"));
    first.step();
    std::int64_t date = first.integer(0), rowid = first.integer(1);
    first.reset();
    auto& s = f.bare.prepare(std::string("SELECT ") + bareColumns +
                             " FROM CARGAS WHERE (FECHA, rowid) > (?, ?) ORDER BY FECHA, rowid LIMIT 20");
    for (auto _ : state) {
        s.bind(1, date);
        s.bind(2, rowid);
        benchmark::DoNotOptimize(bareRows(s));
    }
}
BENCHMARK(NextPageByDateBareSqlite)->Unit(benchmark::kMicrosecond);

void FirstPageByVehicleText(benchmark::State& state) {
    Fixture& f = fixture();
    auto spec = byKey(f.t.CAR.KEYUNIDAD.index());
    f.t.CAR.UNIDAD = "u500";
    storage::SqlValue value = f.t.CAR.UNIDAD.storedText();
    for (auto _ : state) {
        int n = f.t.Access.CARGAS.file().readPage(spec, storage::Seek::AtOrAfter, value, 0, 20, f.t.CAR,
                                                  [](std::int64_t) { return true; });
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(FirstPageByVehicleText)->Unit(benchmark::kMicrosecond);

void FetchByFolio(benchmark::State& state) {
    Fixture& f = fixture();
    std::int64_t folio = 1;
    for (auto _ : state) {
        f.t.CAR.FOLIO = folio;
        benchmark::DoNotOptimize(f.t.Access.CARGAS.Fetch(f.t.CAR.KEYFOLIO));
        folio = folio * 7919 % 1000000 + 1;
    }
}
BENCHMARK(FetchByFolio)->Unit(benchmark::kMicrosecond);

void FetchByFolioBareSqlite(benchmark::State& state) {
    Fixture& f = fixture();
    auto& s = f.bare.prepare(std::string("SELECT ") + bareColumns +
                             " FROM CARGAS WHERE FOLIO <> 0 AND FOLIO = ? ORDER BY FOLIO, rowid LIMIT 1");
    std::int64_t folio = 1;
    for (auto _ : state) {
        s.bind(1, folio);
        benchmark::DoNotOptimize(bareRows(s));
        folio = folio * 7919 % 1000000 + 1;
    }
}
BENCHMARK(FetchByFolioBareSqlite)->Unit(benchmark::kMicrosecond);

// Deleting a vehicle with 5,000 fuel loads: the loads go in the same transaction.
void CascadeDeleteVehicle(benchmark::State& state) {
    Fixture& f = fixture();
    Session& t = f.t;
    t.Relate.UNIDADES.Open();
    t.Access.CARGAS.Open();
    for (auto _ : state) {
        state.PauseTiming();
        t.UNI.clear();
        t.UNI.CLAVE = "BENCH";
        t.Access.UNIDADES.Insert();
        t.Access.CARGAS.file().begin();
        for (int i = 0; i < 5000; ++i) {
            t.CAR.clear();
            t.CAR.UNIDAD = "BENCH";
            t.CAR.FOLIO = 2000000 + i;
            std::int64_t rowid = 0;
            int dup = -1;
            t.Access.CARGAS.file().insert(t.CAR, rowid, dup);
        }
        t.Access.CARGAS.file().commit();
        t.UNI.CLAVE = "BENCH";
        t.Access.UNIDADES.Fetch(t.UNI.KEYCLAVE);
        state.ResumeTiming();
        if (t.Relate.UNIDADES.Delete(false) != 0) state.SkipWithError("delete failed");
    }
    t.Access.CARGAS.Close();
    t.Relate.UNIDADES.Close();
}
BENCHMARK(CascadeDeleteVehicle)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
