// Every statement the storage layer runs for a read, a sum or a write by a value, a page, a locate, a
// ranged view or a lookup is answered from its key's index: each one is explained by SQLite (no scan of a
// table, no sort of what it read) and steps over the rows it answers, never over the table. A change that
// falls back to a scan fails here, as one that reads the wrong rows to get there does.
#include "dictionary/relation_manager.h"
#include "dictionary/view_reader.h"
#include "runtime/collation.h"
#include "storage_fixture.h"

#include <algorithm>
#include <functional>
#include <map>
#include <sqlite3.h>

using namespace karvento;
using karvento::testing::StorageTest;

namespace {

constexpr int Rows = 3000;     // a table's rows: a scan of any of them takes several times MaxSteps
constexpr int Vehicles = 40;   // so a vehicle has 75 trips, repairs and loads
constexpr int MaxSteps = 2500; // SQLite's steps for one statement's run: a page of 25 records and its seeks

// The statements run on the watched connections, each with the steps its run took and the files its
// connection had open, to be explained by SQLite afterwards (explaining it on its own connection while it
// runs would change what the connection tells of the run, such as the rows it changed).
class StatementLog {
public:
    struct Run {
        std::string sql;
        std::vector<std::pair<std::string, std::string>> files; // schema, file
        int steps = 0;
    };
    std::vector<Run> runs;

    // Before the connections close.
    void unwatch() {
        for (sqlite3* db : watched_)
            sqlite3_trace_v2(db, 0, nullptr, nullptr);
        watched_.clear();
    }
    void watch(storage::TableFile& file) {
        sqlite3* db = file.connection().handle();
        sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, &StatementLog::ran, this);
        watched_.push_back(db);
    }

    // What is wrong with a run: a table read whole, a sort of what it read, or steps over the table.
    std::string fault(const Run& run, std::string& plan) {
        const std::vector<std::string>& lines = planOf(run);
        for (const std::string& line : lines)
            plan += "\n    " + line;
        for (const std::string& line : lines) {
            if (line.rfind("SCAN ", 0) == 0 && line.find(" USING ") == std::string::npos)
                return "reads the whole table: " + line;
            if (line.find("TEMP B-TREE") != std::string::npos) return "sorts what it read: " + line;
        }
        if (run.steps > MaxSteps) return "takes " + std::to_string(run.steps) + " steps";
        return {};
    }

private:
    static int ran(unsigned, void* context, void* statement, void*) {
        auto& log = *static_cast<StatementLog*>(context);
        auto* stmt = static_cast<sqlite3_stmt*>(statement);
        Run run{sqlite3_sql(stmt), {}, sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_VM_STEP, 1)};
        const bool planned = run.sql.rfind("SELECT", 0) == 0 || run.sql.rfind("UPDATE", 0) == 0 ||
                             run.sql.rfind("DELETE", 0) == 0;
        if (!planned || run.sql.find("sqlite_schema") != std::string::npos) return 0;
        sqlite3* db = sqlite3_db_handle(stmt);
        for (int i = 0; i < 10; ++i) {
            const std::string schema = i ? "c" + std::to_string(i) : "main";
            if (const char* file = sqlite3_db_filename(db, schema.c_str()); file && *file)
                run.files.emplace_back(schema, file);
        }
        log.runs.push_back(std::move(run));
        return 0;
    }

    // SQLite's plan of the run's statement, on a connection with the same files under the same names.
    const std::vector<std::string>& planOf(const Run& run) {
        std::string known = run.sql;
        for (const auto& [schema, file] : run.files)
            known += "|" + schema + "=" + file;
        auto [at, added] = plans_.try_emplace(known);
        if (!added) return at->second;
        storage::Connection db;
        db.open(run.files.at(0).second, SQLITE_OPEN_READONLY);
        for (std::size_t i = 1; i < run.files.size(); ++i)
            db.exec("ATTACH DATABASE '" + run.files[i].second + "' AS " + run.files[i].first);
        sqlite3_stmt* explain = nullptr;
        if (sqlite3_prepare_v2(db.handle(), ("EXPLAIN QUERY PLAN " + run.sql).c_str(), -1, &explain,
                               nullptr) == SQLITE_OK) {
            while (sqlite3_step(explain) == SQLITE_ROW)
                at->second.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(explain, 3)));
        } else {
            at->second.push_back("SCAN: not explained: " + db.errorText());
        }
        sqlite3_finalize(explain);
        return at->second;
    }

    std::vector<sqlite3*> watched_;
    std::map<std::string, std::vector<std::string>> plans_;
};

