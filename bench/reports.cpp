// Report engine: a generated fleet report of about 1,000 pages laid out into the page model, and written
// to PDF; a 200,000-record run whose resident memory stays flat while pages are spooled; the same report
// read from 200,000 stored fuel loads with their vehicles and stations joined, beside its bare read and
// the same records laid out from memory; the vehicle listing of 5,000 vehicles and the fuel-performance
// report of about 1,000 pages out of a million fuel loads, each to PDF beside the bare SQLite read of the
// same rows.
#include "application.h"
#include "bare_read.h"
#include "big_fleet.h"
#include "dictionary/session.h"
#include "fleet/fleet_fixture.h"
#include "peak_memory.h"
#include "report_runs.h"
#include "reports/catalogue_listings.h"
#include "reports/engine/html_output.h"
#include "reports/engine/memory_record_source.h"
#include "reports/engine/pdf_output.h"
#include "reports/engine/report_run.h"
#include "reports/engine/table_record_source.h"
#include "reports/engine/text_output.h"
#include "reports/fuel_reports.h"
#include "runtime/date.h"
#include "runtime/storage/sqlite.h"
#include "side_by_side.h"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <unistd.h>

namespace karvento::reports {
namespace {

using bench::ensureApplication;
using bench::runReport;

// Records made on the fly: one vehicle every 120 loads, dates rising, amounts varying.
class GeneratedLoads : public RecordSource {
public:
    explicit GeneratedLoads(long long count)
        : count_(count) {}

    bool next() override { return ++index_ < count_; }

    FieldValue value(std::string_view label) const override {
        const long long vehicle = index_ / 120;
        if (label == "CAR:UNIDAD") return FieldValue::text("U" + std::to_string(10000 + vehicle));
        if (label == "UNI:DESCRIPCION") return FieldValue::text("Vehicle number " + std::to_string(vehicle));
        if (label == "EST:NOMBRE") return FieldValue::text("Station " + std::to_string(index_ % 37));
        if (label == "CAR:FECHA") return FieldValue::date(std::int32_t(75000 + index_ / 10));
        if (label == "CAR:LITROS") return FieldValue::number(Decimal::fromScaled(1000 + index_ % 4000, 2));
        if (label == "CAR:IMPORTE") return FieldValue::number(Decimal::fromScaled(25000 + index_ % 90000, 2));
        return {};
    }
    bool knows(std::string_view) const override { return true; }

