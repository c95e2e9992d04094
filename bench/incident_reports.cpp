// The ticket and accident reports by vehicle over the benchmark fleet's 10,000 tickets and 5,000
// accidents, run as the user runs them: the procedure on a logical thread of its own with its progress
// window live on its timer, then Save As PDF from the preview and Exit. Each run is timed from the start to
// the preview closed, the PDF written, beside the bare SQLite read of the same rows in the same order with
// the names they join, in the same iterations, with their ratio.
#include "application.h"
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
int runToPdf(void (*procedure)(), const QString& pdf) {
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
            preview->saveAs(reports::ReportOutput::Pdf);
            pages = QFileInfo(pdf).size() > 0 ? preview->pageCount() : 0;
            preview->outer()->close();
        }
    }
    return pages;
}

// Bare SQLite over one table file: the columns a report reads, nothing kept.
struct BareTable {
    storage::Connection connection;
    const TableDef* def;
    std::string columns;

    explicit BareTable(const char* label)
        : def(findTable(label)) {
        connection.open(incidentFleet() + "/" + def->fileName, SQLITE_OPEN_READONLY);
        columns = "rowid";
        for (const FieldDef& f : def->fields)
            columns += ", " + storage::columnSql(f);
        if (def->hasMemo) columns += ", " + storage::columnSql(def->memo);
    }
    std::string column(const char* label) const { return storage::columnSql(*def->findField(label)); }
    int index(const char* label) const { return 1 + int(def->findField(label) - def->fields.data()); }
    storage::Statement& prepare(const std::string& rest) {
        return connection.prepare("SELECT " + columns + " FROM \"" + def->sqlTable + "\" " + rest);
    }
    // The first record of the code in key order, through the key's index (an optional key's index holds no
    // blank code).
    storage::Statement& byCode(const char* label) {
        const std::string code = column(label);
        return prepare("WHERE " + code + " = ? AND " + code + " <> '' ORDER BY " + code + ", rowid LIMIT 1");
    }
};

void readRow(storage::Statement& s) {
    const int columns = sqlite3_column_count(s.handle());
    for (int c = 0; c < columns; ++c)
        benchmark::DoNotOptimize(
            sqlite3_column_type(s.handle(), c) == SQLITE_TEXT ? s.text(c).size() : std::size_t(s.integer(c)));
}

void lookUp(storage::Statement& s, std::string_view code) {
    s.bind(1, code);
    while (s.step() == SQLITE_ROW)
        readRow(s);
    s.reset();
}

// The rows of the primary table in the report's order, each with the records it joins by code.
struct BareJoin {
    const char* on;        // the primary table's code field
    const char* table;     // the joined table
    const char* codeField; // its code
};

long long bareRead(BareTable& primary, const std::string& order, const std::vector<BareJoin>& joins,
                   std::vector<std::unique_ptr<BareTable>>& joined) {
    storage::Statement& rows = primary.prepare(order);
    std::vector<storage::Statement*> lookUps;
    std::vector<int> codes;
    for (std::size_t i = 0; i < joins.size(); ++i) {
        lookUps.push_back(&joined[i]->byCode(joins[i].codeField));
        codes.push_back(primary.index(joins[i].on));
    }
    long long count = 0;
    while (rows.step() == SQLITE_ROW) {
        readRow(rows);
        for (std::size_t i = 0; i < joins.size(); ++i)
            lookUp(*lookUps[i], rows.text(codes[i]));
        ++count;
    }
    rows.reset();
    return count;
}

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
    BareTable primary(table);
    std::vector<std::unique_ptr<BareTable>> joined;
    for (const BareJoin& join : joins)
        joined.push_back(std::make_unique<BareTable>(join.table));
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("report.pdf"));
    int pages = 0;
    long long rows = 0;
    sideBySide(state, "report", {[&] { pages = runToPdf(procedure, pdf); }},
               {[&] { rows = bareRead(primary, order, joins, joined); }});
    state.counters["records"] = double(rows);
    state.counters["pages"] = pages;
    if (pages == 0) state.SkipWithError("no preview came, nothing was saved");
}

std::string column(const char* table, const char* label) {
    return storage::columnSql(*findTable(table)->findField(label));
}

void TicketsByVehicleToPdf(benchmark::State& state) {
    const std::string vehicle = column("INFRACCI", "INF:UNIDAD");
    ReportToPdf(state, reports::ReporteInfraccionesUnidad, "INFRACCI",
                "WHERE " + vehicle + " <> '' ORDER BY " + vehicle + ", " + column("INFRACCI", "INF:FECHA") +
                    ", rowid",
                {{"INF:CHOFER", "CHOFERES", "CHO:CLAVE"}, {"INF:UNIDAD", "UNIDADES", "UNI:CLAVE"}});
}
BENCHMARK(TicketsByVehicleToPdf)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

void AccidentsByVehicleToPdf(benchmark::State& state) {
    ReportToPdf(state, reports::ReporteSiniestrosUnidad, "SINIESTR",
                "ORDER BY " + column("SINIESTR", "SIN:UNIDAD") + ", rowid",
                {{"SIN:ASEGURADORA", "ASEGURADORAS", "ASE:CLAVE"},
                 {"SIN:CHOFER", "CHOFERES", "CHO:CLAVE"},
                 {"SIN:UNIDAD", "UNIDADES", "UNI:CLAVE"}});
}
BENCHMARK(AccidentsByVehicleToPdf)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

} // namespace