// A vehicle's code as its records hold it: the case changes from record to record, as the keys ignore it.
std::string vehicle(int i, int record = 0) {
    char code[8];
    std::snprintf(code, sizeof code, "%c%03d", (i + record) % 2 ? 'u' : 'U', i);
    return code;
}
std::string trip(int i) {
    char code[8];
    std::snprintf(code, sizeof code, "T%05d", i);
    return code;
}

class IndexPlansTest : public StorageTest {
protected:
    std::unique_ptr<Session> data;
    StatementLog log;

    void SetUp() override {
        StorageTest::SetUp();
        data = std::make_unique<Session>(dir.string());
        Session& t = *data;
        for (FileManager* table :
             {&t.Access.UNIDADES, &t.Access.REPARACIONES, &t.Access.PIEZAS, &t.Access.VIAJES,
              &t.Access.GASTOSVIAJE, &t.Access.ENTREGAS, &t.Access.CARGAS}) {
            t.relate(table->def()).Open();
            ASSERT_EQ(table->UseFile(), 0);
        }
        fill(t.Access.UNIDADES, Vehicles, [&](int i) { t.UNI.CLAVE = vehicle(i); });
        fill(t.Access.REPARACIONES, Rows, [&](int i) {
            t.REP.FOLIO = std::int64_t{i + 1};
            t.REP.UNIDAD = vehicle(i % Vehicles, i);
            t.REP.FECHA = std::int64_t{80000 + i};
        });
        // Lines of no repair too: the optional key leaves them out of its index.
        fill(t.Access.PIEZAS, Rows, [&](int i) {
            t.PIE.FOLIO = std::int64_t{i % 10 == 9 ? 0 : i + 1};
            t.PIE.IMPORTE = std::int64_t{10};
        });
        fill(t.Access.VIAJES, Rows, [&](int i) {
            t.VIA.REFERENCIA = trip(i);
            t.VIA.UNIDAD = vehicle(i % Vehicles, i);
            t.VIA.INICIO = std::int64_t{80000 + i};
        });
        fill(t.Access.GASTOSVIAJE, Rows, [&](int i) { t.GAS.REFERENCIA = trip(i); });
        fill(t.Access.ENTREGAS, Rows, [&](int i) { t.ENT.REFERENCIA = trip(i); });
        fill(t.Access.CARGAS, Rows, [&](int i) {
            t.CAR.FOLIO = std::int64_t{i + 1};
            t.CAR.UNIDAD = vehicle(i % Vehicles, i);
            t.CAR.FECHA = std::int64_t{80000 + i / 3};
        });
        for (FileManager* table :
             {&t.Access.UNIDADES, &t.Access.REPARACIONES, &t.Access.PIEZAS, &t.Access.VIAJES,
              &t.Access.GASTOSVIAJE, &t.Access.ENTREGAS, &t.Access.CARGAS})
            log.watch(table->file());
    }
    void TearDown() override {
        log.unwatch();
        data.reset();
        StorageTest::TearDown();
    }

    // `count` records stored at once, each set by `set(i)` over a clear buffer.
    void fill(FileManager& table, int count, const std::function<void(int)>& set) {
        storage::TableFile& file = table.file();
        ASSERT_TRUE(file.begin());
        for (int i = 0; i < count; ++i) {
            table.buffer().clear();
            set(i);
            std::int64_t rowid = 0;
            int duplicate = -1;
            ASSERT_EQ(file.insert(table.buffer(), rowid, duplicate), storage::WriteResult::Ok);
        }
        ASSERT_TRUE(file.commit());
    }

    // Every statement run since the last check is answered from an index.
    void expectIndexed(const std::string& what) {
        EXPECT_FALSE(log.runs.empty()) << what << ": no statement ran";
        for (const StatementLog::Run& run : log.runs) {
            std::string plan;
            const std::string fault = log.fault(run, plan);
            EXPECT_TRUE(fault.empty()) << what << ": " << fault << "\n  " << run.sql << plan;
        }
        log.runs.clear();
    }

