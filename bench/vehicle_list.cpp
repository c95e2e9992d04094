// The vehicle list over 5,000 vehicles and one million fuel loads, driven as a user drives it: from the
// vehicles, Down to the next vehicle and on to the "Gas fill" tab, which shows that vehicle's fuel loads
// with their stations. Each move is timed from the key to the fuel loads shown, beside the bare SQLite
// reads of the same rows (the vehicle with its driver and insurer, a page of its fuel loads with their
// stations) in the same iteration, with their ratio.
#include "application.h"
#include "bare_table.h"
#include "big_fleet.h"
#include "catalogues/vehicles.h"
#include "common/browse_box.h"
#include "common/thread_sessions.h"
#include "dictionary/tables.h"
#include "platform/fiber_dispatch.h"
#include "runtime/logical_thread.h"
#include "runtime/storage/sqlite.h"
#include "runtime/storage/table_file.h"
#include "side_by_side.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTableView>
#include <benchmark/benchmark.h>

using namespace karvento;
using karvento::bench::BareTable;
using karvento::bench::ensureApplication;
using karvento::bench::pump;
using karvento::bench::readRows;
using karvento::bench::sideBySide;

namespace {

// 5,000 vehicles over two years at 100 fuel loads a vehicle a year: one million fuel loads.
const std::string& vehicleFleet() {
    static const std::string dir = [] {
        FleetOptions o;
        o.vehicles = 5000;
        o.years = 2;
        o.fuelLoadsPerVehicleYear = 100;
        return bench::generatedFleet("vehicle-list", o);
    }();
    return dir;
}

// The vehicle list on a thread of its own, as the frame starts it.
struct VehicleList {
    QWidget* window = nullptr;
    BrowseBox* vehicles = nullptr;
    BrowseBox* fuel = nullptr;
    QTabWidget* tabs = nullptr;

    VehicleList() {
        ensureApplication();
        installFiberDispatch();
        installThreadSessions(vehicleFleet());
    }
    void open() {
        Scheduler::instance().start([] { BrowseUnidades(); });
        pump();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QStringLiteral("Vehicles")) window = w;
        if (!window) return;
        for (QWidget* child : window->findChildren<QWidget*>()) {
            if (child->objectName() == QStringLiteral("?Browse")) vehicles = dynamic_cast<BrowseBox*>(child);
            if (child->objectName() == QStringLiteral("BRW2")) fuel = dynamic_cast<BrowseBox*>(child);
        }
        tabs = window->findChild<QTabWidget*>();
    }
    void close() {
        if (!window) return;
        for (QWidget* w : window->findChildren<QWidget*>())
            if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->text() == QStringLiteral("&Close"))
                b->click();
        pump();
        window = nullptr;
    }
    void showTab(int tab) {
        tabs->setCurrentIndex(tab);
        pump();
    }
    void down() {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(vehicles->table(), &press);
        pump();
    }
};

void VehicleMoveToItsFuelLoads(benchmark::State& state) {
    VehicleList list;
    list.open();
    if (!list.vehicles || !list.fuel || !list.tabs) {
        state.SkipWithError("the vehicle list did not open");
        return;
    }
    list.showTab(1); // the fuel list's page size, once it is laid out
    const int page = list.fuel->visibleRows();
    list.showTab(0);

    BareTable vehicles(vehicleFleet(), "UNIDADES"), drivers(vehicleFleet(), "CHOFERES"),
        insurers(vehicleFleet(), "ASEGURADORAS"), loads(vehicleFleet(), "CARGAS"),
        stations(vehicleFleet(), "ESTACIONES");
    const std::string code = vehicles.column("UNI:CLAVE");
    auto& nextVehicle = vehicles.prepare("WHERE " + code + " <> '' AND " + code + " > ? ORDER BY " + code +
                                         ", rowid LIMIT 1");
    auto& driver = drivers.prepare("WHERE " + drivers.column("CHO:CLAVE") + " = ? LIMIT 1");
    auto& insurer = insurers.prepare("WHERE " + insurers.column("ASE:CLAVE") + " = ? LIMIT 1");
    const std::string unit = loads.column("CAR:UNIDAD");
    auto& fuelPage =
        loads.prepare("WHERE " + unit + " = ? ORDER BY " + unit + ", rowid LIMIT " + std::to_string(page));
    auto& station = stations.prepare("WHERE " + stations.column("EST:CLAVE") + " = ? LIMIT 1");
    const int codeColumn = 1 + int(vehicles.def->findField("UNI:CLAVE") - vehicles.def->fields.data());
    const int driverColumn = 1 + int(vehicles.def->findField("UNI:CHOFER") - vehicles.def->fields.data());
    const int insurerColumn =
        1 + int(vehicles.def->findField("UNI:ASEGURADORA") - vehicles.def->fields.data());
    const int stationColumn = 1 + int(loads.def->findField("CAR:ESTACION") - loads.def->fields.data());
    std::string bareAt = list.vehicles->cellText(0, 0).trimmed().toStdString(); // where the list opened

    bench::sideBySide(state, "move",
                      {[&] {
                           list.down();
                           list.showTab(1);
                       },
                       [&] { list.showTab(0); }},
                      {[&] {
                          nextVehicle.bind(1, bareAt);
                          std::string driverCode, insurerCode;
                          const int columns = sqlite3_column_count(nextVehicle.handle());
                          while (nextVehicle.step() == SQLITE_ROW) {
                              for (int c = 0; c < columns; ++c)
                                  benchmark::DoNotOptimize(nextVehicle.text(c).size());
                              bareAt = std::string(nextVehicle.text(codeColumn));
                              driverCode = std::string(nextVehicle.text(driverColumn));
                              insurerCode = std::string(nextVehicle.text(insurerColumn));
                          }
                          nextVehicle.reset();
                          driver.bind(1, driverCode);
                          readRows(driver);
                          insurer.bind(1, insurerCode);
                          readRows(insurer);
                          fuelPage.bind(1, bareAt);
                          std::vector<std::string> stationCodes;
                          const int loadColumns = sqlite3_column_count(fuelPage.handle());
                          while (fuelPage.step() == SQLITE_ROW) {
                              for (int c = 0; c < loadColumns; ++c)
                                  benchmark::DoNotOptimize(fuelPage.text(c).size());
                              stationCodes.emplace_back(fuelPage.text(stationColumn));
                          }
                          fuelPage.reset();
                          for (const std::string& s : stationCodes) {
                              station.bind(1, s);
                              readRows(station);
                          }
                      }});
    state.counters["fuel_rows"] = list.fuel->rowCount();
    if (list.fuel->rowCount() == 0) state.SkipWithError("the fuel tab showed no loads");
    list.close();
}
BENCHMARK(VehicleMoveToItsFuelLoads)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);

} // namespace
