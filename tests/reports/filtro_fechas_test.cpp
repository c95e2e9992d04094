#include "filter_windows.h"
#include "platform/thread_windows.h"
#include "reports/engine/preview_window.h"
#include "reports/engine/report_procedure.h"
#include "reports/filtro_fechas.h"
#include "reports/report_numbers.h"
#include "runtime/date.h"
#include "sample_report.h"

namespace karvento::reports {
namespace {

class FiltroFechasTest : public testing::FilterWindowTest {
protected:
    static NumberedReport& dateReport(int number) { return numbered(ReportFilter::Dates, number); }

    // Opens the window for report `number` on a thread of its own, as the frame's menu does.
    QWidget* open(int number) {
        return FilterWindowTest::open([number] { FiltroFechas(number); }, QStringLiteral("Filter report"));
    }
    // Types a range into the entries, the end still being edited, and presses "Save".
    void save(QWidget* window, const QString& start, const QString& end) {
        FilterWindowTest::save(window, {start, end});
    }
};

// Each press stores the range as typed and runs the report once more on the window's own thread; the
// window stays open and shows the range again when it is opened anew.
TEST_F(FiltroFechasTest, SaveStoresTheRangeAndRunsTheReportOnTheSameThread) {
    struct Call {
        std::int32_t from, to;
        ThreadKey thread;
    };
    std::vector<Call> calls;
    dateReport(1) = [&calls] {
        calls.push_back({GLO.FECHA1, GLO.FECHA2, Scheduler::instance().current().key()});
    };
    GLO.FECHA1 = GLO.FECHA2 = 0;
    QWidget* window = open(1);
    ASSERT_NE(window, nullptr);
    for (QWidget* w : window->findChildren<QWidget*>())
        EXPECT_TRUE(w->toolTip().isEmpty()) << w->metaObject()->className();
    for (QLineEdit* entry : entries(window))
        EXPECT_TRUE(entry->hasAcceptableInput())
            << "a blank date is a date: '" << entry->text().toStdString() << "'";

    save(window, QStringLiteral("5/03/2007"), QStringLiteral("31/03/2007"));
    save(window, QStringLiteral("5/03/2007"), QStringLiteral("15/04/2007"));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].from, dayNumber(2007, 3, 5));
    EXPECT_EQ(calls[0].to, dayNumber(2007, 3, 31));
    EXPECT_EQ(calls[1].to, dayNumber(2007, 4, 15));
    EXPECT_EQ(calls[0].thread, calls[1].thread);
    EXPECT_EQ(topThreadWindow(calls[0].thread), window) << "the report ran on the window's thread";
    EXPECT_FALSE(closed);

    close(window);
    window = open(1);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(entries(window)[1]->text(), QStringLiteral("15/04/2007"));
    close(window);
}

// A number whose report does not exist runs nothing; the window stays open.
TEST_F(FiltroFechasTest, NumbersWithoutAReportRunNothing) {
    int calls = 0;
    for (int number = 1; number <= 9; ++number)
        if (number != 2) dateReport(number) = [&calls] { ++calls; };
    for (const int number : {0, 2, 10}) {
        QWidget* window = open(number);
        ASSERT_NE(window, nullptr) << number;
        save(window, QStringLiteral("1/03/2007"), QStringLiteral("31/03/2007"));
        EXPECT_TRUE(window->isVisible());
        close(window);
    }
    EXPECT_EQ(calls, 0);
}

// A real report over the range: it runs on the window's thread, the filter window waits disabled while the
// preview is open, and a range that matches nothing shows nothing at all.
TEST_F(FiltroFechasTest, TheReportRunsOverTheRangeAndTheWindowWaitsForItsPreview) {
    tables->Access.CARGAS.Open();
    for (const int day : {3, 20}) {
        tables->CAR.clear();
        tables->CAR.UNIDAD = "A01";
        tables->CAR.FECHA = dayNumber(2007, 3, day);
        tables->CAR.IMPORTE = 100;
        ASSERT_EQ(tables->Access.CARGAS.Insert(), 0);
    }
    tables->Access.CARGAS.Close();
    const ReportLayout layout = testing::sampleLayout();
    std::vector<int> answers;
    dateReport(1) = [&] {
        ReportDeclaration report;
        report.layout = layout;
        report.view.table = "CARGAS";
        report.view.key = "CAR:KEYUNIDAD";
        report.view.filter = "car:fecha >=glo:fecha1 and car:fecha <= glo:fecha2";
        report.view.progressField = "CAR:UNIDAD";
        answers.push_back(runReport(report));
    };
    QWidget* window = open(1);
    ASSERT_NE(window, nullptr);
    save(window, QStringLiteral("1/03/2007"), QStringLiteral("10/03/2007"));
    ASSERT_TRUE(pumpUntil([] { return windowTitled(QStringLiteral("Report Preview")) != nullptr; }));
    EXPECT_FALSE(window->isEnabled());
    auto* preview = PreviewWindow::of(windowTitled(QStringLiteral("Report Preview")));
    ASSERT_NE(preview, nullptr);
    preview->outer()->close();
    ASSERT_TRUE(pumpUntil([&] { return answers.size() == 1; }));
    EXPECT_EQ(answers[0], 1);
    EXPECT_TRUE(window->isEnabled());

    save(window, QStringLiteral("1/04/2007"), QStringLiteral("30/04/2007"));
    ASSERT_TRUE(pumpUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers[1], 2);
    EXPECT_EQ(windowTitled(QStringLiteral("Report Preview")), nullptr);
    close(window);
}

// Enter on an entry moves on as Tab does; Enter on "Save" presses it.
TEST_F(FiltroFechasTest, EnterOnTheButtonRunsTheReport) {
    int calls = 0;
    dateReport(3) = [&calls] { ++calls; };
    QWidget* window = open(3);
    ASSERT_NE(window, nullptr);
    pressEnter(entries(window)[0]);
    EXPECT_EQ(calls, 0);
    pressEnter(buttonIn(window, QStringLiteral("Save")));
    EXPECT_EQ(calls, 1);
    close(window);
}

} // namespace
} // namespace karvento::reports
