// The trips by vehicle of every trip to PDF, and the log by date of a range that prints one entry in a
// hundred, over the benchmarks' fleet with 60,000 trips and 60,000 log entries; each beside SQLite alone
// reading the same rows with the same joined records, in the same iterations.
#include "application.h"
#include "bare_read.h"
#include "big_fleet.h"
#include "dictionary/session.h"
#include "reports/engine/memory_record_source.h"
#include "reports/engine/pdf_output.h"
#include "reports/engine/report_run.h"
#include "reports/engine/table_record_source.h"
#include "reports/log_reports.h"
#include "reports/trip_reports.h"
#include "side_by_side.h"

#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>

namespace karvento::reports {
namespace {

// The benchmarks' fleet as these reports read it: its vehicles, drivers, trips and log; the tables they do
// not read are kept small.
const std::string& tripsAndLogFleet() {
    static const std::string dir = [] {
        FleetOptions options = benchmarkFleet({});
        options.trips = 60'000;
        options.logEntries = 60'000;
        for (auto* count :
             {&options.fuelLoads, &options.repairs, &options.orders, &options.tickets, &options.accidents})
            *count = 1;
        return bench::generatedFleet("trips-log", options);
    }();
    return dir;
}

std::string columnOf(const std::string& label) {
    return storage::columnSql(*findTable(label.substr(0, label.find(':')))->findField(label));
}

// A bare connection on the primary table's file with the joined tables' files attached.
struct BareTables {
    storage::Connection db;
    explicit BareTables(const std::string& dir, const char* primary,
                        std::initializer_list<const char*> joined) {
        db.open(dir + "/" + findTable(primary)->fileName, SQLITE_OPEN_READONLY);
        int n = 0;
        for (const char* table : joined)
            db.exec("ATTACH DATABASE '" + dir + "/" + findTable(table)->fileName + "' AS j" +
                    std::to_string(n++));
    }
};

std::string tableSql(const char* label) {
    return "\"" + findTable(label)->sqlTable + "\"";
}

// The record loop in events as the progress window's timer runs them, each ended by the batch controller
// on the clock; answers how many there were and how long the longest took.
struct RunTimes {
    int events = 0;
    double longestEventMs = 0;
};

RunTimes runTimed(ReportRun& run) {
    using Clock = std::chrono::steady_clock;
    RunTimes times;
    run.open();
    for (;;) {
        const auto start = Clock::now();
        const ReportRun::State state = run.takeEvent([start] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        });
        ++times.events;
        times.longestEventMs = std::max(
            times.longestEventMs, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (state != ReportRun::State::Looping) break;
    }
    run.finish();
    return times;
}

int detailsPrinted(ReportDocument& document) {
    int details = 0;
    for (int i = 0; i < document.pages.count(); ++i)
        for (const PageItem& item : document.pages.page(i).items)
            details += item.kind == ItemKind::BandBegin && item.band == BandKind::Detail;
    return details;
}

MemoryValues everyTrip() {
    MemoryValues globals;
    globals.set("GLO:EMPRESA", FieldValue::text("Transportes del Norte"));
    globals.set("GLO:FECHA1", FieldValue::date(0));
    globals.set("GLO:FECHA2", FieldValue::date(std::numeric_limits<std::int32_t>::max()));
    globals.set("GLO:CLAVE1", FieldValue::text(""));
    globals.set("GLO:CLAVE2", FieldValue::text("zzzzzzzzzz"));
    return globals;
}

// Every trip of every vehicle, grouped with its subtotals, laid out and written to PDF (pdf_ms: the writing
// alone); bare: the trips with their vehicles in the same order.
void BM_TripsByVehicleToPdf(benchmark::State& state) {
    bench::ensureApplication();
    const std::string& dir = tripsAndLogFleet();
    const ReportDeclaration report = ReporteViajesUnidadDeclaration();
    const MemoryValues globals = everyTrip();

    BareTables bare(dir, "VIAJES", {"UNIDADES"});
    std::string columns = "v.rowid";
    for (const char* label : {"VIA:REFERENCIA", "VIA:INICIO", "VIA:FIN", "VIA:ORIGEN", "VIA:DESTRINO",
                              "VIA:UNIDAD", "VIA:TOTALENTREGAS", "VIA:TOTALGASTOS"})
        columns += ", v." + columnOf(label);
    const std::string unidad = "v." + columnOf("VIA:UNIDAD");
    storage::Statement& read =
        bare.db.prepare("SELECT " + columns + ", u." + columnOf("UNI:DESCRIPCION") + " FROM " +
                        tableSql("VIAJES") + " v LEFT JOIN j0." + tableSql("UNIDADES") + " u ON u." +
                        columnOf("UNI:CLAVE") + " = " + unidad + " ORDER BY " + unidad + ", v.rowid");

    QTemporaryDir out;
    int pages = 0;
    long long trips = 0, rows = 0;
    double pdfSeconds = 0;
    bench::sideBySide(state, "report", {[&] {
                          Session t(dir);
                          TableRecordSource records(t, report.view, globals);
                          ReportRun run(report.layout, records, globals, report.view.progressField);
                          runTimed(run);
                          const auto start = std::chrono::steady_clock::now();
                          writePdf(run.document(), out.filePath(QStringLiteral("trips.pdf")));
                          pdfSeconds +=
                              std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                          pages = run.document().pages.count();
                          trips = run.recordsRead();
                      }},
                      {[&] { rows = bench::readRows(read); }});
    state.counters["pages"] = pages;
    state.counters["pdf_ms"] = pdfSeconds / double(state.iterations()) * 1000.0;
    state.counters["pdf_pages_per_s"] = pdfSeconds > 0 ? pages * double(state.iterations()) / pdfSeconds : 0;
    state.counters["listed"] = double(trips);
    state.counters["bare_rows"] = double(rows);
}
BENCHMARK(BM_TripsByVehicleToPdf)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

// The log by date over a month or so of the ten years, a hundredth of the log: the entries of the range
// read through the date key, tested and printed with their notes. The loop runs in the progress window's
// timed events; the longest of them shows that the window stays live. Bare: the range's entries with their
// vehicle and driver in date order.
void BM_LogByDateOnePercent(benchmark::State& state) {
    bench::ensureApplication();
    const std::string& dir = tripsAndLogFleet();
    const ReportDeclaration report = ReporteBitacoraFechaDeclaration();

    BareTables bare(dir, "BITACORA", {"UNIDADES", "CHOFERES"});
    const std::string fecha = "b." + columnOf("BIT:FECHA");
    // The range from the entry in the middle of the log to the one a hundredth of the log later.
    storage::Statement& nth = bare.db.prepare("SELECT " + fecha + " FROM " + tableSql("BITACORA") +
                                              " b ORDER BY " + fecha + " LIMIT 1 OFFSET ?");
    const auto dayAt = [&nth](std::int64_t offset) {
        nth.bind(1, offset);
        const std::int64_t day = nth.step() == SQLITE_ROW ? nth.integer(0) : 0;
        nth.reset();
        return std::int32_t(day);
    };
    MemoryValues globals = everyTrip();
    globals.set("GLO:FECHA1", FieldValue::date(dayAt(30'000)));
    globals.set("GLO:FECHA2", FieldValue::date(dayAt(30'599)));

    std::string columns = "b.rowid";
    for (const char* label : {"BIT:FECHA", "BIT:HORA", "BIT:UNIDAD", "BIT:CHOFER", "BIT:NOTA"})
        columns += ", b." + columnOf(label);
    storage::Statement& read = bare.db.prepare(
        "SELECT " + columns + ", u." + columnOf("UNI:DESCRIPCION") + ", c." + columnOf("CHO:NOMBRE") +
        " FROM " + tableSql("BITACORA") + " b LEFT JOIN j0." + tableSql("UNIDADES") + " u ON u." +
        columnOf("UNI:CLAVE") + " = b." + columnOf("BIT:UNIDAD") + " LEFT JOIN j1." + tableSql("CHOFERES") +
        " c ON c." + columnOf("CHO:CLAVE") + " = b." + columnOf("BIT:CHOFER") + " WHERE " + fecha +
        " BETWEEN ? AND ? ORDER BY " + fecha + ", b.rowid");
    const std::int64_t from = globals.value("GLO:FECHA1").number().toInt64(),
                       to = globals.value("GLO:FECHA2").number().toInt64();

    RunTimes times;
    int printed = 0;
    long long entries = 0, rows = 0;
    bench::sideBySide(state, "loop", {[&] {
                          Session t(dir);
                          TableRecordSource records(t, report.view, globals);
                          ReportRun run(report.layout, records, globals, report.view.progressField);
                          run.setTakeRecord(ReporteBitacoraFechaRecord());
                          times = runTimed(run);
                          printed = detailsPrinted(run.document());
                          entries = run.recordsRead();
                      }},
                      {[&] {
                          read.bind(1, from);
                          read.bind(2, to);
                          rows = bench::readRows(read);
                      }});
    state.counters["entries"] = double(entries);
    state.counters["events"] = times.events;
    state.counters["longest_event_ms"] = times.longestEventMs;
    state.counters["printed"] = printed;
    state.counters["bare_rows"] = double(rows);
}
BENCHMARK(BM_LogByDateOnePercent)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);

} // namespace
} // namespace karvento::reports
