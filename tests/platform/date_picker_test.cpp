#include "platform/date_picker.h"
#include "platform/fiber_dispatch.h"
#include "platform/thread_windows.h"
#include "runtime/date.h"
#include "runtime/logical_thread.h"
#include "support/dispatch.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <gtest/gtest.h>

namespace karvento {
namespace {

struct FixedClock : Clock {
    std::int32_t today() const override { return dayNumber(2007, 3, 5); }
};

QDialog* shownCalendar() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->findChild<QCalendarWidget*>())
            return d;
    return nullptr;
}

// The program's calendar on a logical thread of its own, with today fixed; the answer comes back when the
// window is done with.
class CalendarWindowTest : public ::testing::Test {
protected:
    Scheduler& s = Scheduler::instance();
    FixedClock fixed;
    QWidget threadWindow;
    std::optional<std::optional<std::int32_t>> answer; // unset while the calendar is up

    void SetUp() override {
        installFiberDispatch();
        setDatePickerService(nullptr);
        setClock(&fixed);
    }
    void TearDown() override {
        s.unwindAll();
        setClock(nullptr);
        dispatchPending();
    }
    QDialog* open(std::int32_t day, bool selectOnClose = true) {
        s.start([this, day, selectOnClose] {
            pushThreadWindow(currentThreadKey(), &threadWindow);
            answer = datePicker().pick({QStringLiteral("Elija una fecha"), day, selectOnClose});
            removeThreadWindow(currentThreadKey(), &threadWindow);
        });
        dispatchPending();
        return shownCalendar();
    }
    static QDate highlighted(QDialog* window) {
        return window->findChild<QCalendarWidget*>()->selectedDate();
    }
    static void highlight(QDialog* window, const QDate& date) {
        window->findChild<QCalendarWidget*>()->setSelectedDate(date);
    }
};

// It opens on the date it is given from 1801 to 2099, and on today for a blank date or one outside.
TEST_F(CalendarWindowTest, OpensOnTheDateOrOnToday) {
    const struct {
        std::int32_t day;
        QDate shown;
    } cases[] = {
        {dayNumber(2010, 7, 14), QDate(2010, 7, 14)},   {dayNumber(1801, 1, 1), QDate(1801, 1, 1)},
        {dayNumber(2099, 12, 31), QDate(2099, 12, 31)}, {0, QDate(2007, 3, 5)},
        {dayNumber(2100, 1, 1), QDate(2007, 3, 5)},     {dayNumber(5000, 6, 1), QDate(2007, 3, 5)},
    };
    for (const auto& c : cases) {
        QDialog* window = open(c.day);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), "Elija una fecha");
        EXPECT_FALSE(window->isModal()) << "only the calling thread waits";
        EXPECT_FALSE(threadWindow.isEnabled());
        EXPECT_EQ(highlighted(window), c.shown) << c.day;
        window->findChild<QPushButton*>(QStringLiteral("?Cancel"))->click();
        dispatchPending();
        EXPECT_TRUE(threadWindow.isEnabled());
    }
}

// Its close button takes the highlighted day when the caller asks so, as OK and a double click do; Cancel,
// Esc and (otherwise) the close button answer nothing.
TEST_F(CalendarWindowTest, AnswersTheHighlightedDayOrNothing) {
    const QDate picked(2008, 2, 29);
    auto pickWith = [&](bool selectOnClose, const std::function<void(QDialog*)>& leave) {
        answer.reset();
        QDialog* window = open(dayNumber(2008, 2, 1), selectOnClose);
        EXPECT_NE(window, nullptr);
        if (!window) return std::optional<std::int32_t>(-1);
        highlight(window, picked);
        leave(window);
        dispatchPending();
        EXPECT_TRUE(answer.has_value()) << "the calendar answered";
        EXPECT_EQ(shownCalendar(), nullptr);
        return answer.value_or(-1);
    };
    const auto closeBox = [](QDialog* w) { w->close(); };
    const auto press = [](const char* name) {
        return [name](QDialog* w) { w->findChild<QPushButton*>(QString::fromUtf8(name))->click(); };
    };
    const auto escape = [](QDialog* w) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w, &esc);
    };
    const auto doubleClick = [](QDialog* w) {
        emit w->findChild<QCalendarWidget*>()->activated(QDate(2008, 2, 29));
    };
    const std::optional<std::int32_t> day = dayNumber(2008, 2, 29);
    EXPECT_EQ(pickWith(true, closeBox), day);
    EXPECT_EQ(pickWith(true, press("?OK")), day);
    EXPECT_EQ(pickWith(true, doubleClick), day);
    EXPECT_EQ(pickWith(true, press("?Cancel")), std::nullopt);
    EXPECT_EQ(pickWith(true, escape), std::nullopt);
    EXPECT_EQ(pickWith(false, closeBox), std::nullopt);
}

// Outside a logical thread nobody could wait for the answer: nothing is chosen and no window stays up.
TEST_F(CalendarWindowTest, OutsideALogicalThreadAnswersNothing) {
    EXPECT_EQ(datePicker().pick({QStringLiteral("Elija una fecha"), dayNumber(2008, 2, 1), true}),
              std::nullopt);
    EXPECT_EQ(shownCalendar(), nullptr);
}

} // namespace
} // namespace karvento
