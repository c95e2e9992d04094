// The charts over a million fuel loads of 1,000 vehicles over ten years, driven as a user drives them:
// "&Chart" pressed in the fuel pie by vehicle over every year, in the monthly fuel bars of the last year
// and in the MPG line of one vehicle over every year; each press beside the bare SQLite read of the same
// rows in the same iteration, with their ratio.
#include "application.h"
#include "bare_table.h"
#include "big_fleet.h"
#include "common/thread_sessions.h"
#include "graphs/range_charts.h"
#include "graphs/year_charts.h"
#include "platform/fiber_dispatch.h"
#include "platform/program_globals.h"
#include "runtime/date.h"
#include "runtime/logical_thread.h"
#include "side_by_side.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>

using namespace karvento;
using karvento::bench::BareTable;
using karvento::bench::bigFleet;
using karvento::bench::ensureApplication;
using karvento::bench::pump;
using karvento::bench::readRows;
using karvento::bench::sideBySide;

namespace {

// A chart window on a thread of its own, as the frame starts it.
struct Chart {
    QWidget* window = nullptr;

    Chart(void (*procedure)(), const QString& title) {
        ensureApplication();
        installFiberDispatch();
        installThreadSessions(bigFleet());
        Scheduler::instance().start(procedure);
        pump();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == title) window = w;
    }
    ~Chart() {
        if (window) window->close();
        pump();
    }
    void press(const QString& text) {
        for (auto* b : window->findChildren<QAbstractButton*>())
            if (b->text() == text) b->click();
        pump();
    }
};

// The fleet's dates run up to this year.
int lastYear(BareTable& loads) {
    auto& last = loads.connection.prepare("SELECT MAX(" + loads.column("CAR:FECHA") + ") FROM \"" +
                                          loads.def->sqlTable + "\"");
    int year = 0;
    while (last.step() == SQLITE_ROW)
        year = civilDate(std::int32_t(last.integer(0))).value_or(CivilDate{}).year;
    last.reset();
    return year;
}

void ChartFuelPieOverAllYears(benchmark::State& state) {
    GLO.FECHA1 = 0;
    GLO.FECHA2 = dayNumber(2099, 12, 31);
    Chart chart(graphs::GraficosCargasUnidad, QStringLiteral("Fuel fill bye vehicle chart"));
    if (!chart.window) {
        state.SkipWithError("the chart did not open");
        return;
    }
    BareTable bare(bigFleet(), "CARGAS");
    auto& read = bare.prepare("WHERE " + bare.column("CAR:FECHA") + " BETWEEN ? AND ? ORDER BY " +
                              bare.column("CAR:UNIDAD"));
    long long rows = 0;
    sideBySide(state, "chart", {[&] { chart.press(QStringLiteral("&Chart")); }}, {[&] {
                   read.bind(1, std::int64_t{GLO.FECHA1});
                   read.bind(2, std::int64_t{GLO.FECHA2});
                   rows = readRows(read);
               }});
    state.counters["a_loads"] = static_cast<double>(rows);
}
BENCHMARK(ChartFuelPieOverAllYears)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void ChartFuelBarsOfTheLastYear(benchmark::State& state) {
    Chart chart(graphs::GraficoConsumoGralCombus, QStringLiteral("MPG"));
    if (!chart.window) {
        state.SkipWithError("the chart did not open");
        return;
    }
    BareTable bare(bigFleet(), "CARGAS");
    const int year = lastYear(bare);
    auto* entry = chart.window->findChild<QLineEdit*>(QStringLiteral("LOC:ANO"));
    entry->setText(QString::number(year));
    // Bare: the year's amounts summed by month in one statement, the month told by the first days of
    // February to December.
    const std::string day = bare.column("CAR:FECHA");
    std::string month = "0";
    for (int m = 2; m <= 12; ++m)
        month += " + (" + day + " >= " + std::to_string(dayNumber(year, m, 1)) + ")";
    auto& read = bare.connection.prepare("SELECT " + month + ", SUM(" + bare.column("CAR:IMPORTE") +
                                         "), COUNT(*) FROM \"" + bare.def->sqlTable + "\" WHERE " + day +
                                         " BETWEEN ? AND ? GROUP BY 1");
    long long months = 0;
    sideBySide(state, "chart", {[&] { chart.press(QStringLiteral("&Chart")); }}, {[&] {
                   read.bind(1, std::int64_t{dayNumber(year, 1, 1)});
                   read.bind(2, std::int64_t{dayNumber(year, 12, 31)});
                   months = readRows(read);
               }});
    state.counters["a_months"] = static_cast<double>(months);
}
BENCHMARK(ChartFuelBarsOfTheLastYear)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void ChartMpgOfOneVehicle(benchmark::State& state) {
    BareTable bare(bigFleet(), "CARGAS");
    auto& first = bare.connection.prepare("SELECT MIN(" + bare.column("CAR:UNIDAD") + ") FROM \"" +
                                          bare.def->sqlTable + "\"");
    std::string vehicle;
    while (first.step() == SQLITE_ROW)
        vehicle = std::string(first.text(0));
    first.reset();
    GLO.CLAVE1 = vehicle;
    GLO.FECHA1 = 0;
    GLO.FECHA2 = dayNumber(2099, 12, 31);
    Chart chart(graphs::GraficosRendimiento, QStringLiteral("MPG Chart"));
    if (!chart.window || GLO.CLAVE1.text() != vehicle) {
        state.SkipWithError("the chart did not open on the vehicle");
        return;
    }
    auto& read = bare.prepare("WHERE " + bare.column("CAR:UNIDAD") + " = ? AND " + bare.column("CAR:FECHA") +
                              " BETWEEN ? AND ? AND " + bare.column("CAR:RENDIMIENTO") + " <> 0 ORDER BY " +
                              bare.column("CAR:FECHA"));
    long long rows = 0;
    sideBySide(state, "chart", {[&] { chart.press(QStringLiteral("&Chart")); }}, {[&] {
                   read.bind(1, vehicle);
                   read.bind(2, std::int64_t{GLO.FECHA1});
                   read.bind(3, std::int64_t{GLO.FECHA2});
                   rows = readRows(read);
               }});
    state.counters["a_points"] = static_cast<double>(rows);
}
BENCHMARK(ChartMpgOfOneVehicle)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(50);

} // namespace
