#include "dictionary/storage_fixture.h"
#include "filter_windows.h"
#include "golden.h"
#include "pdf_text.h"
#include "report_catalogues.h"
#include "reports/engine/memory_record_source.h"
#include "reports/engine/preview_window.h"
#include "reports/engine/report_procedure.h"
#include "reports/engine/table_record_source.h"
#include "reports/filtro_fecha_unidad.h"
#include "reports/filtro_fechas.h"
#include "reports/log_reports.h"
#include "runtime/clock_time.h"
#include "runtime/date.h"
#include "support/answered_dialogs.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace karvento::reports {
namespace {

std::int32_t march(int day) {
    return dayNumber(2026, 3, day);
}

// A note of exactly 1,000 characters whose last word shows whether it printed whole.
std::string longNote() {
    std::string note;
    for (int line = 1; note.size() < 1000; ++line)
        note += "Check " + std::to_string(line) + ": tyres, brakes, lights and papers seen before the trip. ";
    note.resize(994);
    return note + " [end]";
}

struct LogEntry {
    std::int32_t day, time;
    const char *vehicle, *driver;
    std::string note;
};

// Entries of vehicles "1", "10" and "6" and of drivers "C1" and "C2", one without a date, one after March,
// one of a vehicle and driver with no record, one without a vehicle, and one with a 1,000-character note.
void fillLog(Session& t) {
    testing::addVehicles(
        t,
        {{"6", "Tractocamión Kenworth T680"}, {"1", "Camión Volvo FH 2019"}, {"10", "Pick-up Nissan NP300"}});
    testing::addDrivers(t, {{"C2", "Luis Mora Treviño"}, {"C1", "Ana Ruiz Salinas"}});
    const LogEntry entries[] = {
        {march(31), timeOfDay(17, 45), "6", "C1", longNote()},
        {march(2), timeOfDay(8, 30), "1", "C1", "Oil changed.\nFilters too."},
        {0, 0, "10", "C2", "Entry without a date."},
        {march(15), timeOfDay(12, 5), "10", "C1",
         "The left front tyre lost pressure on the highway near Monterrey; the driver changed it at the "
         "next gas station."},
        {dayNumber(2026, 4, 1), timeOfDay(9, 0), "1", "C2", "After the range."},
        {march(1), timeOfDay(7, 10), "7", "C9", "Vehicle and driver not in the catalogues."},
        {march(20), timeOfDay(16, 0), "", "C2", "Driver on foot: no vehicle."},
    };
    t.Access.BITACORA.Open();
    int id = 0;
    for (const LogEntry& entry : entries) {
        t.BIT.clear();
        t.BIT.ID = ++id;
        t.BIT.FECHA = entry.day;
        t.BIT.HORA = entry.time;
        t.BIT.UNIDAD = entry.vehicle;
        t.BIT.CHOFER = entry.driver;
        t.BIT.NOTA = entry.note;
        t.Access.BITACORA.Insert();
    }
    t.Access.BITACORA.Close();
}

MemoryValues range(std::int32_t from, std::int32_t to, const char* first, const char* last) {
    MemoryValues globals;
    globals.set("GLO:EMPRESA", FieldValue::text("Transportes del Norte"));
    globals.set("GLO:FECHA1", FieldValue::date(from));
    globals.set("GLO:FECHA2", FieldValue::date(to));
    globals.set("GLO:CLAVE1", FieldValue::text(first));
    globals.set("GLO:CLAVE2", FieldValue::text(last));
    return globals;
}

class LogReports : public karvento::testing::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        session = std::make_unique<Session>(dir.string());
        fillLog(*session);
    }
    void TearDown() override {
        session.reset();
        StorageTest::TearDown();
    }
    std::unique_ptr<Session> session;
};

