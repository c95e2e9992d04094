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
#include "side_by_side.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace karvento;
using namespace karvento::bench;

namespace {

// The workbook the export hands to the desktop; nothing is opened.
struct KeptPath final : ShellService {
    QString path;
    void open(const QString& opened, QWidget*, std::function<void()>) override { path = opened; }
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
// The fuel-loads export's window over a fleet, open on its own thread with the range of every vehicle
// typed in; its workbooks go to a temporary folder and are removed once made.
class FuelLoadsExport {
public:
    explicit FuelLoadsExport(const std::string& data)
        : files_(folder_.path()) {
        installThreadSessions(data);
        previousFiles_ = setExportFileService(&files_);
        previousShell_ = setShellService(&shell_);
        Scheduler::instance().start([this] {
            queries::ExcelCargasUnidad();
            closed_ = true;
        });
        pumpUntil([] { return exportWindow() != nullptr; });
        window_ = exportWindow();
        window_->findChild<QLineEdit*>("GLO:CLAVE1")->setText("");
        window_->findChild<QLineEdit*>("GLO:CLAVE2")->setText(QString::fromStdString(lastVehicle(data)));
    }
    ~FuelLoadsExport() {
        window_->close();
        pumpUntil([this] { return closed_; });
        setShellService(previousShell_);
        setExportFileService(previousFiles_);
    }
    FuelLoadsExport(const FuelLoadsExport&) = delete;
    FuelLoadsExport& operator=(const FuelLoadsExport&) = delete;

    // From the press of "Save" to the workbook handed to the desktop.
    void save() {
        shell_.path.clear();
        window_->findChild<QPushButton*>("?OKBUTTON")->click();
        pumpUntil([this] { return !shell_.path.isEmpty(); });
        QFile::remove(shell_.path);
    }

private:
    QTemporaryDir folder_;
    FolderExportFiles files_;
    KeptPath shell_;
    ExportFileService* previousFiles_ = nullptr;
    ShellService* previousShell_ = nullptr;
    QWidget* window_ = nullptr;
    bool closed_ = false;
};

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

void exportBesideBareRead(benchmark::State& state, const std::string& data) {
    ensureApplication();
    installFiberDispatch();
    FuelLoadsExport fuelLoads(data);
    double base = 0, peak = 0;
    std::int64_t rows = 0;
    sideBySide(state, "export",
               {[&] {
                    fuelLoads.save();
                    peak = std::max(peak, peakGrowth(base));
                },
                [&] { base = startPeak(); }},
               {[&] { rows = bareLoads(data); }});
    state.counters["loads"] = double(rows);
    state.counters["export_peak_mb"] = peak;
}

// 100 vehicles over ten years: 100,000 loads.
const std::string& hundredThousandLoads() {
    static const std::string dir = [] {
        FleetOptions o;
        o.vehicles = 100;
        o.years = 10;
        return generatedFleet("export-loads", o);
    }();
    return dir;
}

void ExportFuelLoads100k(benchmark::State& state) {
    exportBesideBareRead(state, hundredThousandLoads());
}
BENCHMARK(ExportFuelLoads100k)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

void ExportFuelLoadsOfTheBenchmarkFleet(benchmark::State& state) {
    exportBesideBareRead(state, bigFleet());
}
BENCHMARK(ExportFuelLoadsOfTheBenchmarkFleet)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

} // namespace
