// The fuel-load list over one million loads: each step of the list beside the bare SQLite read of the
// same rows, timed in the same iteration, with their ratio.
#include "application.h"
#include "big_fleet.h"
#include "common/browse_box.h"
#include "common/browse_class.h"
#include "common/browse_view.h"
#include "common/thread_sessions.h"
#include "common/window_manager.h"
#include "dictionary/session.h"
#include "platform/fiber_dispatch.h"
#include "runtime/logical_thread.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>

using namespace karvento;
using bench::ensureApplication;

namespace {

constexpr int PageRows = 20;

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
        view.reader.spec.key = t.CAR.KEYFOLIO.index();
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

// Totals over the whole view (one million loads) beside the SQL aggregate of the same rows.
void ListTotals(benchmark::State& state) {
    FuelList& f = fuelList();
    auto& s = f.bare.prepare("SELECT SUM(IMPORTE), SUM(LITROS) FROM CARGAS WHERE FOLIO <> 0");
    const std::vector<int> fields{f.t.CAR.IMPORTE.index(), f.t.CAR.LITROS.index()};
    sideBySide(
        state,
        [&] {
            // In chunks, as a list adds up its view.
            std::vector<double> totals;
            std::int64_t rowid = 0;
            while (f.t.Access.CARGAS.file().sums(f.view.reader.spec, fields, totals, rowid, 50000) == 50000) {
            }
            benchmark::DoNotOptimize(totals);
        },
        [&] {
            s.step();
            benchmark::DoNotOptimize(s.integer(0));
            s.reset();
        });
}
BENCHMARK(ListTotals)->Unit(benchmark::kMillisecond)->Iterations(6);

// ---- the same steps through a list window: the key event, the list's thread, BrowseClass and its control

// The fuel-load list as a list file declares it.
class FuelLoadWindow : public WindowManager {
public:
    FuelLoadWindow()
        : WindowManager(WindowSettings::list("BenchFuelLoads", "Fuel loads", false)) {}
    std::unique_ptr<BrowseClass> brw;
    int list = 0;

protected:
    void buildControls() override {
        Session& t = session();
        list =
            addControl(new BrowseBox, ControlKind::List, QRect(4, 4, 400, 200), 0, ControlRole::BrowseList);
        BrowseSettings s;
        s.list = list;
        s.orders = {BrowseOrder::by(t.CAR.KEYFOLIO, LocatorKind::Incremental)};
        s.columns = {BrowseColumn::of("Folio", "@n_7", t.CAR.FOLIO).alignedRight(),
                     BrowseColumn::of("Date", "@d6", t.CAR.FECHA),
                     BrowseColumn::of("Vehicle", "@s10", t.CAR.UNIDAD),
                     BrowseColumn::of("Station", "@s10", t.CAR.ESTACION),
                     BrowseColumn::of("Gallons", "@n10.2", t.CAR.LITROS).alignedRight(),
                     BrowseColumn::of("Amount", "@n10.2", t.CAR.IMPORTE).alignedRight(),
                     BrowseColumn::of("Miles per gallon", "@n10.2", t.CAR.RENDIMIENTO).alignedRight()};
        brw = std::make_unique<BrowseClass>(*this, t.Access.CARGAS, std::move(s));
    }
    int openFiles() override { return session().Relate.CARGAS.Open(); }
    void closeFiles() override { session().Relate.CARGAS.Close(); }
};

// Runs Qt's posted events and the ready threads until neither has work.
void pump() {
    Scheduler& scheduler = Scheduler::instance();
    for (int round = 0; round < 100; ++round) {
        QCoreApplication::sendPostedEvents();
        if (!scheduler.hasReady()) return;
        scheduler.runReady();
    }
}

struct FuelLoadList {
    FuelLoadWindow* window = nullptr;
    BrowseBox* box = nullptr;
    storage::Connection bare;
    int page = 0;