// A blank start admits the entry without a date; the codes left from an earlier report are not tested;
// the 1,000-character note prints whole, line after line, its band grown to hold it.
TEST_F(LogReports, ByDatePrintsTheEntriesUpToTheEndWithTheirWholeNotes) {
    reports::testing::expectReportGolden(
        *session, ReporteBitacoraFechaDeclaration(), range(0, march(31), "7", "9"),
        {.name = "reporte_bitacora_fecha", .pdf = true}, ReporteBitacoraFechaRecord());
}

// Codes "1" to "5" take in vehicle "10" and leave out "6" and "7"; the undated entry of "10" is before the
// range.
TEST_F(LogReports, ByVehiclePrintsTheVehiclesOfTheCodeRange) {
    reports::testing::expectReportGolden(
        *session, ReporteBitacoraUnidadDeclaration(), range(march(1), march(31), "1", "5"),
        {.name = "reporte_bitacora_unidad", .pdf = true}, ReporteBitacoraUnidadRecord());
}

TEST_F(LogReports, ByDriverPrintsTheDriversOfTheCodeRange) {
    reports::testing::expectReportGolden(
        *session, ReporteBitacoraChoferDeclaration(), range(0, march(31), "C1", "C2"),
        {.name = "reporte_bitacora_chofer", .pdf = true}, ReporteBitacoraChoferRecord());
}

// A start after the end: entries are read, none prints, and there is no page to preview. The grouped
// reports read the entries of their code range (not the one without a vehicle or a driver); the report by
// date reads those of its date range, none here, so the first entry alone, to fail its test.
TEST_F(LogReports, AStartAfterTheEndPrintsNothing) {
    const struct {
        ReportDeclaration report;
        ReportRun::TakeRecord step;
        long long read;
    } reports[] = {{ReporteBitacoraFechaDeclaration(), ReporteBitacoraFechaRecord(), 1},
                   {ReporteBitacoraUnidadDeclaration(), ReporteBitacoraUnidadRecord(), 6},
                   {ReporteBitacoraChoferDeclaration(), ReporteBitacoraChoferRecord(), 7}};
    const MemoryValues globals = range(march(31), march(1), "", "zzz");
    for (const auto& r : reports) {
        TableRecordSource records(*session, r.report.view, globals);
        ReportRun run(r.report.layout, records, globals, r.report.view.progressField);
        run.setTakeRecord(r.step);
        ASSERT_TRUE(run.open());
        while (run.takeEvent([] { return 0LL; }) == ReportRun::State::Looping) {
        }
        EXPECT_EQ(run.recordsRead(), r.read) << r.report.layout.procedureName;
        EXPECT_FALSE(run.finish()) << r.report.layout.procedureName;
        EXPECT_EQ(run.document().pages.count(), 0);
    }
}

