#include "dictionary/storage_fixture.h"
#include "filter_windows.h"
#include "golden.h"
#include "reports/engine/memory_record_source.h"
#include "reports/engine/preview_window.h"
#include "reports/engine/table_record_source.h"
#include "reports/servicios_pendientes.h"
#include "runtime/date.h"
#include "support/answered_dialogs.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace karvento::reports {
namespace {

struct Service {
    const char *code, *vehicle, *description;
    int period;        // days
    int mileage;       // miles
    std::int32_t last; // the last service's date; 0 for none
    int odometer;      // at the last service
};

// Vehicles "1", "10", "5" and "6"; "2" has services but no record. Stored out of order.
void fillServices(Session& t) {
    t.Access.UNIDADES.Open();
    t.Access.SERVICIOS.Open();
    const std::pair<const char*, const char*> vehicles[] = {{"6", "Tractocamión Kenworth T680"},
                                                            {"1", "Camión Volvo FH 2019"},
                                                            {"10", "Pick-up Nissan NP300"},
                                                            {"5", "Camioneta Ford Transit"}};
    for (const auto& [code, description] : vehicles) {
        t.UNI.clear();
        t.UNI.CLAVE = code;
        t.UNI.DESCRIPCION = description;
        t.Access.UNIDADES.Insert();
    }
    const Service services[] = {
        {"S06", "6", "Afinación mayor", 180, 20000, dayNumber(2026, 1, 10), 150000},
        {"S05", "5", "Rotación de llantas", 60, 8000, dayNumber(2026, 2, 1), 42000},
        {"S02", "1", "Revisión de frenos", 30, 10000, 0, 0},
        {"S01", "1", "Cambio de aceite", 90, 5000, dayNumber(2026, 1, 15), 120000},
        {"S04", "2", "Alineación", 180, 15000, dayNumber(2025, 12, 1), 98000},
        {"S03", "10", "Lavado de inyectores", 3, 0, 0, 61000},
        {"S00", "", "Servicio sin unidad", 30, 1000, dayNumber(2026, 1, 1), 10},
    };
    for (const Service& s : services) {
        t.SER.clear();
        t.SER.CLAVE = s.code;
        t.SER.UNIDAD = s.vehicle;
        t.SER.DESCRIPCION = s.description;
        t.SER.PERIODIIDAD = s.period;
        t.SER.KILOMETRAJE = s.mileage;
        t.SER.ULTIMOSERVICIO = s.last;
        t.SER.KILOMETROSSERVICIO = s.odometer;
        t.Access.SERVICIOS.Insert();
    }
    t.Access.SERVICIOS.Close();
    t.Access.UNIDADES.Close();
}

MemoryValues codeRange(const char* first, const char* last) {
    MemoryValues globals;
    globals.set("GLO:EMPRESA", FieldValue::text("Transportes del Norte"));
    globals.set("GLO:CLAVE1", FieldValue::text(first));
    globals.set("GLO:CLAVE2", FieldValue::text(last));
    return globals;
}

class ServicesDueReport : public karvento::testing::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        session = std::make_unique<Session>(dir.string());
        fillServices(*session);
    }
    void TearDown() override {
        session.reset();
        StorageTest::TearDown();
    }
    std::unique_ptr<Session> session;
};

// Codes compare as text: "1" to "5" takes in "10" and "2" and leaves out "6" and the blank code. Every
// service of those vehicles prints, due or not, with its next date and mileage: with no last service the
// interval alone gives the day, 27/01/1801 for 30 days and the blank date for 3. The service of vehicle
// "2", which has no record, prints with a blank vehicle.
TEST_F(ServicesDueReport, EveryServiceOfTheRangeWithItsNextDateAndMileage) {
    reports::testing::expectReportGolden(
        *session, ReporteServiciosPendientesDeclaration(), codeRange("1", "5"),
        {.name = "reporte_servicios_pendientes", .pages = 1}, ReporteServiciosPendientesRecord());
}

