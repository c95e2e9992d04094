#include "platform/thread_windows.h"
#include "report_fibers.h"
#include "reports/engine/preview_window.h"
#include "reports/engine/report_procedure.h"
#include "reports/filtro_fechas.h"
#include "reports/report_numbers.h"
#include "runtime/date.h"
#include "sample_report.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace karvento::reports {
namespace {

using testing::ReportThreadTest;

class FiltroFechasTest : public ReportThreadTest {
protected:
    void TearDown() override {
        reportNumbers() = kept;
        ReportThreadTest::TearDown();
    }
    static NumberedReport& dateReport(int number) { return reportNumbers()[{ReportFilter::Dates, number}]; }

    // Opens the window for report `number` on a thread of its own, as the frame's menu does.
    QWidget* open(int number) {
        s.start([this, number] {
            FiltroFechas(number);
            closed = true;
        });
        dispatchPending();
        return windowTitled(QStringLiteral("Filter report"));
    }
    static std::vector<QLineEdit*> entries(QWidget* window) {
        std::vector<QLineEdit*> found;
        for (QLineEdit* entry : window->findChildren<QLineEdit*>())
            found.push_back(entry);
        return found;
    }
    // Types a range into the entries, the end still being edited, and presses "Save".
    void save(QWidget* window, const QString& start, const QString& end) {
        const auto edits = entries(window);
        ASSERT_EQ(edits.size(), 2u);
        edits[0]->setText(start);
        edits[1]->setText(end);
        edits[1]->setFocus();
        QPushButton* button = buttonIn(window, QStringLiteral("Save"));
        ASSERT_NE(button, nullptr);
        button->click();
        dispatchPending();
    }

    bool closed = false;
    const std::map<std::pair<ReportFilter, int>, NumberedReport> kept = reportNumbers();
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

    window->close();
    ASSERT_TRUE(pumpUntil([this] { return closed; }));
    closed = false;
    window = open(1);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(entries(window)[1]->text(), QStringLiteral("15/04/2007"));
    window->close();
    ASSERT_TRUE(pumpUntil([this] { return closed; }));
}

// A number whose report does not exist runs nothing; the window stays open.
TEST_F(FiltroFechasTest, NumbersWithoutAReportRunNothing) {
    int calls = 0;
    for (int number = 1; number <= 9; ++number)
        if (number != 2) dateReport(number) = [&calls] { ++calls; };
    for (const int number : {0, 2, 10}) {
        closed = false;
        QWidget* window = open(number);
        ASSERT_NE(window, nullptr) << number;
        save(window, QStringLiteral("1/03/2007"), QStringLiteral("31/03/2007"));
        EXPECT_TRUE(window->isVisible());
        window->close();
        ASSERT_TRUE(pumpUntil([this] { return closed; }));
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
    window->close();
    ASSERT_TRUE(pumpUntil([this] { return closed; }));
}

// Enter on an entry moves on as Tab does; Enter on "Save" presses it.
TEST_F(FiltroFechasTest, EnterOnTheButtonRunsTheReport) {
    int calls = 0;
    dateReport(3) = [&calls] { ++calls; };
    QWidget* window = open(3);
    ASSERT_NE(window, nullptr);
    const auto enter = [](QWidget* target) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        dispatchPending();
    };
    enter(entries(window)[0]);
    EXPECT_EQ(calls, 0);
    enter(buttonIn(window, QStringLiteral("Save")));
    EXPECT_EQ(calls, 1);
    window->close();
    ASSERT_TRUE(pumpUntil([this] { return closed; }));
}

} // namespace
} // namespace karvento::reports
