#include "common/date_entry.h"
#include "runtime/date.h"
#include "support/answered_dates.h"
#include "window_test_support.h"

#include <QLineEdit>
#include <QPushButton>

namespace karvento {
namespace {

// Counts the window's resets with force, as a list that reads itself again would see them.
struct ResetCounter : WindowComponent {
    int forced = 0;
    void Reset(bool force) override { forced += force; }
};

// A window with a date entry and its calendar button.
class DateWindow : public WindowManager {
public:
    explicit DateWindow(std::int32_t& date)
        : WindowManager(WindowSettings::named("DateWindow", QStringLiteral("Dates")))
        , date_(date) {}
    int entry = 0;
    std::unique_ptr<CalendarButton> calendar;
    ResetCounter resets;

protected:
    void buildControls() override {
        auto* edit = new QLineEdit;
        edit->setObjectName(QStringLiteral("GLO:FECHA1"));
        edit->setAccessibleName(QStringLiteral("Start"));
        entry = addControl(edit, ControlKind::Entry);
        bindDate(*this, entry, DateVariable::of(date_));
        calendar =
            std::make_unique<CalendarButton>(*this, QStringLiteral("GLO:FECHA1"), DateVariable::of(date_));
        addComponent(&resets);
    }

private:
    std::int32_t& date_;
};

class CalendarButtonTest : public WindowTest {
protected:
    AnsweredDates dates;
    DatePickerService* previous = nullptr;
    std::int32_t date = dayNumber(2007, 3, 5);
    DateWindow* window = nullptr;

    void SetUp() override {
        WindowTest::SetUp();
        previous = setDatePickerService(&dates);
        s.start([this] {
            DateWindow w(date);
            window = &w;
            w.Run();
            window = nullptr;
        });
        pump();
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        if (window) window->post(EventKind::CloseWindow);
        pump();
        setDatePickerService(previous);
        WindowTest::TearDown();
    }
    QLineEdit* entry() const { return qobject_cast<QLineEdit*>(window->widget(window->entry)); }
    void press() {
        qobject_cast<QPushButton*>(window->widget(window->calendar->number()))->click();
        pump();
    }
};

// The button asks the picker on the date, stores a chosen day and shows it; the window reads everything
// again with force in any case, a cancelled pick leaving the date as it was.
TEST_F(CalendarButtonTest, StoresAChosenDateAndResetsTheWindowWithForce) {
    EXPECT_EQ(window->widget(window->calendar->number())->objectName(), "?GLO:FECHA1:Calendar");
    EXPECT_EQ(window->widget(window->calendar->number())->accessibleName(), "Pick a date for Start");
    dates.answers = {dayNumber(2008, 2, 29), std::nullopt};
    press();
    ASSERT_EQ(dates.asked.size(), 1u);
    EXPECT_EQ(dates.asked[0].title, "Elija una fecha");
    EXPECT_EQ(dates.asked[0].day, dayNumber(2007, 3, 5));
    EXPECT_TRUE(dates.asked[0].selectOnClose);
    EXPECT_TRUE(dates.askedInThread[0]);
    EXPECT_EQ(date, dayNumber(2008, 2, 29));
    EXPECT_EQ(entry()->text(), "29/02/2008");
    EXPECT_EQ(window->resets.forced, 1);

    press();
    EXPECT_EQ(dates.asked.size(), 2u);
    EXPECT_EQ(date, dayNumber(2008, 2, 29)) << "a cancelled pick keeps the date";
    EXPECT_EQ(window->resets.forced, 2) << "and still reads everything again";
}

// A date typed and not yet taken is what the picker opens on.
TEST_F(CalendarButtonTest, OpensOnTheTypedDate) {
    entry()->setText("1/1/2010");
    press();
    ASSERT_EQ(dates.asked.size(), 1u);
    EXPECT_EQ(dates.asked[0].day, dayNumber(2010, 1, 1));
    EXPECT_EQ(date, dayNumber(2010, 1, 1));
    EXPECT_EQ(window->resets.forced, 1);
}

} // namespace
} // namespace karvento