    std::pair<FieldValue, FieldValue> limits(std::string_view) override {
        return {FieldValue::text("U10000"),
                FieldValue::text("U" + std::to_string(10000 + (count_ - 1) / 120))};
    }

private:
    long long count_;
    long long index_ = -1;
};

ReportLayout fleetLayout() {
    ReportLayout layout;
    layout.procedureName = "ReporteCargasUnidad";
    layout.title = "Fuel fill by vehicle";
    layout.detailArea = {500, 500, 7500, 10000};
    layout.pageHeader = {
        "",
        700,
        {field("GLO:EMPRESA", "@s60", {.x = 1250, .y = 0, .width = 4969, .height = 156}, Align::Center),
         label("Fuel fill by vehicle", {.x = 3000, .y = 180}), label("Date", {.x = 100, .y = 450}),
         label("Station", {.x = 900, .y = 450}), label("Gallons", {.x = 4300, .y = 450}),
         label("Total", {.x = 5400, .y = 450}), line({.x = 0, .y = 680, .width = 7500})}};
    layout.pageFooter = Band{"", 250, {pageNumber({.x = 6500, .y = 30, .width = 700, .height = 167})}};
    GroupBreak vehicle;
    vehicle.field = "CAR:UNIDAD";
    vehicle.header = {"",
                      250,
                      {label("Vehicle:", {.x = 0, .y = 40}),
                       field("UNI:DESCRIPCION", "@s40", {.x = 700, .y = 40, .width = 2800, .height = 167})}};
    vehicle.footer = {"",
                      250,
                      {label("Total by vehicle:", {.x = 3400, .y = 40}),
                       sum("CAR:IMPORTE", "@n11.2", {.x = 5000, .y = 40, .width = 750, .height = 167})}};
    layout.groups = {vehicle};
    layout.detail = {
        "DETAIL",
        180,
        {field("CAR:FECHA", "@d6", {.x = 0, .y = 0, .width = 700, .height = 167}, Align::Right),
         field("EST:NOMBRE", "@s40", {.x = 900, .y = 0, .width = 2800, .height = 167}),
         field("CAR:LITROS", "@n7.2", {.x = 4000, .y = 0, .width = 750, .height = 167}, Align::Right),
         field("CAR:IMPORTE", "@n11.2", {.x = 5000, .y = 0, .width = 750, .height = 167}, Align::Right)}};
    layout.grandTotal =
        Band{"",
             260,
             {label("Total:", {.x = 3400, .y = 60}),
              sum("CAR:IMPORTE", "@n11.2", {.x = 5000, .y = 60, .width = 750, .height = 167})}};
    return layout;
}

constexpr long long kThousandPages = 48'750; // about 48.75 records a page with the group bands

double residentMegabytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_ReportPageModel(benchmark::State& state) {
    ensureApplication(); // texts are measured against their boxes in the report's font
    const ReportLayout layout = fleetLayout();
    MemoryValues globals;
    globals.set("GLO:EMPRESA", FieldValue::text("Transportes del Norte"));
    int pages = 0;
    for (auto _ : state) {
        GeneratedLoads loads(kThousandPages);
        ReportRun run(layout, loads, globals, "CAR:UNIDAD");
        runReport(run);
        pages = run.document().pages.count();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ReportPageModel)->Unit(benchmark::kMillisecond);

void BM_ReportToPdf(benchmark::State& state) {
    ensureApplication();
    const ReportLayout layout = fleetLayout();
    MemoryValues globals;
    globals.set("GLO:EMPRESA", FieldValue::text("Transportes del Norte"));
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        GeneratedLoads loads(kThousandPages);
        ReportRun run(layout, loads, globals, "CAR:UNIDAD");
        runReport(run);
        writePdf(run.document(), dir.filePath(QStringLiteral("fleet.pdf")));
        pages = run.document().pages.count();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ReportToPdf)->Unit(benchmark::kMillisecond);

// A log report: every entry's note in a growing text box, wrapped word by word, about 1,000 pages.
class GeneratedNotes : public RecordSource {
public:
    explicit GeneratedNotes(long long count)
        : count_(count) {}

    bool next() override { return ++index_ < count_; }
    FieldValue value(std::string_view label) const override {
        if (label == "BIT:FECHA") return FieldValue::date(std::int32_t(75000 + index_ / 10));
        static const std::string words[] = {"tyre",    "pressure", "checked", "at",        "the",
                                            "station", "before",   "leaving", "Monterrey", "for",
                                            "a",       "delivery", "of",      "parts"};
        std::string note;
        for (long long w = 0; w < 12 + index_ % 40; ++w)
            note += words[std::size_t((index_ + w) % 14)] + " ";
        return FieldValue::text(note);
    }
    bool knows(std::string_view) const override { return true; }
    std::pair<FieldValue, FieldValue> limits(std::string_view) override {
        return {FieldValue::date(75000), FieldValue::date(std::int32_t(75000 + (count_ - 1) / 10))};
    }

private:
    long long count_;
    long long index_ = -1;
};

void BM_ReportTextBoxes(benchmark::State& state) {
    ensureApplication();
    ReportLayout layout;
    layout.procedureName = "ReporteBitacoraFecha";
    layout.detailArea = {250, 979, 6740, 9521};
    layout.pageHeader = {"", 750, {label("Log by date", {.x = 3083, .y = 135})}};
    layout.detail = {
        "DETAIL",
        802,
        {field("BIT:FECHA", "@d6", {.x = 104, .y = 0, .width = 700, .height = 167}, Align::Right),
         textBox("BIT:NOTA", {.x = 1250, .y = 208, .width = 5104, .height = 521}, BoxHeight::Grows)}};
    MemoryValues globals;
    int pages = 0;
    for (auto _ : state) {
        GeneratedNotes notes(10'000);
        ReportRun run(layout, notes, globals, "BIT:FECHA");
        runReport(run);
        pages = run.document().pages.count();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ReportTextBoxes)->Unit(benchmark::kMillisecond);

// The same pages written as HTML and as text, the page model made once.
void BM_ReportFileOutputs(benchmark::State& state) {
    const ReportLayout layout = fleetLayout();
    MemoryValues globals;
    GeneratedLoads loads(kThousandPages);
    ReportRun run(layout, loads, globals, "CAR:UNIDAD");
    runReport(run);
    QTemporaryDir dir;
    for (auto _ : state) {
        if (state.range(0) == 0)
            writeHtml(run.document(), dir.filePath(QStringLiteral("fleet.htm")));
        else
            writeText(run.document(), dir.filePath(QStringLiteral("fleet.txt")));
    }
    state.SetLabel(state.range(0) == 0 ? "html" : "text");
    state.counters["pages"] = run.document().pages.count();
}
BENCHMARK(BM_ReportFileOutputs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Resident memory before and after laying out 200,000 records: the pages live in the spool file.
void BM_ReportMemory200k(benchmark::State& state) {
    ensureApplication(); // totals that outgrow their picture are measured in the report's font
    const ReportLayout layout = fleetLayout();
    MemoryValues globals;
    for (auto _ : state) {
        const double before = residentMegabytes();
        GeneratedLoads loads(200'000);
        ReportRun run(layout, loads, globals, "CAR:UNIDAD");
        runReport(run);
        state.counters["pages"] = run.document().pages.count();
        state.counters["resident_growth_mb"] = residentMegabytes() - before;
    }
}
BENCHMARK(BM_ReportMemory200k)->Unit(benchmark::kMillisecond)->Iterations(1);

// A declared report over the tables of a folder, as its menu item runs it, written to PDF; answers its pages
// and adds the time the writing took to `pdfSeconds`.
int reportToPdf(const std::string& dir, const ReportDeclaration& report, const MemoryValues& globals,
                const QString& file, double& pdfSeconds) {
    Session t(dir);
    TableRecordSource records(t, report.view, globals);
    ReportRun run(report.layout, records, globals, report.view.progressField);
    runReport(run);
    const auto start = std::chrono::steady_clock::now();
    writePdf(run.document(), file);
    pdfSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run.document().pages.count();
}

// How fast the pages were written, beside the whole run's figures.
void pdfCounters(benchmark::State& state, int pages, double pdfSeconds) {
    state.counters["pdf_ms"] = pdfSeconds / double(state.iterations()) * 1000.0;
    state.counters["pdf_pages_per_s"] = pdfSeconds > 0 ? pages * double(state.iterations()) / pdfSeconds : 0;
}

// The columns of the report's primary table that the report reads, as the bare side selects them.
std::string columnsRead(const ReportDeclaration& report, const TableDef& table) {
    std::string columns = "rowid";
    for (const std::string& label : labelsOf(report))
        if (const FieldDef* field = table.findField(label)) columns += ", " + storage::columnSql(*field);
    return columns;
}

// The fleet report over the table files: 200,000 fuel loads (200 vehicles, 10 years, 100 loads a year) in
// vehicle order, each with its vehicle and its station joined, laid out into pages. Beside it, in the
// same run and taking turns, SQLite alone reading the same loads in the same order with the columns the
// report reads; and, between the turns, the same report over the same records held in memory
// (memory_ms, and memory_ratio: the stored report's time over it). program_peak_mb is how far resident
// memory rose during the stored report.
void BM_TableReport200k(benchmark::State& state) {
    ensureApplication();
    const std::string& dir = bench::fleetOf200kLoads();

    ReportDeclaration report;
    report.layout = fleetLayout();
    report.view.table = "CARGAS";
    report.view.key = "CAR:KEYUNIDAD";
    report.view.progressField = "CAR:UNIDAD";
    report.view.joins = {{"UNIDADES", "UNI:KEYCLAVE", "CAR:UNIDAD"},
                         {"ESTACIONES", "EST:KEYCLAVE", "CAR:ESTACION"}};
    MemoryValues globals;
    globals.set("GLO:EMPRESA", FieldValue::text("Transportes del Norte"));

    // The records as the stored report reads them, held once for the in-memory side.
    std::vector<std::string> labels;
    for (const std::string& label : labelsOf(report))
        if (!isProgramValue(label)) labels.push_back(label);
    const std::vector<std::vector<FieldValue>> held = bench::recordsAsRead(dir, report.view, globals, labels);

    // The bare read: the loads' own columns the report reads (the join codes too), in vehicle order.
    const TableDef& loads = *findTable("CARGAS");
    std::string columns = columnsRead(report, loads);
    for (const ReportJoin& join : report.view.joins)
        if (std::find(labels.begin(), labels.end(), join.on) == labels.end())
            columns += ", " + storage::columnSql(*loads.findField(join.on));
    const std::string code = storage::columnSql(*loads.findField("CAR:UNIDAD"));
    storage::Connection bare;
    bare.open(dir + "/" + loads.fileName, SQLITE_OPEN_READONLY);
    storage::Statement& read =
        bare.prepare("SELECT " + columns + " FROM \"" + loads.sqlTable + "\" ORDER BY " + code + ", rowid");

    double base = 0, peak = 0, memorySeconds = 0;
    int pages = 0;
    long long rows = 0;
    bench::sideBySide(state, "program",
                      {[&] {
                           Session t(dir);
                           TableRecordSource records(t, report.view, globals);
                           ReportRun run(report.layout, records, globals, report.view.progressField);
                           runReport(run);
                           pages = run.document().pages.count();
                           peak = std::max(peak, bench::peakGrowth(base));
                       },
                       [&] { base = bench::startPeak(); }},
                      {[&] { rows = bench::readRows(read); }}, [&] {
                          MemoryRecordSource records(labels);
                          bench::holdIn(records, held);
                          const auto start = std::chrono::steady_clock::now();
                          ReportRun run(report.layout, records, globals, report.view.progressField);
                          runReport(run);
                          memorySeconds +=
                              std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                      });
    const double iterations = double(state.iterations());
    state.counters["loads"] = double(rows);
    state.counters["pages"] = pages;
    state.counters["program_peak_mb"] = peak;
    state.counters["memory_ms"] = memorySeconds / iterations * 1000.0;
    state.counters["memory_ratio"] =
        memorySeconds > 0 ? state.counters["program_ms"].value / (memorySeconds / iterations * 1000.0) : 0;
}
BENCHMARK(BM_TableReport200k)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

// The vehicle listing as the menu prints it, over 5,000 generated vehicles, written to PDF; beside it, in
// the same iterations, SQLite alone reading the same columns of the same rows in the same order.
void BM_VehicleListingToPdf(benchmark::State& state) {
    ensureApplication();
    FleetOptions options;
    options.vehicles = 5000;
    options.years = 1;
    // The listing reads the vehicles alone: the other tables stay small.
    for (auto* count : {&options.fuelLoads, &options.repairs, &options.trips, &options.orders,
                        &options.logEntries, &options.tickets, &options.accidents})
        *count = 1;
    static const std::string dir = bench::generatedFleet("vehicles", options);

    const ReportDeclaration report = ReporteDeUnidadesDeclaration();
    MemoryValues globals;
    globals.set("GLO:EMPRESA", FieldValue::text("Transportes del Norte"));
    const TableDef& vehicles = *findTable("UNIDADES");
    const std::string columns = columnsRead(report, vehicles);
    const std::string code = storage::columnSql(*vehicles.findField("UNI:CLAVE"));
    storage::Connection bare;
    bare.open(dir + "/" + vehicles.fileName, SQLITE_OPEN_READONLY);
    storage::Statement& read = bare.prepare("SELECT " + columns + " FROM \"" + vehicles.sqlTable +
                                            "\" WHERE " + code + " <> '' ORDER BY " + code + ", rowid");

    QTemporaryDir out;
    int pages = 0;
    long long rows = 0;
    double pdfSeconds = 0;
    bench::sideBySide(state, "listing", {[&] {
                          pages = reportToPdf(dir, report, globals,
                                              out.filePath(QStringLiteral("vehicles.pdf")), pdfSeconds);
                      }},
                      {[&] { rows = bench::readRows(read); }});
    state.counters["pages"] = pages;
    pdfCounters(state, pages, pdfSeconds);
    state.counters["cards"] = double(rows);
}
BENCHMARK(BM_VehicleListingToPdf)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);

// Reports > MPG over the million fuel loads: fifty-two vehicles over their ten years, by date within each
// vehicle, about 1,000 pages, to PDF. Beside it, in the same iterations, SQLite alone reads the same loads'
// columns in the same order. The resident memory grows by what one vehicle's loads and the page being
// filled take, not by the pages.
void BM_MpgReportToPdf(benchmark::State& state) {
    ensureApplication();
    const std::string& dir = bench::bigFleet();
    const ReportDeclaration report = ReporteRendimientosDeclaration();
    const char* first = "U0101";
    const char* last = "U0152";
    MemoryValues globals;
    globals.set("GLO:EMPRESA", FieldValue::text("Transportes del Norte"));
    globals.set("GLO:FECHA1", FieldValue::date(dayNumber(1990, 1, 1)));
    globals.set("GLO:FECHA2", FieldValue::date(dayNumber(2100, 12, 31)));
    globals.set("GLO:CLAVE1", FieldValue::text(first));
    globals.set("GLO:CLAVE2", FieldValue::text(last));

    const TableDef& loads = *findTable("CARGAS");
    const std::string columns = columnsRead(report, loads);
    const std::string vehicle = storage::columnSql(*loads.findField("CAR:UNIDAD"));
    const std::string day = storage::columnSql(*loads.findField("CAR:FECHA"));
    storage::Connection bare;
    bare.open(dir + "/" + loads.fileName, SQLITE_OPEN_READONLY);
    storage::Statement& read = bare.prepare(
        "SELECT " + columns + " FROM \"" + loads.sqlTable + "\" WHERE " + vehicle + " >= ? AND " + vehicle +
        " <= ? AND " + day + " >= ? AND " + day + " <= ? ORDER BY " + vehicle + ", " + day + ", rowid");

    QTemporaryDir out;
    int pages = 0;
    long long rows = 0;
    double growth = 0, pdfSeconds = 0;
    bench::sideBySide(state, "mpg", {[&] {
                          const double before = residentMegabytes();
                          pages = reportToPdf(dir, report, globals, out.filePath(QStringLiteral("mpg.pdf")),
                                              pdfSeconds);
                          growth = std::max(growth, residentMegabytes() - before);
                      }},
                      {[&] {
                          read.bind(1, std::string_view(first));
                          read.bind(2, std::string_view(last));
                          read.bind(3, std::int64_t(dayNumber(1990, 1, 1)));
                          read.bind(4, std::int64_t(dayNumber(2100, 12, 31)));
                          rows = bench::readRows(read);
                      }});
    state.counters["pages"] = pages;
    state.counters["loads"] = double(rows);
    state.counters["growth_mb"] = growth;
    pdfCounters(state, pages, pdfSeconds);
}
BENCHMARK(BM_MpgReportToPdf)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace
} // namespace karvento::reports
