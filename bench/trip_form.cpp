// The trip form over a trip of 5,000 expense lines among one million, driven as a user drives it: the
// expense list's Insert opens the expense form, and its Cancel brings the user back to the list, which
// reads its page again with the trip's totals over all 5,000 lines. Each return is timed from the click to
// the list and its totals shown, beside the bare SQLite reads of the same rows (the page of lines with
// their categories, and the three sums over the trip's lines) in the same iteration, with their ratio.
#include "application.h"
#include "common/browse_box.h"
#include "common/thread_sessions.h"
#include "dictionary/session.h"
#include "platform/fiber_dispatch.h"
#include "runtime/logical_thread.h"
#include "runtime/storage/sqlite.h"
#include "runtime/storage/table_file.h"
#include "side_by_side.h"
#include "trips/trips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

using namespace karvento;
using karvento::bench::ensureApplication;
using karvento::bench::pump;

namespace {

constexpr int Lines = 1'000'000, TripLines = 5'000, LinesPerOtherTrip = 5;
const char* const BigTrip = "V-BIG";

// One million expense lines: 5,000 of the trip shown, the others five to a trip, with their categories.
const std::string& tripData() {
    // The folder is built once per process and named with the process id, so two runs at the same
    // time never share it; any leftover folder is removed before building.
    static const std::string dir = [] {
        namespace fs = std::filesystem;
        const fs::path path =
            fs::temp_directory_path() / ("karvento-trip-form-" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
        // The generated folder is deleted when the process exits.
        std::atexit([] { std::filesystem::remove_all(tripData()); });
        Session t(path.string());
        // All three files are opened before any record is inserted into them.
        for (FileManager* f : {&t.Access.VIAJES, &t.Access.GASTOSVIAJE, &t.Access.CATGASTOS})
            f->Open();
        for (const char* code : {"CASETA", "ALIMEN", "HOSPED"}) {
            // Each record is cleared first, so no field carries over from the previous category.
            t.CATG.clear();
            t.CATG.CLAVE = code;
            t.CATG.CONCEPTO = std::string("Category ") + code;
            t.Access.CATGASTOS.Insert();
        }
        t.VIA.clear();
        t.VIA.REFERENCIA = BigTrip;
        t.Access.VIAJES.Insert();
        FileManager& lines = t.Access.GASTOSVIAJE;
        // The million lines go straight into the table file inside a single begin/commit, not
        // through one Insert call per line.
        lines.UseFile();
        storage::TableFile& file = lines.file();
        file.begin();
        const char* categories[] = {"CASETA", "ALIMEN", "HOSPED"};
        for (int i = 0; i < Lines; ++i) {
            t.GAS.clear();
            t.GAS.REFERENCIA =
                i < TripLines ? std::string(BigTrip) : "V" + std::to_string(i / LinesPerOtherTrip);
            // Categories cycle with i % 3, and the codes match the CLAVE values inserted above, so
            // every line finds its category in the join.
            t.GAS.CONCEPTO = categories[i % 3];
            t.GAS.PORCENTAJEIVA = 16;
            // TOTAL is always SUBTOTAL plus IVA. For example, at i = 1000 the subtotal is 200 and
            // the IVA is 16 + 136 = 152, so the total is 116 + 100 + 136 = 352.
            t.GAS.SUBTOTAL = Decimal(100 + i % 900);
            t.GAS.IVA = Decimal(16 + i % 144);
            t.GAS.TOTAL = std::to_string(116 + i % 900 + i % 144);
            // rowid and duplicate are out-parameters of insert; their values are not read
            // afterwards.
            std::int64_t rowid = 0;
            int duplicate = -1;
            file.insert(t.GAS, rowid, duplicate);
        }
        file.commit();
        return path.string();
    }();
    return dir;
}

QWidget* windowTitled(const QString& title) {
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::allWidgets())
        if (w->isVisible() && w->windowTitle() == title) found = w;
    return found;
}

template <class W> W* child(QWidget* window, const QString& name) {
    // Answers the first descendant with that object name that casts to W, or nullptr if there is
    // none.
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->objectName() == name)
            if (auto* found = dynamic_cast<W*>(w)) return found;
    return nullptr;
}

void press(QWidget* window, const QString& name) {
    // A missing button is passed over without a click, but the events are still pumped.
    if (auto* b = child<QAbstractButton>(window, name)) b->click();
    pump();
}