// The entries are tested against the range the report took when it started, which its header prints,
// however another window changes the program-wide values while the report runs.
TEST_F(LogReports, TheRangeTakenAtTheStartIsTheRangeApplied) {
    const ProgramGlobals saved = GLO;
    GLO.EMPRESA = "Transportes del Norte";
    GLO.FECHA1 = march(1);
    GLO.FECHA2 = march(31);
    GLO.CLAVE1 = "1";
    GLO.CLAVE2 = "5";
    const MemoryValues globals = programValues();
    const ReportDeclaration report = ReporteBitacoraUnidadDeclaration();
    TableRecordSource records(*session, report.view, globals);
    ReportRun run(report.layout, records, globals, report.view.progressField);
    run.setTakeRecord([step = ReporteBitacoraUnidadRecord()](LayoutEngine& engine, const RecordSource& record,
                                                             const ValueSource& taken) {
        // Another window stores a range that holds none of the entries.
        GLO.FECHA1 = dayNumber(2030, 1, 1);
        GLO.FECHA2 = dayNumber(2030, 1, 2);
        GLO.CLAVE1 = "X";
        GLO.CLAVE2 = "Y";
        step(engine, record, taken);
    });
    ASSERT_TRUE(run.open());
    while (run.takeEvent([] { return 0LL; }) == ReportRun::State::Looping) {
    }
    GLO = saved;
    ASSERT_TRUE(run.finish());
    std::vector<std::string> texts;
    for (const PageItem& item : run.document().pages.page(0).items)
        if (item.kind == ItemKind::Text) texts.push_back(item.text);
    const auto shows = [&texts](const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    EXPECT_TRUE(shows(" 1/03/2026") && shows("31/03/2026")) << "the range printed is the range taken";
    EXPECT_TRUE(shows("Camión Volvo FH 2019") && shows("Pick-up Nissan NP300"));
    EXPECT_TRUE(shows("Oil changed.")) << "the entries of the range taken print";
}

// The log reports as the frame runs them, through their filter windows, on the window's thread.
class LogReportFromItsFilter : public testing::FilterWindowTest {
protected:
    void SetUp() override {
        FilterWindowTest::SetUp();
        previousBoxes = setMessageBoxService(&boxes);
    }
    void TearDown() override {
        setMessageBoxService(previousBoxes);
        FilterWindowTest::TearDown();
    }
    static PreviewWindow* preview() {
        QWidget* window = windowTitled(QStringLiteral("Report Preview"));
        return window ? PreviewWindow::of(window) : nullptr;
    }
    karvento::testing::ScriptedBoxes boxes;
    MessageBoxService* previousBoxes = nullptr;
};

// A start after the end reads the log and shows nothing, not even a message; the window stays open, and
// the next range shows its preview.
TEST_F(LogReportFromItsFilter, ByDateWithAStartAfterTheEndShowsNothing) {
    fillLog(*tables);
    int ran = 0;
    numbered(ReportFilter::Dates, 3) = [&ran] {
        ReporteBitacoraFecha();
        ++ran;
    };
    QWidget* window = open([] { FiltroFechas(3); }, QStringLiteral("Filter report"));
    ASSERT_NE(window, nullptr);
    save(window, {"31/03/2026", "1/03/2026"});
    ASSERT_TRUE(pumpUntil([&ran] { return ran == 1; }));
    EXPECT_EQ(preview(), nullptr);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(window->isVisible());

    save(window, {"1/03/2026", "31/03/2026"});
    ASSERT_TRUE(pumpUntil([] { return preview() != nullptr; }));
    preview()->outer()->close();
    ASSERT_TRUE(pumpUntil([&ran] { return ran == 2; }));
    EXPECT_TRUE(boxes.shown.empty());
    close(window);
}

// Every log report's PDF calls itself the log by date and carries the incidents' application name.
TEST_F(LogReportFromItsFilter, ThePdfOfALogReportSaysWhatItIs) {
    fillLog(*tables);
    GLO.EMPRESA = "Transportes del Norte";
    QWidget* window =
        open([] { FiltroFechaUnidad(4, QStringLiteral("Unidades")); }, QStringLiteral("Filter report"));
    ASSERT_NE(window, nullptr);
    save(window, {"1/03/2026", "31/03/2026", "1", "5"});
    ASSERT_TRUE(pumpUntil([] { return preview() != nullptr; }));
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("log.pdf"));
    AnsweredDialogs dialogs;
    dialogs.answers = {pdf};
    FileDialogService* previous = setFileDialogService(&dialogs);
    preview()->saveAs(ReportOutput::Pdf);
    setFileDialogService(previous);
    preview()->outer()->close();
    ASSERT_TRUE(pumpUntil([window] { return window->isEnabled(); }));
    close(window);

    const QString info = testing::output(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Subject: +ReporteBitacoraFecha\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Producer: +ReporteBitacoraFecha\n"))));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator: +Selvarondika\n"))));
    EXPECT_TRUE(testing::pdfPageTexts(pdf).join(u' ').contains(QStringLiteral("Log by vehicle")));
}

} // namespace
} // namespace karvento::reports
