// The vehicle log over 100,000 entries whose notes fill their 1,000 characters, driven as a user drives it:
// a row down and a page down through the list by vehicle, each timed from the key to the row and the
// whole note beside the list shown, beside the bare SQLite reads of the same rows (each entry with its
// vehicle and its driver) in the same iteration, with their ratio.
#include "incidents/vehicle_log.h"

#include "application.h"
#include "big_fleet.h"
#include "common/browse_box.h"
#include "common/thread_sessions.h"
#include "dictionary/tables.h"
#include "platform/fiber_dispatch.h"
#include "runtime/logical_thread.h"
#include "runtime/storage/sqlite.h"
#include "side_by_side.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <benchmark/benchmark.h>

using namespace karvento;
using karvento::bench::ensureApplication;
using karvento::bench::pump;

namespace {

constexpr int NoteLength = 1000;

// 100,000 log entries over 1,000 vehicles, every note as long as a note can be.
const std::string& logFleet() {
    static const std::string dir = [] {
        FleetOptions o;
        o.vehicles = 1000;
        o.years = 1;
        o.fuelLoads = 1000;
        o.repairs = 100;
        o.trips = 100;
        o.orders = 100;
        o.tickets = 100;
        o.accidents = 10;
        o.logEntries = 100000;
        const std::string made = bench::generatedFleet("vehicle-log", o);
        const TableDef& log = *findTable("BITACORA");
        storage::Connection c;
        c.open(made + "/" + log.fileName, SQLITE_OPEN_READWRITE);
        const std::string note = storage::columnSql(*log.findField("BIT:NOTA"));
        auto& fill = c.prepare("UPDATE \"" + log.sqlTable + "\" SET " + note + " = substr(" + note +
                               " || ' ' || ?, 1, " + std::to_string(NoteLength) + ")");
        fill.bind(1, std::string(NoteLength, 'x'));
        fill.step();
        fill.reset();
        return made;
    }();
    return dir;
}

// Bare SQLite over one table file: every column of the rows a statement reads.
struct BareTable {
    storage::Connection connection;
    std::string select;
    const TableDef* def;

    explicit BareTable(const char* label)
        : def(findTable(label)) {
        connection.open(logFleet() + "/" + def->fileName, SQLITE_OPEN_READONLY);
        select = "SELECT rowid";
        for (const FieldDef& f : def->fields)
            select += ", " + storage::columnSql(f);
        if (def->hasMemo) select += ", " + storage::columnSql(def->memo);
        select += " FROM \"" + def->sqlTable + "\" ";
    }
    std::string column(const char* label) const { return storage::columnSql(*def->findField(label)); }
    int place(const char* label) const { return 1 + int(def->findField(label) - def->fields.data()); }
    storage::Statement& prepare(const std::string& rest) { return connection.prepare(select + rest); }
};

// Reads every column of the statement's rows.
void readColumns(storage::Statement& s) {
    const int columns = sqlite3_column_count(s.handle());
    for (int c = 0; c < columns; ++c)
        benchmark::DoNotOptimize(
            sqlite3_column_type(s.handle(), c) == SQLITE_TEXT ? s.text(c).size() : std::size_t(s.integer(c)));
}

// The log's rows after a point in its vehicle order, each with its vehicle and its driver.
struct BareLog {
    BareTable log{"BITACORA"}, vehicles{"UNIDADES"}, drivers{"CHOFERES"};
    storage::Statement* after = nullptr;
    storage::Statement& vehicle;
    storage::Statement& driver;
    int vehicleColumn = log.place("BIT:UNIDAD"), driverColumn = log.place("BIT:CHOFER");
    std::string at;         // the vehicle code of the last row read
    std::int64_t rowid = 0; // and its position

    explicit BareLog(int rows)
        : vehicle(vehicles.prepare("WHERE " + vehicles.column("UNI:CLAVE") + " = ? LIMIT 1"))
        , driver(drivers.prepare("WHERE " + drivers.column("CHO:CLAVE") + " = ? LIMIT 1")) {
        const std::string unit = log.column("BIT:UNIDAD");
        after = &log.prepare("WHERE " + unit + " <> '' AND (" + unit + ", rowid) > (?, ?) ORDER BY " + unit +
                             ", rowid LIMIT " + std::to_string(rows));
    }
    void read() {
        after->bind(1, at);
        after->bind(2, rowid);
        std::vector<std::pair<std::string, std::string>> codes;
        while (after->step() == SQLITE_ROW) {
            readColumns(*after);
            rowid = after->integer(0);
            at = std::string(after->text(vehicleColumn));
            codes.emplace_back(at, std::string(after->text(driverColumn)));
        }
        after->reset();
        for (const auto& [v, d] : codes) {
            for (auto [s, code] : {std::pair{&vehicle, &v}, {&driver, &d}}) {
                s->bind(1, *code);
                while (s->step() == SQLITE_ROW)
                    readColumns(*s);
                s->reset();
            }
        }
    }
};

// The log list on a thread of its own, as the frame starts it.
struct LogList {
    QWidget* window = nullptr;
    BrowseBox* entries = nullptr;
    QPlainTextEdit* note = nullptr;

    LogList() {
        ensureApplication();
        installFiberDispatch();
        installThreadSessions(logFleet());
    }
    void open() {
        Scheduler::instance().start([] { BrowseBitacora(); });
        pump();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QStringLiteral("Log ")) window = w;
        if (!window) return;
        entries = dynamic_cast<BrowseBox*>(window->findChild<QWidget*>(QStringLiteral("?Browse")));
        note = window->findChild<QPlainTextEdit*>(QStringLiteral("BIT:Nota"));
    }
    void close() {
        if (!window) return;
        for (auto* b : window->findChildren<QAbstractButton*>())
            if (b->text() == QStringLiteral("&Close")) b->click();
        pump();
        window = nullptr;
    }
    void key(int k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(entries->table(), &press);
        pump();
    }
};

// Each iteration moves on from where the last left off: a row or a page further through the log, never the
// same rows read twice in a row; Home now and then, untimed, keeps the moves inside the log.
void moveThroughTheLog(benchmark::State& state, int key) {
    LogList list;
    list.open();
    if (!list.entries || !list.note) {
        state.SkipWithError("the log list did not open");
        return;
    }
    const int page = list.entries->visibleRows();
    BareLog bare(key == Qt::Key_Down ? 1 : page);
    int moves = 0;
    bench::sideBySide(state, "move",
                      {[&] { list.key(key); },
                       [&] {
                           if (++moves % 500 == 0) list.key(Qt::Key_Home);
                       }},
                      {[&] { bare.read(); }}, [&] {
                          if (moves % 500 == 0) {
                              bare.at.clear();
                              bare.rowid = 0;
                          }
                      });
    state.counters["page_rows"] = page;
    if (list.note->toPlainText().size() < NoteLength - 20)
        state.SkipWithError("the note beside it is not whole");
    list.close();
}

void LogRowDown(benchmark::State& state) {
    moveThroughTheLog(state, Qt::Key_Down);
}
BENCHMARK(LogRowDown)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(400);

void LogPageDown(benchmark::State& state) {
    moveThroughTheLog(state, Qt::Key_PageDown);
}
BENCHMARK(LogPageDown)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(400);

} // namespace
