// The fuel-load list over one million loads, driven as a user drives it: each step is timed from the
// user's action (opening the list, a key) to the page painted on the screen, beside the bare SQLite work
// that reads the same rows, in the same iteration, with their ratio.
#include "application.h"
#include "big_fleet.h"
#include "common/browse_box.h"
#include "common/browse_class.h"
#include "common/list_window.h"
#include "common/thread_sessions.h"
#include "dictionary/session.h"
#include "maintenance/fuel_loads.h"
#include "platform/fiber_dispatch.h"
#include "runtime/logical_thread.h"
#include "side_by_side.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTableView>
#include <benchmark/benchmark.h>

using namespace karvento;
using karvento::bench::ensureApplication;
using karvento::bench::PaintCount;
using karvento::bench::pump;
using karvento::bench::Side;
using karvento::bench::sideBySide;

namespace {

const char* bareColumns =
    "rowid, FOLIO, FECHA, UNIDAD, REFERENCIA, ESTACION, COMBUSTIBLE, TIPOGASOLINA, LITROS, "
    "PRECIO_UNITARIO, IMPORTE, KILOMETRAJE_ANTERIOR, KILOMETRAJE_ACTUAL, RENDIMIENTO, "
    "TANQUELLENO";

// Bare SQLite: every column of the rows read, nothing kept.
int bareRows(sqlite3_stmt* s) {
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
int bareRows(storage::Statement& s) {
    return bareRows(s.handle());
}

// A statement prepared anew, as a list that has just opened prepares its own.
int bareColdRows(storage::Connection& c, const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(c.handle(), sql.c_str(), -1, &s, nullptr);
    const int n = bareRows(s);
    sqlite3_finalize(s);
    return n;
}

// A list window over the fuel loads built from the common list parts alone: one tab by folio, the eight
// columns of "Fuel fill", green bars, and an incremental locator on the folio to time that locator.
class FuelLoadWindow : public ListWindow {
public:
    FuelLoadWindow()
        : ListWindow(WindowSettings::list("BenchFuelLoads", "Fuel fill", false), session().Relate.CARGAS) {}
    std::unique_ptr<BrowseClass> brw;
    ListWindowControls controls;

protected:
    void buildControls() override {
        Session& t = session();
        controls = addListWindowControls(*this, {{358, 256}, {"Por folio"}, {}});
        BrowseSettings s;
        controls.applyTo(s);
        s.orders = {BrowseOrder::by(t.CAR.KEYFOLIO, LocatorKind::Incremental)};
        s.columns = {
            BrowseColumn::of("Bill", "@n010", t.CAR.FOLIO).sized(44).alignedRight(),
            BrowseColumn::of("Date", "@d6", t.CAR.FECHA).sized(47).alignedRight(),
            BrowseColumn::of("Vehicle", "@s10", t.CAR.UNIDAD).sized(43),
            BrowseColumn::of("Station", "@s10", t.CAR.ESTACION).sized(44),
            BrowseColumn::of("Fuel", "@s10", t.CAR.COMBUSTIBLE).sized(48),
            BrowseColumn::of("Gallons", "@n10.2", t.CAR.LITROS).sized(44).alignedRight(),
            BrowseColumn::of("Unit price", "@n10.2", t.CAR.PRECIO_UNITARIO).sized(54).alignedRight(),
            BrowseColumn::of("Mileage", "@n010", t.CAR.KILOMETRAJE_ANTERIOR).sized(48).alignedRight()};
        brw = std::make_unique<BrowseClass>(*this, t.Access.CARGAS, std::move(s));
    }
};

void standIn() {
    FuelLoadWindow w;
    w.Run();
}

// Opens a fuel-load list on a thread of its own, as the frame starts one, and closes it again: the
// program's "Fuel fill" unless a benchmark asks for the stand-in.
struct FuelLoadLists {
    void (*procedure)() = BrowseCargasGasolina;
    QWidget* window = nullptr;
    BrowseBox* box = nullptr;
    PaintCount painted;
    storage::Connection bare;

    FuelLoadLists() {
        ensureApplication();
        installFiberDispatch();
        installThreadSessions(bench::bigFleet());
        bare.open(bench::bigFleet() + "/CARGAS.DTK", SQLITE_OPEN_READONLY);
    }
    // A new list: its thread and its own session (fresh connections, no statement prepared yet), the
    // window built, its files opened, its first page read and shown.
    void open() {
        close();
        Scheduler::instance().start(procedure);
        pump();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QStringLiteral("Fuel fill")) window = w;
        for (QWidget* child : window ? window->findChildren<QWidget*>() : QList<QWidget*>{})
            if (child->objectName() == QStringLiteral("?Browse")) box = dynamic_cast<BrowseBox*>(child);
        if (box) box->table()->viewport()->installEventFilter(&painted);
        untilPainted(0);
    }
    // The toolkit's events run, as the program's event loop runs them, until the table has painted.
    void untilPainted(int before) {
        if (!box) return;
        for (int round = 0; round < 1000 && painted.paints == before; ++round) {
            QCoreApplication::processEvents();
            pump();
        }
    }
    void close() {
        if (auto* button = window ? window->findChild<QAbstractButton*>(QStringLiteral("?Close")) : nullptr)
            button->click();
        pump();
        window = nullptr;
        box = nullptr;
        painted.paints = 0;
    }
    int page() const { return box ? box->visibleRows() : 0; }
    std::int64_t folioShown(int row) const { return box->cellText(row, 0).trimmed().toLongLong(); }
    void key(int k, const QString& text = {}) {
        const int before = painted.paints;
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(box->table(), &press);
        pump();
        untilPainted(before);
    }
    std::string select(const std::string& where) const {
        return std::string("SELECT ") + bareColumns + " FROM CARGAS WHERE FOLIO <> 0" + where + " LIMIT " +
               std::to_string(page());
    }
};

FuelLoadLists& lists() {
    static FuelLoadLists l;
    return l;
}

// A benchmark that timed an empty page proved nothing. The list closes after each benchmark: no thread
// is left waiting when the run ends.
void finish(benchmark::State& state, FuelLoadLists& f) {
    if (!f.box || f.box->rowCount() == 0) state.SkipWithError("the list shows no page");
    state.counters["page_rows"] = f.page();
    f.close();
    f.procedure = BrowseCargasGasolina;
}

// Opening the list: from the start of its thread to page 1 painted. The bare side opens its own
// connection, prepares its statement and reads the same rows.
void WindowOpenFirstPage(benchmark::State& state) {
    FuelLoadLists& f = lists();
    f.open();
    const std::string sql = f.select(" ORDER BY FOLIO, rowid");
    sideBySide(state, "list", {[&] { f.open(); }, [&] { f.close(); }}, {[&] {
                   storage::Connection c;
                   c.open(bench::bigFleet() + "/CARGAS.DTK", SQLITE_OPEN_READWRITE);
                   benchmark::DoNotOptimize(bareColdRows(c, sql));
               }});
    finish(state, f);
}
BENCHMARK(WindowOpenFirstPage)->Unit(benchmark::kMillisecond)->UseManualTime();

// The first End of a list just opened: its statement for the last page is prepared now.
void WindowFirstEnd(benchmark::State& state) {
    FuelLoadLists& f = lists();
    f.open();
    const std::string sql = f.select(" ORDER BY FOLIO DESC, rowid DESC");
    sideBySide(state, "list", {[&] { f.key(Qt::Key_End); }, [&] { f.open(); }},
               {[&] { benchmark::DoNotOptimize(bareColdRows(f.bare, sql)); }});
    finish(state, f);
}
BENCHMARK(WindowFirstEnd)->Unit(benchmark::kMicrosecond)->UseManualTime();

// The keys on a list that is open: Home, Page Down, End and a typed folio.
void WindowFirstPageHome(benchmark::State& state) {
    FuelLoadLists& f = lists();
    f.open();
    auto& s = f.bare.prepare(f.select(" ORDER BY FOLIO, rowid"));
    sideBySide(state, "list", {[&] { f.key(Qt::Key_Home); }, [&] { f.key(Qt::Key_End); }},
               {[&] { benchmark::DoNotOptimize(bareRows(s)); }});
    finish(state, f);
}
BENCHMARK(WindowFirstPageHome)->Unit(benchmark::kMicrosecond)->UseManualTime();

void WindowPageDown(benchmark::State& state) {
    FuelLoadLists& f = lists();
    f.open();
    auto& s = f.bare.prepare(f.select(" AND FOLIO > ? ORDER BY FOLIO, rowid"));
    std::int64_t last = 0; // the last number on the page before
    sideBySide(state, "list",
               {[&] { f.key(Qt::Key_PageDown); },
                [&] {
                    f.key(Qt::Key_Home);
                    last = f.folioShown(f.box->rowCount() - 1);
                }},
               {[&] {
                   s.bind(1, last);
                   benchmark::DoNotOptimize(bareRows(s));
               }});
    finish(state, f);
}
BENCHMARK(WindowPageDown)->Unit(benchmark::kMicrosecond)->UseManualTime();

void WindowEnd(benchmark::State& state) {
    FuelLoadLists& f = lists();
    f.open();
    auto& s = f.bare.prepare(f.select(" ORDER BY FOLIO DESC, rowid DESC"));
    sideBySide(state, "list", {[&] { f.key(Qt::Key_End); }, [&] { f.key(Qt::Key_Home); }},
               {[&] { benchmark::DoNotOptimize(bareRows(s)); }});
    finish(state, f);
}
BENCHMARK(WindowEnd)->Unit(benchmark::kMicrosecond)->UseManualTime();

// The list's step locator on the first page: a digit typed takes the list to the first number from it on
// (3 to 9: the highlighted row is number 1, and the row after it number 2, where the step locator only
// moves the highlight).
void WindowLocateNumber(benchmark::State& state) {
    FuelLoadLists& f = lists();
    f.open();
    auto& s = f.bare.prepare(f.select(" AND FOLIO >= ? ORDER BY FOLIO, rowid"));
    int digit = 3;
    sideBySide(state, "list",
               {[&] { f.key(Qt::Key_0 + digit, QString::number(digit)); }, [&] { f.key(Qt::Key_Home); }},
               {[&] {
                   s.bind(1, std::int64_t{digit});
                   benchmark::DoNotOptimize(bareRows(s));
               }},
               [&] { digit = digit == 9 ? 3 : digit + 1; });
    if (f.box && f.folioShown(f.box->current()) > 9) state.SkipWithError("the typed number was not located");
    finish(state, f);
}
BENCHMARK(WindowLocateNumber)->Unit(benchmark::kMicrosecond)->UseManualTime();

// An incremental locator on the stand-in: one more digit typed positions the list at the first folio at
// or after the digits typed.
void WindowLocateTypedKey(benchmark::State& state) {
    FuelLoadLists& f = lists();
    f.procedure = standIn;
    f.open();
    auto& s = f.bare.prepare(f.select(" AND (FOLIO, rowid) >= (?, 0) ORDER BY FOLIO, rowid"));
    int digit = 0;
    sideBySide(state, "list",
               {[&] { f.key(Qt::Key_0 + digit, QString::number(digit)); },
                [&] {
                    for (int i = 0; i < 3; ++i)
                        f.key(Qt::Key_Backspace);
                    f.key(Qt::Key_4, "4");
                    f.key(Qt::Key_2, "2");
                }},
               {[&] {
                   s.bind(1, std::int64_t{420 + digit});
                   benchmark::DoNotOptimize(bareRows(s));
               }},
               [&] { digit = (digit + 1) % 10; });
    finish(state, f);
}
BENCHMARK(WindowLocateTypedKey)->Unit(benchmark::kMicrosecond)->UseManualTime();

// Totals over the whole view (one million loads), chunk by chunk as a list adds them up, beside the SQL
// aggregate of the same rows.
void ListTotals(benchmark::State& state) {
    Session t(bench::bigFleet());
    t.Relate.CARGAS.Open();
    storage::ReadSpec spec;
    spec.key = t.CAR.KEYFOLIO.index();
    storage::Connection bare;
    bare.open(bench::bigFleet() + "/CARGAS.DTK", SQLITE_OPEN_READONLY);
    auto& s = bare.prepare("SELECT SUM(IMPORTE), SUM(LITROS) FROM CARGAS WHERE FOLIO <> 0");
    const std::vector<int> fields{t.CAR.IMPORTE.index(), t.CAR.LITROS.index()};
    sideBySide(state, "list", {[&] {
                   std::vector<Decimal> totals;
                   std::int64_t rowid = 0;
                   while (t.Access.CARGAS.file().sums(spec, fields, totals, rowid, 50000) == 50000) {
                   }
                   benchmark::DoNotOptimize(totals);
               }},
               {[&] {
                   s.step();
                   benchmark::DoNotOptimize(s.integer(0));
                   s.reset();
               }});
}
BENCHMARK(ListTotals)->Unit(benchmark::kMillisecond)->Iterations(6)->UseManualTime();

} // namespace