    FuelLoadList() {
        ensureApplication();
        installFiberDispatch();
        installThreadSessions(bench::bigFleet());
        Scheduler::instance().start([this] {
            FuelLoadWindow w;
            window = &w;
            w.Run();
        });
        pump();
        box = dynamic_cast<BrowseBox*>(window->widget(window->list));
        page = box->visibleRows();
        bare.open(bench::bigFleet() + "/CARGAS.DTK", SQLITE_OPEN_READONLY);
    }
    void key(int k, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(box->table(), &press);
        pump();
    }
    storage::Statement& prepare(const std::string& where) {
        return bare.prepare(std::string("SELECT ") + bareColumns + " FROM CARGAS WHERE FOLIO <> 0" + where +
                            " LIMIT " + std::to_string(page));
    }
};

FuelLoadList& fuelLoadList() {
    static FuelLoadList list;
    return list;
}

// Timed from the key to the page shown; `before` sets the list up untimed.
void keySideBySide(benchmark::State& state, const std::function<void()>& before,
                   const std::function<void()>& list, const std::function<void()>& bare) {
    double listSeconds = 0, bareSeconds = 0;
    bool listFirst = true;
    for (auto _ : state) {
        before();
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
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["list_ms"] = listSeconds / n * 1000.0;
    state.counters["bare_ms"] = bareSeconds / n * 1000.0;
    state.counters["ratio"] = bareSeconds > 0 ? listSeconds / bareSeconds : 0;
    state.counters["rows"] = fuelLoadList().page;
}

void WindowFirstPageHome(benchmark::State& state) {
    FuelLoadList& f = fuelLoadList();
    auto& s = f.prepare(" ORDER BY FOLIO, rowid");
    keySideBySide(
        state, [&] { f.key(Qt::Key_End); }, [&] { f.key(Qt::Key_Home); },
        [&] { benchmark::DoNotOptimize(bareRows(s)); });
}
BENCHMARK(WindowFirstPageHome)->Unit(benchmark::kMicrosecond);

void WindowPageDown(benchmark::State& state) {
    FuelLoadList& f = fuelLoadList();
    auto& s = f.prepare(" AND (FOLIO, rowid) > (?, ?) ORDER BY FOLIO, rowid");
    keySideBySide(
        state, [&] { f.key(Qt::Key_Home); }, [&] { f.key(Qt::Key_PageDown); },
        [&] {
            const BrowseRow& last = f.window->brw->rows().back();
            s.bind(1, std::get<std::int64_t>(last.point[0]));
            s.bind(2, last.rowid);
            benchmark::DoNotOptimize(bareRows(s));
        });
}
BENCHMARK(WindowPageDown)->Unit(benchmark::kMicrosecond);

void WindowEnd(benchmark::State& state) {
    FuelLoadList& f = fuelLoadList();
    auto& s = f.prepare(" ORDER BY FOLIO DESC, rowid DESC");
    keySideBySide(
        state, [&] { f.key(Qt::Key_Home); }, [&] { f.key(Qt::Key_End); },
        [&] { benchmark::DoNotOptimize(bareRows(s)); });
}
BENCHMARK(WindowEnd)->Unit(benchmark::kMicrosecond);

// The incremental locator: one more digit typed positions the list at the first folio at or after it.
void WindowLocateTypedKey(benchmark::State& state) {
    FuelLoadList& f = fuelLoadList();
    auto& s = f.prepare(" AND (FOLIO, rowid) >= (?, 0) ORDER BY FOLIO, rowid");
    int digit = 0;
    keySideBySide(
        state,
        [&] {
            f.key(Qt::Key_Backspace);
            f.key(Qt::Key_Backspace);
            f.key(Qt::Key_Backspace);
            f.key(Qt::Key_4, "4");
            f.key(Qt::Key_2, "2");
            digit = (digit + 1) % 10;
        },
        [&] { f.key(Qt::Key_0 + digit, QString::number(digit)); },
        [&] {
            s.bind(1, std::int64_t{420 + digit});
            benchmark::DoNotOptimize(bareRows(s));
        });
}
BENCHMARK(WindowLocateTypedKey)->Unit(benchmark::kMicrosecond);

} // namespace
