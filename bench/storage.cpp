// The storage layer over one million fuel loads: each read or write beside the bare SQLite statement that
// reads or writes the same rows, timed in the same iteration, with their ratio.
#include "big_fleet.h"
#include "dictionary/session.h"
#include "side_by_side.h"

#include <benchmark/benchmark.h>

using namespace karvento;
using karvento::bench::bigFleet;
using karvento::bench::Side;
using karvento::bench::sideBySide;

namespace {

// A Session over the big fleet, beside a read-only bare connection to the same CARGAS file, so
// both sides read the same rows.
struct Fixture {
    Session t{bigFleet()};
    storage::Connection bare;
    Fixture() {
        t.Relate.CARGAS.Open();
        bare.open(bigFleet() + "/CARGAS.DTK", SQLITE_OPEN_READONLY);
    }
};

// The local static builds the fixture on the first call and shares it with every benchmark in this
// file, so the million-row fleet is opened once.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// Fifteen columns, matching the loop bound in bareRows; positions 3 to 7 (UNIDAD through
// TIPOGASOLINA) are read as text, and the others as integers.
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
    // The reset lets the same prepared statement run again in the next iteration.
    s.reset();
    return n;
}

// Only the key is set; every other field of the spec keeps its default.
storage::ReadSpec byKey(int key) {
    storage::ReadSpec spec;
    spec.key = key;
    return spec;
}

int readPage(Fixture& f, const storage::ReadSpec& spec, storage::Seek seek, const storage::SqlValue& value,
             std::int64_t rowid) {
    // Pages are 20 rows, matching the bare LIMIT, and the filter accepts every row, so the return
    // value is the number of rows read.
    return f.t.Access.CARGAS.file().readPage(spec, seek, value, rowid, 20, f.t.CAR,
                                             [](std::int64_t) { return true; });
}

void FirstPageByDate(benchmark::State& state) {
    Fixture& f = fixture();
    auto spec = byKey(f.t.CAR.KEYFECHA.index());
    auto& s =
        f.bare.prepare(std::string("SELECT ") + bareColumns + " FROM CARGAS ORDER BY FECHA, rowid LIMIT 20");
    sideBySide(state, "program",
               {[&] { benchmark::DoNotOptimize(readPage(f, spec, storage::Seek::First, {}, 0)); }},
               {[&] { benchmark::DoNotOptimize(bareRows(s)); }});
}
BENCHMARK(FirstPageByDate)->Unit(benchmark::kMicrosecond)->UseManualTime();

void NextPageByDate(benchmark::State& state) {
    Fixture& f = fixture();
    auto spec = byKey(f.t.CAR.KEYFECHA.index());
    std::int64_t last = 0;
    // One untimed read of the first page: the callback overwrites last with each rowid, so it ends
    // holding the 20th row's rowid, and the date is then taken from CAR as that read left it.
    f.t.Access.CARGAS.file().readPage(spec, storage::Seek::First, {}, 0, 20, f.t.CAR, [&](std::int64_t r) {
        last = r;
        return true;
    });
    const std::int64_t date = f.t.CAR.FECHA.storedInteger();
    auto& s = f.bare.prepare(std::string("SELECT ") + bareColumns +
                             " FROM CARGAS WHERE (FECHA, rowid) > (?, ?) ORDER BY FECHA, rowid LIMIT 20");
    sideBySide(state, "program",
               {[&] { benchmark::DoNotOptimize(readPage(f, spec, storage::Seek::After, date, last)); }},
               {[&] {
                   s.bind(1, date);
                   s.bind(2, last);
                   benchmark::DoNotOptimize(bareRows(s));
               }});
}
BENCHMARK(NextPageByDate)->Unit(benchmark::kMicrosecond)->UseManualTime();

void FirstPageByVehicleText(benchmark::State& state) {
    Fixture& f = fixture();
    auto spec = byKey(f.t.CAR.KEYUNIDAD.index());
    // The vehicle code is typed in lower case; the program seeks with the field's stored form of
    // it, while the bare side binds the text as typed.
    f.t.CAR.UNIDAD = "u500";
    const storage::SqlValue value = f.t.CAR.UNIDAD.storedText();
    auto& s = f.bare.prepare(std::string("SELECT ") + bareColumns +
                             " FROM CARGAS WHERE UNIDAD >= ? ORDER BY UNIDAD, rowid LIMIT 20");
    sideBySide(state, "program",
               {[&] { benchmark::DoNotOptimize(readPage(f, spec, storage::Seek::AtOrAfter, value, 0)); }},
               {[&] {
                   s.bind(1, std::string_view("u500"));
                   benchmark::DoNotOptimize(bareRows(s));
               }});
}
BENCHMARK(FirstPageByVehicleText)->Unit(benchmark::kMicrosecond)->UseManualTime();

void FetchByFolio(benchmark::State& state) {
    Fixture& f = fixture();
    auto& s = f.bare.prepare(std::string("SELECT ") + bareColumns +
                             " FROM CARGAS WHERE FOLIO <> 0 AND FOLIO = ? ORDER BY FOLIO, rowid LIMIT 1");
    std::int64_t folio = 1;
    sideBySide(state, "program", {[&] {
                   f.t.CAR.FOLIO = folio;
                   benchmark::DoNotOptimize(f.t.Access.CARGAS.Fetch(f.t.CAR.KEYFOLIO));
               }},
               {[&] {
                   s.bind(1, folio);
                   benchmark::DoNotOptimize(bareRows(s));
               }},
               [&] { folio = folio * 7919 % 1000000 + 1; });
}
BENCHMARK(FetchByFolio)->Unit(benchmark::kMicrosecond)->UseManualTime();

