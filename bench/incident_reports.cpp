// The ticket and accident reports by vehicle over the benchmark fleet's 10,000 tickets and 5,000
// accidents, run as the user runs them: the procedure on a logical thread of its own with its progress
// window live on its timer, then Save As PDF from the preview and Exit. Each run is timed from the start to
// the preview closed, the PDF written, beside one SQLite statement reading the same rows in the same order
// joined to the records they name, in the same iterations, with their ratio.
#include "application.h"
#include "bare_read.h"
#include "big_fleet.h"
#include "common/thread_sessions.h"
#include "dictionary/tables.h"
#include "platform/fiber_dispatch.h"
#include "platform/file_dialog.h"
#include "platform/ini_file.h"
#include "platform/program_globals.h"
#include "reports/accident_reports.h"
#include "reports/engine/preview_window.h"
#include "reports/ticket_reports.h"
#include "runtime/date.h"
#include "runtime/logical_thread.h"
#include "runtime/storage/sqlite.h"
#include "runtime/storage/table_file.h"
#include "side_by_side.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <chrono>

using namespace karvento;
using karvento::bench::ensureApplication;
using karvento::bench::sideBySide;

namespace {

// The benchmark fleet's vehicles, drivers, insurers, tickets and accidents; the tables these reports do
// not read stay small.
const std::string& incidentFleet() {
    static const std::string dir = [] {
        FleetOptions o = benchmarkFleet("");
        for (auto* count : {&o.fuelLoads, &o.repairs, &o.trips, &o.orders, &o.logEntries})
            *count = 1;
        return bench::generatedFleet("incidents", o);
    }();
    return dir;
}

reports::PreviewWindow* openPreview() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* preview = reports::PreviewWindow::of(w); preview && w->isVisible()) return preview;
    return nullptr;
}

// Runs the report procedure on a thread of its own, the toolkit's timers and the threads turning as the
// program's event loop turns them, until its preview shows; saves it as PDF and closes it. Answers the
// number of pages saved (0 when no preview came).
int runToPdf(void (*procedure)(), const QString& pdf, double& pdfSeconds) {
    bool ended = false;
    Scheduler& scheduler = Scheduler::instance();
    scheduler.start([procedure, &ended] {
        procedure();
        ended = true;
    });
    int pages = 0;
    bool previewed = false;
    while (!ended) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        if (scheduler.hasReady())
            scheduler.runReady();
        else
            QThread::usleep(200);
        if (previewed) continue;
        if (reports::PreviewWindow* preview = openPreview()) {
            previewed = true;
            QFile::remove(pdf);
            const FixedFileAnswer answer(pdf);
            const auto start = std::chrono::steady_clock::now();
            preview->saveAs(reports::ReportOutput::Pdf);
            pdfSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            pages = QFileInfo(pdf).size() > 0 ? preview->pageCount() : 0;
            preview->outer()->close();
        }
    }
    return pages;
}

// The rows of the primary table in the report's order, each with the records it names by code.
struct BareJoin {
    const char* on;        // the primary table's code field
    const char* table;     // the joined table
    const char* codeField; // its code
};

std::string column(const char* table, const char* label) {
    return storage::columnSql(*findTable(table)->findField(label));
}

// Every column of a table under an alias.
std::string allColumns(const std::string& alias, const TableDef& def) {
    std::string columns = alias + ".rowid";
    for (const FieldDef& f : def.fields)
        columns += ", " + alias + "." + storage::columnSql(f);
    if (def.hasMemo) columns += ", " + alias + "." + storage::columnSql(def.memo);
    return columns;
}

// Bare SQLite: the whole output in one statement, the primary table's rows (alias p) in the report's order
// left-joined to the records they name, every column read, nothing kept.
struct BareJoinedRead {
    storage::Connection connection;
    storage::Statement* read = nullptr;

    BareJoinedRead(const char* table, const std::string& whereAndOrder, const std::vector<BareJoin>& joins) {
        const TableDef& primary = *findTable(table);
        connection.open(incidentFleet() + "/" + primary.fileName, SQLITE_OPEN_READONLY);
        std::string columns = allColumns("p", primary);
        std::string from = "\"" + primary.sqlTable + "\" p";
        for (std::size_t i = 0; i < joins.size(); ++i) {
            const TableDef& joined = *findTable(joins[i].table);
            const std::string file = "j" + std::to_string(i), alias = "a" + std::to_string(i);
            connection.exec("ATTACH DATABASE '" + incidentFleet() + "/" + joined.fileName + "' AS " + file);
            const std::string code = alias + "." + column(joins[i].table, joins[i].codeField);
            columns += ", " + allColumns(alias, joined);
            from += " LEFT JOIN " + file + ".\"" + joined.sqlTable + "\" " + alias + " ON " + code + " = p." +
                    column(table, joins[i].on) + " AND " + code + " <> ''";
        }
        read = &connection.prepare("SELECT " + columns + " FROM " + from + " " + whereAndOrder);
    }
};

void setUpProgram() {
    ensureApplication();
    static QTemporaryDir ini;
    installFiberDispatch();
    installThreadSessions(incidentFleet());
    INIMgr().init(ini.filePath(QStringLiteral("Tolmarine.INI")));
    GLO.EMPRESA = "Transportes del Norte";
    GLO.FECHA1 = firstDay;
    GLO.FECHA2 = lastDay;
    GLO.CLAVE1 = "";
    GLO.CLAVE2 = "ZZZZZZZZZZ";
}

void ReportToPdf(benchmark::State& state, void (*procedure)(), const char* table, const std::string& order,
                 const std::vector<BareJoin>& joins) {
    setUpProgram();
    BareJoinedRead bare(table, order, joins);
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("report.pdf"));
    int pages = 0;
    long long rows = 0;
    double pdfSeconds = 0;
    sideBySide(state, "report", {[&] { pages = runToPdf(procedure, pdf, pdfSeconds); }},
               {[&] { rows = bench::readRows(*bare.read); }});
    state.counters["records"] = double(rows);
    state.counters["pages"] = pages;
    state.counters["pdf_ms"] = pdfSeconds / double(state.iterations()) * 1000.0;
    state.counters["pdf_pages_per_s"] = pdfSeconds > 0 ? pages * double(state.iterations()) / pdfSeconds : 0;
    if (pages == 0) state.SkipWithError("no preview came, nothing was saved");
}

void TicketsByVehicleToPdf(benchmark::State& state) {
    const std::string vehicle = "p." + column("INFRACCI", "INF:UNIDAD");
    ReportToPdf(state, reports::ReporteInfraccionesUnidad, "INFRACCI",
                "WHERE " + vehicle + " <> '' ORDER BY " + vehicle + ", p." + column("INFRACCI", "INF:FECHA") +
                    ", p.rowid",
                {{"INF:CHOFER", "CHOFERES", "CHO:CLAVE"}, {"INF:UNIDAD", "UNIDADES", "UNI:CLAVE"}});
}
BENCHMARK(TicketsByVehicleToPdf)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

void AccidentsByVehicleToPdf(benchmark::State& state) {
    ReportToPdf(state, reports::ReporteSiniestrosUnidad, "SINIESTR",
                "ORDER BY p." + column("SINIESTR", "SIN:UNIDAD") + ", p.rowid",
                {{"SIN:ASEGURADORA", "ASEGURADORAS", "ASE:CLAVE"},
                 {"SIN:CHOFER", "CHOFERES", "CHO:CLAVE"},
                 {"SIN:UNIDAD", "UNIDADES", "UNI:CLAVE"}});
}
BENCHMARK(AccidentsByVehicleToPdf)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

} // namespace