    // Reads the whole view page by page from the first record (or the last, backward); answers the
    // rowids in the order read, each page checked as it is read.
    std::vector<std::int64_t> pages(ViewReader& reader, bool backward, const std::string& what,
                                    int size = 25) {
        std::vector<std::int64_t> read;
        std::vector<storage::SqlValue> point;
        std::int64_t rowid = 0;
        for (bool first = true;; first = false) {
            const storage::Seek seek = first ? (backward ? storage::Seek::Last : storage::Seek::First)
                                             : (backward ? storage::Seek::Before : storage::Seek::After);
            const int n = reader.read(seek, point, rowid, size, [&](std::int64_t id) {
                read.push_back(id);
                rowid = id;
            });
            EXPECT_GE(n, 0) << reader.errorText();
            if (n > 0) point = reader.pointOf(reader.primary().buffer());
            expectIndexed(what +
                          (first ? ", first page" : ", page after record " + std::to_string(read.size())));
            if (n < size) return read;
        }
    }

    // The rowids of the trips whose vehicle lies in [low, high] and which start on or after `from`, in
    // vehicle order (case ignored) and then by position.
    std::vector<std::int64_t> tripsInOrder(const std::string& low, const std::string& high, int from) {
        struct Trip {
            std::int64_t rowid;
            std::string vehicle;
        };
        std::vector<Trip> trips;
        for (int i = 0; i < Rows; ++i) {
            const std::string v = vehicle(i % Vehicles, i);
            if (compareKeys(v, low) >= 0 && compareKeys(v, high) <= 0 && 80000 + i >= from)
                trips.push_back({i + 1, v});
        }
        std::stable_sort(trips.begin(), trips.end(),
                         [](const Trip& a, const Trip& b) { return compareKeys(a.vehicle, b.vehicle) < 0; });
        std::vector<std::int64_t> rowids;
        for (const Trip& trip : trips)
            rowids.push_back(trip.rowid);
        return rowids;
    }
};

TEST_F(IndexPlansTest, LinesStoredOnTheirParentsReadAndSumByTheLinkingKey) {
    Session& t = *data;
    t.PIE.clear();
    t.PIE.FOLIO = std::int64_t{1501};
    t.PIE.IMPORTE = std::int64_t{5};
    ASSERT_EQ(t.Access.PIEZAS.Insert(), 0);
    expectIndexed("a part line stored on its repair");

    t.REP.FOLIO = std::int64_t{1501};
    ASSERT_EQ(t.Access.REPARACIONES.Fetch(t.REP.KEYFOLIO), 0);
    EXPECT_EQ(t.REP.SUB_TOTAL.decimal(), *Decimal::parse("15"));
    t.REP.FECHA = std::int64_t{81234};
    ASSERT_EQ(t.Relate.REPARACIONES.Update(), 0);
    expectIndexed("a repair stored with its lines");
    t.PIE.FOLIO = std::int64_t{1501};
    ASSERT_EQ(t.Access.PIEZAS.Fetch(t.PIE.KEYFOLIO), 0);
    EXPECT_EQ(t.PIE.FECHA.toInt(), 81234);

    t.GAS.clear();
    t.GAS.REFERENCIA = "t01500"; // the trip's number in another case is the same trip
    t.GAS.SUBTOTAL = std::int64_t{7};
    ASSERT_EQ(t.Access.GASTOSVIAJE.Insert(), 0);
    expectIndexed("an expense line stored on its trip");
    t.VIA.REFERENCIA = trip(1500);
    ASSERT_EQ(t.Access.VIAJES.Fetch(t.VIA.KEYREFERENCIA), 0);
    EXPECT_EQ(t.VIA.SUBGASTOS.decimal(), *Decimal::parse("7"));
    expectIndexed("a trip looked up by its number");
}

TEST_F(IndexPlansTest, CascadesFindTheChildrenByTheirKey) {
    Session& t = *data;
    t.UNI.CLAVE = vehicle(7);
    ASSERT_EQ(t.Access.UNIDADES.Fetch(t.UNI.KEYCLAVE), 0);
    ASSERT_EQ(t.Relate.UNIDADES.Delete(false), 0);
    expectIndexed("a vehicle deleted with its fuel loads");

    t.VIA.REFERENCIA = trip(10);
    ASSERT_EQ(t.Access.VIAJES.Fetch(t.VIA.KEYREFERENCIA), 0);
    const StoredRow tripRow{t.Access.VIAJES.rowid(), t.Access.VIAJES.buffer().image()};
    log.runs.clear();
    ASSERT_EQ(deleteRows({{&t.Access.VIAJES, {tripRow}}}), 0);
    expectIndexed("a trip deleted from its list with its deliveries");

    // What the cascades removed, and nothing else.
    storage::ReadSpec all;
    EXPECT_EQ(t.Access.CARGAS.file().count(all), Rows - Rows / Vehicles);
    EXPECT_EQ(t.Access.ENTREGAS.file().count(all), Rows - 1);
    t.ENT.REFERENCIA = trip(10);
    EXPECT_NE(t.Access.ENTREGAS.Fetch(t.ENT.KEYREFERENCIA), 0);
}

