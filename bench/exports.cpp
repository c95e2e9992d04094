// The fuel-loads export as the user runs it: "Save" pressed in its window, every load of the fleet written
// with its station and vehicle looked up into a workbook file, the other threads served between records.
// Beside it, in the same run, the bare SQLite read of the same loads in vehicle order; the ratio of the
// two, and the peak memory the export adds (flat: rows go out to the file as they are written).
#include "queries/exports.h"

#include "application.h"
#include "big_fleet.h"
#include "common/thread_sessions.h"
#include "dictionary/session.h"
#include "peak_memory.h"
#include "platform/export_file.h"
#include "platform/fiber_dispatch.h"
#include "platform/shell_open.h"
#include "runtime/logical_thread.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

using namespace karvento;
using namespace karvento::bench;

namespace {

// The workbook the export hands to the desktop; nothing is opened.
struct KeptPath final : ShellService {
    QString path;
    bool open(const QString& opened, QWidget*) override {
        path = opened;
        return true;
    }
};

QWidget* exportWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Export filter") return w;
    return nullptr;
}

// Runs Qt's events and the ready threads until `done` holds.
template <class Done> void pumpUntil(Done done) {
    Scheduler& scheduler = Scheduler::instance();
    while (!done()) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        if (scheduler.hasReady()) scheduler.runReady();
    }
}

// The last vehicle code of the loads in key order.
std::string lastVehicle(const std::string& data) {
    Session t(data);
    t.Access.CARGAS.Open();
    t.Access.CARGAS.UseFile();
    storage::ReadSpec spec;
    spec.key = t.CAR.KEYUNIDAD.index();
    t.Access.CARGAS.file().last(spec, t.CAR);
    std::string code = t.CAR.UNIDAD.text();
    t.Access.CARGAS.Close();
    return code;
}

// Seconds from the press of "Save" to the workbook handed to the desktop.
double exportLoads(const std::string& data, const QString& folder, const std::string& last) {
    installThreadSessions(data);
    FolderExportFiles files(folder);
    ExportFileService* previousFiles = setExportFileService(&files);
    KeptPath shell;
    ShellService* previousShell = setShellService(&shell);
    bool closed = false;
    Scheduler::instance().start([&closed] {
        queries::ExcelCargasUnidad();
        closed = true;
    });
    pumpUntil([] { return exportWindow() != nullptr; });
    QWidget* window = exportWindow();
    window->findChild<QLineEdit*>("GLO:CLAVE1")->setText("");
    window->findChild<QLineEdit*>("GLO:CLAVE2")->setText(QString::fromStdString(last));
    const auto start = std::chrono::steady_clock::now();
    window->findChild<QPushButton*>("?OKBUTTON")->click();
    pumpUntil([&shell] { return !shell.path.isEmpty(); });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    window->close();
    pumpUntil([&closed] { return closed; });
    QFile::remove(shell.path);
    setShellService(previousShell);
    setExportFileService(previousFiles);
    return seconds;
}

// Every load in vehicle order, every column read, nothing kept.
std::int64_t bareLoads(const std::string& data) {
    storage::Connection bare;
    bare.open(data + "/CARGAS.DTK", SQLITE_OPEN_READONLY);
    storage::Statement& s = bare.prepare("SELECT * FROM CARGAS ORDER BY UNIDAD, rowid");
    std::int64_t rows = 0;
    while (s.step() == SQLITE_ROW) {
        for (int c = 0; c < 14; ++c)
            benchmark::DoNotOptimize(c >= 2 && c <= 6 ? std::int64_t(s.text(c).size()) : s.integer(c));
        ++rows;
    }
    s.reset();
    return rows;
}

void sideBySide(benchmark::State& state, const std::string& data) {
    ensureApplication();
    installFiberDispatch();
    QTemporaryDir folder;
    const std::string last = lastVehicle(data);
    double exported = 0, bare = 0, peak = 0;
    std::int64_t rows = 0;
    for (auto _ : state) {
        const double base = startPeak();
        exported += exportLoads(data, folder.path(), last);
        peak = std::max(peak, peakGrowth(base));
        const auto a = std::chrono::steady_clock::now();
        rows = bareLoads(data);
        bare += std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
    }
    const double n = double(state.iterations());
    state.counters["loads"] = double(rows);
    state.counters["export_s"] = exported / n;
    state.counters["bare_s"] = bare / n;
    state.counters["ratio"] = bare > 0 ? exported / bare : 0;
    state.counters["export_peak_mb"] = peak;
}

// 100 vehicles over ten years: 100,000 loads.
const std::string& hundredThousandLoads() {
    static const std::string dir = [] {
        FleetOptions o;
        o.vehicles = 100;
        o.years = 10;
        return bench::generatedFleet("export", o);
    }();
    return dir;
}

void ExportFuelLoads100k(benchmark::State& state) {
    sideBySide(state, hundredThousandLoads());
}
BENCHMARK(ExportFuelLoads100k)->Unit(benchmark::kSecond)->Iterations(1);

void ExportFuelLoadsOfTheBenchmarkFleet(benchmark::State& state) {
    sideBySide(state, bench::bigFleet());
}
BENCHMARK(ExportFuelLoadsOfTheBenchmarkFleet)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