void TripLinesReloadWithTheirTotals(benchmark::State& state) {
    ensureApplication();
    installFiberDispatch();
    // The first call to tripData builds the million rows, so that cost falls here, before anything
    // is timed.
    installThreadSessions(tripData());
    // The trip form opened for a change, as the trip list calls it.
    Scheduler::instance().start([] {
        Session& t = session();
        t.Relate.VIAJES.Open();
        t.VIA.REFERENCIA = BigTrip;
        t.Access.VIAJES.Fetch(t.VIA.KEYREFERENCIA);
        t.GlobalRequest = 2;
        UpdateViajes();
        t.Relate.VIAJES.Close();
    });
    // Pumping lets the started fiber run until the trip form is on screen.
    pump();
    QWidget* form = windowTitled(QStringLiteral("Change record"));
    BrowseBox* list = form ? child<BrowseBox>(form, QStringLiteral("BRW8")) : nullptr;
    QLabel* total = form ? child<QLabel>(form, QStringLiteral("VIA:TOTALGASTOS")) : nullptr;
    if (!list || !total) {
        state.SkipWithError("the trip form did not open");
        return;
    }
    // The list's visible row count becomes the LIMIT of the bare page read, so both sides read the
    // same number of rows.
    const int page = list->visibleRows();

    storage::Connection bare;
    const TableDef& lines = *findTable("GASTOSVIAJE");
    const TableDef& categories = *findTable("CATGASTOS");
    bare.open(tripData() + "/" + lines.fileName, SQLITE_OPEN_READONLY);
    // The categories file is attached as c, so one statement can join across the two files.
    bare.exec("ATTACH DATABASE '" + tripData() + "/" + categories.fileName + "' AS c");
    const auto column = [](const TableDef& t, const char* label) {
        return storage::columnSql(*t.findField(label));
    };
    std::string every = "g.rowid";
    for (const FieldDef& f : lines.fields)
        every += ", g." + storage::columnSql(f);
    const std::string reference = column(lines, "GAS:REFERENCIA");
    // The LEFT JOIN keeps lines that have no category. Ordering by reference and then rowid puts
    // the rows in the list's order.
    auto& pageRead = bare.prepare("SELECT " + every + ", k." + column(categories, "CATG:CONCEPTO") +
                                  " FROM \"" + lines.sqlTable + "\" g LEFT JOIN c.\"" + categories.sqlTable +
                                  "\" k ON k." + column(categories, "CATG:CLAVE") + " = g." +
                                  column(lines, "GAS:CONCEPTO") + " WHERE g." + reference +
                                  " = ? ORDER BY g." + reference + ", g.rowid LIMIT " + std::to_string(page));
    auto& sums = bare.prepare("SELECT sum(" + column(lines, "GAS:SUBTOTAL") + "), sum(" +
                              column(lines, "GAS:IVA") + "), sum(" + column(lines, "GAS:TOTAL") +
                              ") FROM \"" + lines.sqlTable + "\" WHERE " + reference + " = ?");

    bench::sideBySide(state, "reload",
                      {[&] { press(windowTitled(QStringLiteral("New record")), QStringLiteral("?Cancel")); },
                       [&] { press(form, QStringLiteral("?Insert:BRW8")); }},
                      {[&] {
                          pageRead.bind(1, std::string(BigTrip));
                          const int columns = sqlite3_column_count(pageRead.handle());
                          while (pageRead.step() == SQLITE_ROW)
                              for (int c = 0; c < columns; ++c)
                                  benchmark::DoNotOptimize(pageRead.text(c).size());
                          // Each statement is reset after its rows are read, so the next iteration
                          // can bind it again.
                          pageRead.reset();
                          // This query returns the three sums over all 5,000 of the trip's lines,
                          // matching the totals the form shows.
                          sums.bind(1, std::string(BigTrip));
                          while (sums.step() == SQLITE_ROW)
                              benchmark::DoNotOptimize(sums.integer(0) + sums.integer(1) + sums.integer(2));
                          sums.reset();
                      }});
    state.counters["lines"] = TripLines;
    state.counters["page_rows"] = list->rowCount();
    // These checks run after the timed loop: a list with no rows or a blank total marks the run as
    // failed.
    if (list->rowCount() == 0 || total->text().trimmed().isEmpty()) state.SkipWithError("no lines shown");
    // Cancel closes the trip form, so the next benchmark starts with no windows open.
    press(form, QStringLiteral("?Cancel"));
}
// Time is taken from what sideBySide reports rather than the wall clock, over a fixed 100
// iterations.
BENCHMARK(TripLinesReloadWithTheirTotals)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(100);

} // namespace