// Pages in a key's order forward and backward, over runs of 75 equal vehicle codes in mixed case: each
// page is a seek on the key's index, and the pages together are the whole view in key and position order.
TEST_F(IndexPlansTest, ViewsPageByTheirKeyWithRangesAndFiltersOnIt) {
    Session& t = *data;
    struct Case {
        const char* what;
        bool range;             // the codes as the view's range, else as a filter on the key's column
        const char *low, *high; // the codes
        int from;               // first starting day, by a filter
    };
    const std::string key = storage::columnSql(t.VIA.UNIDAD.def());
    const std::string start = storage::columnSql(t.VIA.INICIO.def());
    for (const Case& c :
         {Case{"the whole view", true, "", "", 0}, Case{"a range of codes", true, "u005", "U030", 0},
          Case{"a range of codes and a filter of days", true, "U005", "u030", 81000},
          Case{"a filter of codes and days", false, "u005", "U030", 81000},
          Case{"a filter of codes from the last one", false, "U039", "U039", 0}}) {
        ViewReader reader(t.Access.VIAJES);
        reader.spec.key = t.VIA.KEYUNIDAD.index();
        std::vector<std::string> filters;
        if (*c.low && c.range) {
            reader.spec.hasLow = reader.spec.hasHigh = true;
            reader.spec.low = std::string(c.low);
            reader.spec.high = std::string(c.high);
        } else if (*c.low) {
            filters.push_back("(" + key + " >= ? COLLATE KEYTEXT) AND (" + key + " <= ? COLLATE KEYTEXT)");
            reader.spec.filterValues = {std::string(c.low), std::string(c.high)};
        }
        if (c.from) {
            filters.push_back(start + " >= ?");
            reader.spec.filterValues.push_back(std::int64_t{c.from});
        }
        for (const std::string& f : filters)
            reader.spec.filter += (reader.spec.filter.empty() ? "" : " AND ") + f;
        const std::vector<std::int64_t> expected =
            tripsInOrder(*c.low ? c.low : "", *c.high ? c.high : "zzz", c.from);
        EXPECT_EQ(pages(reader, false, c.what), expected) << c.what;
        std::vector<std::int64_t> backward = pages(reader, true, std::string(c.what) + ", backward");
        std::reverse(backward.begin(), backward.end());
        EXPECT_EQ(backward, expected) << c.what << ", backward";
    }
}

// A list's locate, next and previous page, a view's count and its group sums over a range of the key.
TEST_F(IndexPlansTest, LocatesCountsAndGroupSumsSeekTheKey) {
    Session& t = *data;
    storage::TableFile& loads = t.Access.CARGAS.file();
    storage::ReadSpec spec;
    spec.key = t.CAR.KEYUNIDAD.index();
    std::vector<std::int64_t> page;
    const auto read = [&](storage::Seek seek, const storage::SqlValue& value, std::int64_t rowid) {
        page.clear();
        EXPECT_GE(loads.readPage(spec, seek, value, rowid, 20, t.CAR,
                                 [&](std::int64_t id) {
                                     page.push_back(id);
                                     return true;
                                 }),
                  0);
    };
    read(storage::Seek::AtOrAfter, std::string("u0305"), 0); // between two codes: the next one's first
    ASSERT_EQ(page.size(), 20u);
    EXPECT_EQ(page.front(), 32); // the rowid of record 31
    EXPECT_TRUE(keysEqual(t.CAR.UNIDAD.text(), vehicle(31)));
    read(storage::Seek::After, std::string(vehicle(31)), page.back());
    EXPECT_EQ(page.front(), 32 + 20 * Vehicles);
    read(storage::Seek::Before, std::string(vehicle(31)), page.front());
    EXPECT_EQ(page.front(), 32 + 19 * Vehicles);
    expectIndexed("a locate, a next and a previous page");

    spec.hasLow = spec.hasHigh = true;
    spec.low = std::string("U010");
    spec.high = std::string("u011");
    EXPECT_EQ(loads.count(spec), 2 * Rows / Vehicles);
    std::vector<storage::TableFile::GroupSum> groups;
    EXPECT_EQ(loads.groupSums(spec, t.CAR.UNIDAD.index(), t.CAR.IMPORTE.index(), groups),
              2 * Rows / Vehicles);
    EXPECT_EQ(groups.size(), 2u);
    expectIndexed("a count and group sums over a range of codes");
}

} // namespace