// A range that holds no service gives no page to preview; blank codes hold only the services without a
// vehicle.
TEST_F(ServicesDueReport, WhatARangeTakesIn) {
    const struct {
        const char *first, *last;
        long long services;
    } cases[] = {{"7", "9", 0}, {"5", "1", 0}, {"", "", 1}, {"1", "1", 2}, {"", "zzz", 7}};
    const ReportDeclaration report = ReporteServiciosPendientesDeclaration();
    for (const auto& c : cases) {
        const MemoryValues globals = codeRange(c.first, c.last);
        TableRecordSource records(*session, report.view, globals);
        ReportRun run(report.layout, records, globals, report.view.progressField);
        run.setTakeRecord(ReporteServiciosPendientesRecord());
        const bool any = run.open();
        EXPECT_EQ(any, c.services > 0) << c.first << ".." << c.last;
        while (run.takeEvent([] { return 0LL; }) == ReportRun::State::Looping) {
        }
        EXPECT_EQ(run.recordsRead(), c.services) << c.first << ".." << c.last;
        EXPECT_EQ(run.finish(), c.services > 0) << c.first << ".." << c.last;
    }
}

// The filter window and the report on their logical threads, as the frame starts them.
class FiltroServiciosPendientesTest : public testing::FilterWindowTest {
protected:
    QWidget* open() {
        return FilterWindowTest::open(
            [this] {
                filterThread = Scheduler::instance().current().key();
                FiltroServiciosPendientes();
            },
            QStringLiteral("Report filter"));
    }
    static PreviewWindow* preview() {
        QWidget* window = windowTitled(QStringLiteral("Report Preview"));
        return window ? PreviewWindow::of(window) : nullptr;
    }

    ThreadKey filterThread = 0;
};

// Save stores the range and closes the window at once; the report runs on a thread of its own over the
// range typed and shows its preview. A range that holds nothing shows nothing.
TEST_F(FiltroServiciosPendientesTest, SaveClosesTheWindowAndTheReportRunsOnItsOwnThread) {
    fillServices(*tables);
    GLO.CLAVE1 = "A";
    GLO.CLAVE2 = "B";
    const std::size_t threadsBefore = s.liveThreads();
    QWidget* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(entry(window, "GLO:CLAVE1")->text().trimmed(), QStringLiteral("A")) << "shown as stored";
    for (QWidget* w : window->findChildren<QWidget*>())
        EXPECT_TRUE(w->toolTip().isEmpty() && w->statusTip().isEmpty()) << w->objectName().toStdString();
    save(window, {"1", "5"});
    EXPECT_TRUE(pumpUntil([this] { return closed; })) << "the window closes on Save";
    EXPECT_EQ(GLO.CLAVE1.text(), "1");
    EXPECT_EQ(GLO.CLAVE2.text(), "5");

    ASSERT_TRUE(pumpUntil([] { return preview() != nullptr; }));
    PreviewWindow* shown = preview();
    EXPECT_NE(shown->thread(), filterThread);
    EXPECT_EQ(shown->pageCount(), 1);
    QTemporaryDir folder;
    AnsweredDialogs dialogs;
    dialogs.answers = {folder.filePath(QStringLiteral("due.TXT"))};
    FileDialogService* previous = setFileDialogService(&dialogs);
    shown->saveAs(ReportOutput::Text);
    setFileDialogService(previous);
    QFile text(folder.filePath(QStringLiteral("due.TXT")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QString printed = QString::fromUtf8(text.readAll());
    for (const char* code : {"S01", "S02", "S03", "S04", "S05"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(code))) << code;
    EXPECT_FALSE(printed.contains(QStringLiteral("S06")));
    shown->outer()->close();
    ASSERT_TRUE(pumpUntil([&] { return s.liveThreads() == threadsBefore; })) << "the report's thread ends";

    window = open();
    ASSERT_NE(window, nullptr);
    save(window, {"7", "9"});
    ASSERT_TRUE(pumpUntil([&] { return closed && s.liveThreads() == threadsBefore; }));
    EXPECT_EQ(preview(), nullptr);
}

// Enter moves on from "Save" as from any control, and never presses it.
TEST_F(FiltroServiciosPendientesTest, EnterOnSaveDoesNotStartTheReport) {
    const std::size_t threadsBefore = s.liveThreads();
    QWidget* window = open();
    ASSERT_NE(window, nullptr);
    QWidget* save = buttonIn(window, QStringLiteral("Save"));
    save->setFocus();
    dispatchPending();
    pressEnter(save);
    dispatchPending();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(closed);
    EXPECT_NE(QApplication::focusWidget(), save) << "the focus moved on";
    EXPECT_EQ(s.liveThreads(), threadsBefore + 1) << "no report thread besides the window's";
    close(window);
}

} // namespace
} // namespace karvento::reports
