/*
 * Tests the window that takes a date range and a code range for a numbered report, opened through
 * FiltroFechaUnidad on a thread of its own. The fixture pins today through a fixed clock, set
 * before each test and cleared after it, and binds numbers under the DatesAndCodes filter to
 * procedures that record or count their calls. Each test opens a window, types or presses Enter,
 * then checks the GLO values, which procedures ran and on which thread. Each test closes its
 * windows so their procedures return before the next test.
 */
#include "filter_windows.h"
#include "platform/ini_file.h"
#include "platform/thread_windows.h"
#include "reports/filtro_fecha_unidad.h"
#include "runtime/date.h"

#include <QApplication>
#include <QGroupBox>

namespace karvento::reports {
namespace {

// A clock whose today answers the day held, 7 March 2026 unless a test moves it; the window's end
// date follows it on each opening.
struct FixedDay : Clock {
    std::int32_t day = dayNumber(2026, 3, 7);
    std::int32_t today() const override { return day; }
};

class FiltroFechaUnidadTest : public testing::FilterWindowTest {
protected:
    void SetUp() override {
        FilterWindowTest::SetUp();
        // Set after the base SetUp and cleared before the base TearDown, so the fixed clock is in
        // place for the whole test and no pointer to `fixed` outlives the fixture.
        setClock(&fixed);
    }
    void TearDown() override {
        setClock(nullptr);
        FilterWindowTest::TearDown();
    }

    static NumberedReport& report(int number) { return numbered(ReportFilter::DatesAndCodes, number); }
    // Every number opens a window with the same title; the caption passed names the second group,
    // as the tests check.
    QWidget* open(int number, const QString& caption) {
        return FilterWindowTest::open([number, caption] { FiltroFechaUnidad(number, caption); },
                                      QStringLiteral("Filter report"));
    }
    static QString shown(QWidget* window, const char* name) { return entry(window, name)->text().trimmed(); }
    // Answers "(none)" when no group has that name, so a missing group fails the comparison
    // instead of dereferencing null.
    static QString caption(QWidget* window, const char* group) {
        auto* box = window->findChild<QGroupBox*>(QString::fromUtf8(group));
        return box ? box->title() : QStringLiteral("(none)");
    }

