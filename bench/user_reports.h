#pragma once

// Reports run as the user runs them: the procedure on a logical thread of its own with its progress window
// live on its timer, then Save As PDF from the preview; and, beside them, the one SQLite statement that
// reads the same rows in the same order joined to the records they name.
#include "application.h"
#include "bare_read.h"
#include "common/thread_sessions.h"
#include "dictionary/tables.h"
#include "platform/fiber_dispatch.h"
#include "platform/file_dialog.h"
#include "platform/ini_file.h"
#include "platform/program_globals.h"
#include "reports/engine/preview_window.h"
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
#include <string>
#include <vector>

namespace karvento::bench {

inline reports::PreviewWindow* openPreview() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* preview = reports::PreviewWindow::of(w); preview && w->isVisible()) return preview;
    return nullptr;
}

// Runs the report procedure on a thread of its own, the toolkit's timers and the threads turning as the
// program's event loop turns them, until its preview shows; saves it as PDF and closes it. Answers the
// number of pages saved (0 when no preview came).
inline int runToPdf(void (*procedure)(), const QString& pdf, double& pdfSeconds) {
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

inline std::string column(const char* table, const char* label) {
    return storage::columnSql(*findTable(table)->findField(label));
}

// Every column of a table under an alias.
inline std::string allColumns(const std::string& alias, const TableDef& def) {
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

    BareJoinedRead(const std::string& dir, const char* table, const std::string& whereAndOrder,
                   const std::vector<BareJoin>& joins) {
        const TableDef& primary = *findTable(table);
        connection.open(dir + "/" + primary.fileName, SQLITE_OPEN_READONLY);
        std::string columns = allColumns("p", primary);
        std::string from = "\"" + primary.sqlTable + "\" p";
        for (std::size_t i = 0; i < joins.size(); ++i) {
            const TableDef& joined = *findTable(joins[i].table);
            const std::string file = "j" + std::to_string(i), alias = "a" + std::to_string(i);
            connection.exec("ATTACH DATABASE '" + dir + "/" + joined.fileName + "' AS " + file);
            const std::string code = alias + "." + column(joins[i].table, joins[i].codeField);
            columns += ", " + allColumns(alias, joined);
            from += " LEFT JOIN " + file + ".\"" + joined.sqlTable + "\" " + alias + " ON " + code + " = p." +
                    column(table, joins[i].on) + " AND " + code + " <> ''";
        }
        read = &connection.prepare("SELECT " + columns + " FROM " + from + " " + whereAndOrder);
    }
};

// The program as the frame sets it up over a fleet's folder, its reports asked for every code and the
// dates from the first to `to`.
inline void setUpReportsOver(const std::string& dir, std::int32_t to) {
    ensureApplication();
    static QTemporaryDir ini;
    installFiberDispatch();
    installThreadSessions(dir);
    INIMgr().init(ini.filePath(QStringLiteral("Tolmarine.INI")));
    GLO.EMPRESA = "Transportes del Norte";
    GLO.FECHA1 = firstDay;
    GLO.FECHA2 = to;
    GLO.CLAVE1 = "";
    GLO.CLAVE2 = "ZZZZZZZZZZ";
}

// The report run to PDF as the user runs it, beside the bare read of its rows, with the records, pages and
// PDF writing time of the run.
inline void reportToPdfBesideItsRead(benchmark::State& state, void (*procedure)(),
                                     const BareJoinedRead& bare) {
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("report.pdf"));
    int pages = 0;
    long long rows = 0;
    double pdfSeconds = 0;
    sideBySide(state, "report", {[&] { pages = runToPdf(procedure, pdf, pdfSeconds); }},
               {[&] { rows = readRows(*bare.read); }});
    state.counters["records"] = double(rows);
    state.counters["pages"] = pages;
    state.counters["pdf_ms"] = pdfSeconds / double(state.iterations()) * 1000.0;
    state.counters["pdf_pages_per_s"] = pdfSeconds > 0 ? pages * double(state.iterations()) / pdfSeconds : 0;
    if (pages == 0) state.SkipWithError("no preview came, nothing was saved");
}

} // namespace karvento::bench
