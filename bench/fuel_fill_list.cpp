// "Fuel fill", the fuel-load list, over one million loads, driven as a user drives it: each key is timed
// from the key to the page shown, beside the bare SQLite read of the same rows in the same iteration,
// with their ratio.
#include "application.h"
#include "bare_fuel_loads.h"
#include "big_fleet.h"
#include "common/browse_box.h"
#include "common/thread_sessions.h"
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
using karvento::bench::bareColdRows;
using karvento::bench::bareFuelLoads;
using karvento::bench::bareRows;
using karvento::bench::pump;
using karvento::bench::sideBySide;

namespace {

// The list on a thread of its own, as the frame starts it from its menu.
struct FuelFill {
    QWidget* window = nullptr;
    BrowseBox* box = nullptr;
    storage::Connection bare;

    FuelFill() {
        bench::ensureApplication();
        installFiberDispatch();
        installThreadSessions(bench::bigFleet());
        bare.open(bench::bigFleet() + "/CARGAS.DTK", SQLITE_OPEN_READONLY);
    }
    void open() {
        close();
        Scheduler::instance().start([] { BrowseCargasGasolina(); });
        pump();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QStringLiteral("Fuel fill")) window = w;
        box = nullptr;
        for (QWidget* child : window ? window->findChildren<QWidget*>() : QList<QWidget*>{})
            if (child->objectName() == QStringLiteral("?Browse")) box = dynamic_cast<BrowseBox*>(child);
    }
    void close() {
        if (!window) return;
        for (auto* b : window->findChildren<QAbstractButton*>())
            if (b->text() == QStringLiteral("&Close")) b->click();
        pump();
        window = nullptr;
        box = nullptr;
    }
    int page() const { return box ? box->visibleRows() : 0; }
    std::int64_t lastShown() const { return box->cellText(box->rowCount() - 1, 0).trimmed().toLongLong(); }
    void key(int k, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(box->table(), &press);
        pump();
    }
    std::string select(const std::string& where) const { return bareFuelLoads(where, page()); }
};

FuelFill& list() {
    static FuelFill l;
    return l;
}

// A benchmark that timed an empty page proved nothing; the list closes after each one, so that no thread
// is left waiting when the run ends.
bool opened(benchmark::State& state, FuelFill& f) {
    f.open();
    if (f.box) return true;
    state.SkipWithError("the list did not open");
    return false;
}
void finish(benchmark::State& state, FuelFill& f) {
    if (!f.box || f.box->rowCount() == 0) state.SkipWithError("the list shows no page");
    state.counters["page_rows"] = f.page();
    f.close();
}

// Opening from the menu: thread, window, files, statements and page 1 shown; bare: a connection opened,
// its statement prepared, page 1 read. Most of the program's time is building the window.
void FuelFillOpen(benchmark::State& state) {
    FuelFill& f = list();
    if (!opened(state, f)) return;
    const std::string sql = f.select(" ORDER BY FOLIO, rowid");
    sideBySide(state, "list", {[&] { f.open(); }, [&] { f.close(); }}, {[&] {
                   storage::Connection c;
                   c.open(bench::bigFleet() + "/CARGAS.DTK", SQLITE_OPEN_READWRITE);
                   benchmark::DoNotOptimize(bareColdRows(c, sql));
               }});
    finish(state, f);
}
BENCHMARK(FuelFillOpen)->Unit(benchmark::kMillisecond)->UseManualTime();

// The first page again: Home from the last page.
void FuelFillFirstPage(benchmark::State& state) {
    FuelFill& f = list();
    if (!opened(state, f)) return;
    auto& s = f.bare.prepare(f.select(" ORDER BY FOLIO, rowid"));
    sideBySide(state, "list", {[&] { f.key(Qt::Key_Home); }, [&] { f.key(Qt::Key_End); }},
               {[&] { benchmark::DoNotOptimize(bareRows(s)); }});
    finish(state, f);
}
BENCHMARK(FuelFillFirstPage)->Unit(benchmark::kMicrosecond)->UseManualTime();

void FuelFillPageDown(benchmark::State& state) {
    FuelFill& f = list();
    if (!opened(state, f)) return;
    auto& s = f.bare.prepare(f.select(" AND FOLIO > ? ORDER BY FOLIO, rowid"));
    std::int64_t last = 0;
    sideBySide(state, "list",
               {[&] { f.key(Qt::Key_PageDown); },
                [&] {
                    f.key(Qt::Key_Home);
                    last = f.lastShown();
                }},
               {[&] {
                   s.bind(1, last);
                   benchmark::DoNotOptimize(bareRows(s));
               }});
    finish(state, f);
}
BENCHMARK(FuelFillPageDown)->Unit(benchmark::kMicrosecond)->UseManualTime();

void FuelFillEnd(benchmark::State& state) {
    FuelFill& f = list();
    if (!opened(state, f)) return;
    auto& s = f.bare.prepare(f.select(" ORDER BY FOLIO DESC, rowid DESC"));
    sideBySide(state, "list", {[&] { f.key(Qt::Key_End); }, [&] { f.key(Qt::Key_Home); }},
               {[&] { benchmark::DoNotOptimize(bareRows(s)); }});
    finish(state, f);
}
BENCHMARK(FuelFillEnd)->Unit(benchmark::kMicrosecond)->UseManualTime();

// A number located from the last page: the step locator takes the list to the first load from the digit
// typed on.
void FuelFillLocateNumber(benchmark::State& state) {
    FuelFill& f = list();
    if (!opened(state, f)) return;
    auto& s = f.bare.prepare(f.select(" AND FOLIO >= ? ORDER BY FOLIO, rowid"));
    int digit = 1;
    sideBySide(state, "list",
               {[&] { f.key(Qt::Key_0 + digit, QString::number(digit)); }, [&] { f.key(Qt::Key_End); }},
               {[&] {
                   s.bind(1, std::int64_t{digit});
                   benchmark::DoNotOptimize(bareRows(s));
               }},
               [&] { digit = digit % 9 + 1; });
    if (f.box && f.box->cellText(f.box->current(), 0).trimmed().toLongLong() > 9)
        state.SkipWithError("the typed number was not located");
    finish(state, f);
}
BENCHMARK(FuelFillLocateNumber)->Unit(benchmark::kMicrosecond)->UseManualTime();

} // namespace