    FixedDay fixed;
};

// Each opening starts the end date at today and names the codes by the caption passed; the start date and
// both codes show what was last stored, by this window or another.
TEST_F(FiltroFechaUnidadTest, OpensWithTodayAsEndTheEarlierRangeAndTheCaptionPassed) {
    GLO.FECHA1 = dayNumber(2026, 1, 5);
    // An end date other than today, so the check below shows that opening replaced it.
    GLO.FECHA2 = dayNumber(2025, 12, 31);
    GLO.CLAVE1 = "U01";
    GLO.CLAVE2 = "U09";
    QWidget* window = open(17, QStringLiteral("Unidades"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GLO.FECHA2, fixed.day);
    // Dates show as day without a leading zero, two-digit month and four-digit year: 5 January
    // 2026 reads "5/01/2026".
    EXPECT_EQ(shown(window, "GLO:FECHA1"), QStringLiteral("5/01/2026"));
    EXPECT_EQ(shown(window, "GLO:FECHA2"), QStringLiteral("7/03/2026"));
    EXPECT_EQ(shown(window, "GLO:CLAVE1"), QStringLiteral("U01"));
    EXPECT_EQ(shown(window, "GLO:CLAVE2"), QStringLiteral("U09"));
    EXPECT_EQ(caption(window, "?GROUP1"), QStringLiteral("Dates:"));
    EXPECT_EQ(caption(window, "?GROUP2"), QStringLiteral("Unidades"));
    EXPECT_EQ(QApplication::focusWidget(), entry(window, "GLO:FECHA1"));
    for (QWidget* w : window->findChildren<QWidget*>())
        EXPECT_TRUE(w->toolTip().isEmpty() && w->statusTip().isEmpty()) << w->objectName().toStdString();
    // The four entries are typed in order: start date, end date, first code, last code; save
    // asserts there are exactly four.
    save(window, {"1/02/2026", "28/02/2026", "C01", "C05"});
    close(window);
    // After the close, the ini file holds an XPos value under the FiltroFechaUnidad section.
    EXPECT_TRUE(INIMgr().fetch(QStringLiteral("FiltroFechaUnidad"), QStringLiteral("XPos")).has_value());

    // Moving the clock two days shows the end date is taken from today on each opening, while the
    // start date and codes carry over from the Save above.
    fixed.day = dayNumber(2026, 3, 9);
    window = open(18, QStringLiteral("Choferes"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(shown(window, "GLO:FECHA1"), QStringLiteral("1/02/2026"));
    EXPECT_EQ(shown(window, "GLO:FECHA2"), QStringLiteral("9/03/2026")) << "not the end date last saved";
    EXPECT_EQ(shown(window, "GLO:CLAVE1"), QStringLiteral("C01"));
    EXPECT_EQ(caption(window, "?GROUP2"), QStringLiteral("Choferes"));
    close(window);
}

// Each Save stores the four entries as typed and runs the report of the window's number on the window's
// own thread; the window stays open after each run for the next.
TEST_F(FiltroFechaUnidadTest, EachSaveRunsTheReportOnTheWindowsThreadAndTheWindowStaysOpen) {
    struct Call {
        std::int32_t from, to;
        std::string first, last;
        ThreadKey thread;
    };
    std::vector<Call> calls;
    // Records the values the report sees and the key of the thread it runs on, so the two runs can
    // be compared.
    report(8) = [&calls] {
        calls.push_back({GLO.FECHA1, GLO.FECHA2, GLO.CLAVE1.text(), GLO.CLAVE2.text(),
                         Scheduler::instance().current().key()});
    };
    QWidget* window = open(8, QStringLiteral("Aseguradoras"));
    ASSERT_NE(window, nullptr);
    save(window, {"1/03/2026", "31/03/2026", "A1", "A5"});
    EXPECT_TRUE(window->isVisible());
    // A blank start date and first code are stored as typed: FECHA1 becomes 0 and CLAVE1 empty
    // instead of keeping 1/03/2026 and A1.
    save(window, {"", "7/03/2026", "", "A9"});
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].from, dayNumber(2026, 3, 1));
    EXPECT_EQ(calls[0].to, dayNumber(2026, 3, 31));
    EXPECT_EQ(calls[0].first, "A1");
    EXPECT_EQ(calls[0].last, "A5");
    EXPECT_EQ(calls[1].from, 0) << "a blank date goes on as it stands";
    EXPECT_EQ(calls[1].first, "");
    EXPECT_EQ(calls[1].last, "A9");
    EXPECT_EQ(calls[0].thread, calls[1].thread);
    EXPECT_EQ(topThreadWindow(calls[0].thread), window) << "the report ran on the window's thread";
    EXPECT_FALSE(closed);
    close(window);
}

// A number without a report: Save stores the entries and runs nothing, and the window stays open.
TEST_F(FiltroFechaUnidadTest, NumbersWithoutAReportStoreTheRangeAndRunNothing) {
    int calls = 0;
    // Numbers 1 to 18 all have counting reports; 0 and 19 lie just outside, so any run would show
    // as a nonzero count.
    for (int number = 1; number <= 18; ++number)
        report(number) = [&calls] { ++calls; };
    for (const int number : {0, 19}) {
        QWidget* window = open(number, QStringLiteral("Unidades"));
        ASSERT_NE(window, nullptr) << number;
        // The last code carries the number, so each pass stores a different value: U0, then U19.
        save(window, {"2/03/2026", "6/03/2026", "U1", "U" + QString::number(number)});
        EXPECT_EQ(GLO.FECHA1, dayNumber(2026, 3, 2));
        EXPECT_EQ(GLO.FECHA2, dayNumber(2026, 3, 6));
        EXPECT_EQ(GLO.CLAVE1.text(), "U1");
        EXPECT_EQ(GLO.CLAVE2.text(), "U" + std::to_string(number));
        EXPECT_TRUE(window->isVisible());
        close(window);
    }
    EXPECT_EQ(calls, 0);
}

// Enter moves on from entry to entry, from the last code to "Save"; Enter on "Save" runs the report.
TEST_F(FiltroFechaUnidadTest, EnterMovesOnToSaveAndPressesIt) {
    int calls = 0;
    report(1) = [&calls] { ++calls; };
    QWidget* window = open(1, QStringLiteral("Unidades"));
    ASSERT_NE(window, nullptr);
    QLineEdit* last = entry(window, "GLO:CLAVE2");
    // Focus starts on the first date; moving it to the last code first makes one Enter enough to
    // reach Save.
    last->setFocus();
    dispatchPending();
    pressEnter(last);
    QWidget* save = buttonIn(window, QStringLiteral("Save"));
    EXPECT_EQ(QApplication::focusWidget(), save);
    // The Enter that moved focus onto Save did not press it.
    EXPECT_EQ(calls, 0);
    pressEnter(save);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(window->isVisible());
    close(window);
}

} // namespace
} // namespace karvento::reports