// ---- deleting a vehicle with 5,000 fuel loads: the loads go in the same transaction

// The 5,000 loads of one vehicle as the fleet generator makes them (every key of theirs filled in),
// generated once per run.
const std::string& realisticLoads() {
    // The lambda runs once per process: 1 vehicle over 10 years at 500 loads a year gives the
    // 5,000 loads.
    static const std::string dir = [] {
        FleetOptions o;
        o.vehicles = 1;
        o.years = 10;
        o.fuelLoadsPerVehicleYear = 500;
        return bench::generatedFleet("bench-loads", o);
    }();
    return dir;
}

constexpr const char* BenchVehicle = "BENCH";

struct CascadeFixture {
    Session t{bigFleet()};
    storage::Connection loads;    // the big fleet's fuel loads, the generated ones attached
    storage::Connection vehicles; // bare: the vehicles with the fuel loads attached
    // These point at statements prepared on the two connections below and are reused in every
    // iteration.
    storage::Statement* copy = nullptr;
    storage::Statement* deleteLoads = nullptr;
    storage::Statement* deleteVehicle = nullptr;
    // The bench vehicle's rowid, set by addVehicleWithLoads and bound by the bare delete.
    std::int64_t vehicleRow = 0;

    CascadeFixture() {
        t.Relate.UNIDADES.Open();
        t.Access.CARGAS.Open();
        // Opened read-write, so the copied loads land in the same table that both deletes empty.
        loads.open(bigFleet() + "/CARGAS.DTK", SQLITE_OPEN_READWRITE);
        auto& attach = loads.prepare("ATTACH DATABASE ? AS generated");
        attach.bind(1, realisticLoads() + "/CARGAS.DTK");
        attach.step();
        attach.reset();
        // The generated rows as the bench vehicle's, numbered after every stored load.
        std::string columns, values;
        for (const FieldDef& f : tableDef<CARGAS>().fields) {
            columns += (columns.empty() ? "" : ", ") + storage::quoted(f.column);
            values += values.empty() ? "" : ", ";
            // Generated folios are shifted by 2,000,000, so generated folio 1 becomes 2,000,001
            // and does not collide with a stored folio.
            if (f.column == "FOLIO")
                values += "FOLIO + 2000000";
            else if (f.column == "UNIDAD")
                values += "?";
            else
                values += storage::quoted(f.column);
        }
        copy =
            &loads.prepare("INSERT INTO CARGAS(" + columns + ") SELECT " + values + " FROM generated.CARGAS");
        // CARGAS is attached to the vehicles' connection, so one bare transaction deletes from
        // both files.
        vehicles.open(bigFleet() + "/UNIDADES.DTK", SQLITE_OPEN_READWRITE);
        auto& attachLoads = vehicles.prepare("ATTACH DATABASE ? AS c1");
        attachLoads.bind(1, bigFleet() + "/CARGAS.DTK");
        attachLoads.step();
        attachLoads.reset();
        deleteLoads = &vehicles.prepare("DELETE FROM c1.CARGAS WHERE UNIDAD = ?");
        deleteVehicle = &vehicles.prepare("DELETE FROM UNIDADES WHERE rowid = ?");
    }
    ~CascadeFixture() {
        t.Access.CARGAS.Close();
        t.Relate.UNIDADES.Close();
    }

    // The vehicle and its 5,000 loads, stored, and the vehicle current for its list.
    void addVehicleWithLoads() {
        // Clearing first leaves no field from the previously current vehicle in the inserted
        // record.
        t.UNI.clear();
        t.UNI.CLAVE = BenchVehicle;
        t.UNI.DESCRIPCION = "Unidad de medición";
        t.Access.UNIDADES.Insert();
        // All 5,000 inserts run in one immediate transaction, which takes the write lock at its
        // start.
        loads.exec("BEGIN IMMEDIATE");
        copy->bind(1, std::string_view(BenchVehicle));
        copy->step();
        copy->reset();
        loads.exec("COMMIT");
        t.UNI.CLAVE = BenchVehicle;
        t.Access.UNIDADES.Fetch(t.UNI.KEYCLAVE);
        // The vehicle was fetched back by its key so that this rowid can be recorded for the bare
        // delete.
        vehicleRow = t.Access.UNIDADES.rowid();
    }
    bool bareDelete() {
        // Every step runs even after an earlier one fails, because the new result is evaluated
        // before ok; the COMMIT is always attempted too.
        bool ok = vehicles.exec("BEGIN IMMEDIATE") == SQLITE_OK;
        deleteLoads->bind(1, std::string_view(BenchVehicle));
        ok = deleteLoads->step() == SQLITE_DONE && ok;
        deleteLoads->reset();
        deleteVehicle->bind(1, vehicleRow);
        ok = deleteVehicle->step() == SQLITE_DONE && ok;
        deleteVehicle->reset();
        return vehicles.exec("COMMIT") == SQLITE_OK && ok;
    }
};

void CascadeDeleteVehicle(benchmark::State& state) {
    // The fixture is built per run rather than shared, because this benchmark writes to the fleet;
    // its destructor closes the two files.
    CascadeFixture f;
    sideBySide(state, "program",
               {[&] {
                    // Any nonzero result from Delete is reported as a failure.
                    if (f.t.Relate.UNIDADES.Delete(false) != 0) state.SkipWithError("delete failed");
                },
                [&] { f.addVehicleWithLoads(); }},
               {[&] {
                    if (!f.bareDelete()) state.SkipWithError("bare delete failed");
                },
                [&] { f.addVehicleWithLoads(); }});
}
// Ten iterations, because each untimed preparation copies 5,000 rows twice.
BENCHMARK(CascadeDeleteVehicle)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace
