// One report of each family by vehicle (fuel, MPG, repairs, orders, log, trips, tickets, accidents) over the
// benchmarks' fleet, with a range of vehicle codes and a range of days, laid out into pages as its menu
// item runs it. In the same iterations, taking turns: SQLite alone reading the report's own columns of
// the same records in the same order (bare_ms, ratio), and the same report over the records it read held
// in memory (memory_ms, and memory_ratio: the stored report's time over it).
#include "application.h"
#include "bare_read.h"
#include "cached_fleet.h"
#include "dictionary/session.h"
#include "report_runs.h"
#include "reports/accident_reports.h"
#include "reports/engine/memory_record_source.h"
#include "reports/engine/report_run.h"
#include "reports/engine/table_record_source.h"
#include "reports/fuel_reports.h"
#include "reports/log_reports.h"
#include "reports/orders_by_vehicle.h"
#include "reports/repair_reports.h"
#include "reports/ticket_reports.h"
#include "reports/trip_reports.h"
#include "side_by_side.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>

namespace karvento::reports {
namespace {

using bench::runReport;

struct Family {
    const char* name;
    ReportDeclaration (*declaration)();
    ReportRun::TakeRecord (*takeRecord)(); // null: every record read prints
    const char* code;                      // the vehicle's field of the primary table
    const char* day;                       // its date field
};

const Family families[] = {
    {"fuel", ReporteCargasUnidadDeclaration, nullptr, "CAR:UNIDAD", "CAR:FECHA"},
    {"mpg", ReporteRendimientosDeclaration, nullptr, "CAR:UNIDAD", "CAR:FECHA"},
    {"repairs", ReporteReparacionUnidadDeclaration, nullptr, "REP:UNIDAD", "REP:FECHA"},
    {"orders", ReportePedidosUnidadDeclaration, nullptr, "PED:UNIDAD", "PED:FECHA"},
    {"log", ReporteBitacoraUnidadDeclaration, ReporteBitacoraUnidadRecord, "BIT:UNIDAD", "BIT:FECHA"},
    {"trips", ReporteViajesUnidadDeclaration, nullptr, "VIA:UNIDAD", "VIA:INICIO"},
    {"tickets", ReporteInfraccionesUnidadDeclaration, ReporteInfraccionesUnidadRecord, "INF:UNIDAD",
     "INF:FECHA"},
    {"accidents", ReporteSiniestrosUnidadDeclaration, ReporteSiniestrosUnidadRecord, "SIN:UNIDAD",
     "SIN:FECHA"},
};

struct Ranges {
    MemoryValues globals;
    std::int64_t firstDay = 0, lastDay = 0;
};

// A fifth of the vehicles over the middle half of the days the primary table's records fall on.
Ranges rangesOf(storage::Connection& bare, const TableDef& table, const FieldDef& day) {
    const std::string column = storage::columnSql(day);
    storage::Statement& span = bare.prepare("SELECT min(" + column + "), max(" + column + ") FROM \"" +
                                            table.sqlTable + "\" WHERE " + column + " <> 0");
    span.step();
    const std::int64_t first = span.integer(0), last = span.integer(1);
    span.reset();
    Ranges ranges;
    ranges.firstDay = first + (last - first) / 4;
    ranges.lastDay = last - (last - first) / 4;
    ranges.globals.set("GLO:EMPRESA", FieldValue::text("Transportes del Norte"));
    ranges.globals.set("GLO:CLAVE1", FieldValue::text("U0300"));
    ranges.globals.set("GLO:CLAVE2", FieldValue::text("U0499"));
    ranges.globals.set("GLO:FECHA1", FieldValue::date(std::int32_t(ranges.firstDay)));
    ranges.globals.set("GLO:FECHA2", FieldValue::date(std::int32_t(ranges.lastDay)));
    return ranges;
}

void BM_ReportFamily(benchmark::State& state) {
    bench::ensureApplication();
    const Family& family = families[state.range(0)];
    state.SetLabel(family.name);
    const std::string& dir = bench::benchmarkFleetCached();
    const ReportDeclaration report = family.declaration();
    const TableDef& table = *findTable(report.view.table);
    const FieldDef& code = *table.findField(family.code);
    const FieldDef& day = *table.findField(family.day);

    storage::Connection bare;
    bare.open(dir + "/" + table.fileName, SQLITE_OPEN_READONLY);
    const Ranges ranges = rangesOf(bare, table, day);
    const MemoryValues& globals = ranges.globals;
    const auto take = [&](ReportRun& run) {
        if (family.takeRecord) run.setTakeRecord(family.takeRecord());
    };

    // The bare read: the primary table's columns the report reads, of the records in both ranges, in
    // vehicle order.
    std::string columns = "rowid";
    for (const std::string& label : labelsOf(report))
        if (const FieldDef* field = table.findField(label)) columns += ", " + storage::columnSql(*field);
    const std::string codeSql = storage::columnSql(code), daySql = storage::columnSql(day);
    storage::Statement& read = bare.prepare("SELECT " + columns + " FROM \"" + table.sqlTable + "\" WHERE " +
                                            codeSql + " >= ? AND " + codeSql + " <= ? AND " + daySql +
                                            " >= ? AND " + daySql + " <= ? ORDER BY " + codeSql + ", rowid");
    const auto bind = [&] {
        read.bind(1, std::string_view("U0300"));
        read.bind(2, std::string_view("U0499"));
        read.bind(3, ranges.firstDay);
        read.bind(4, ranges.lastDay);
    };

    // The records as the stored report reads them, every field of its primary table and what its bands
    // show, held once for the report in memory.
    std::vector<std::string> labels;
    for (const std::string& label : labelsOf(report))
        if (!isProgramValue(label)) labels.push_back(label);
    for (const FieldDef& field : table.fields)
        if (std::find(labels.begin(), labels.end(), field.label) == labels.end())
            labels.push_back(field.label);
    const std::vector<std::vector<FieldValue>> held = bench::recordsAsRead(dir, report.view, globals, labels);

    int pages = 0;
    long long records = 0, rows = 0;
    double memorySeconds = 0;
    bench::sideBySide(state, "program", {[&] {
                          Session t(dir);
                          TableRecordSource source(t, report.view, globals);
                          ReportRun run(report.layout, source, globals, report.view.progressField);
                          take(run);
                          runReport(run);
                          pages = run.document().pages.count();
                          records = run.recordsRead();
                      }},
                      {[&] {
                          bind();
                          rows = bench::readRows(read);
                      }},
                      [&] {
                          MemoryRecordSource source(labels);
                          for (const std::vector<FieldValue>& row : held)
                              source.addRow(row);
                          const auto start = std::chrono::steady_clock::now();
                          ReportRun run(report.layout, source, globals, report.view.progressField);
                          take(run);
                          runReport(run);
                          memorySeconds +=
                              std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                      });
    const double memoryMs = memorySeconds / double(state.iterations()) * 1000.0;
    state.counters["pages"] = pages;
    state.counters["records"] = double(records);
    state.counters["bare_rows"] = double(rows);
    state.counters["memory_ms"] = memoryMs;
    state.counters["memory_ratio"] = memoryMs > 0 ? state.counters["program_ms"].value / memoryMs : 0;
}
BENCHMARK(BM_ReportFamily)->DenseRange(0, 7)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

} // namespace
} // namespace karvento::reports
