/*
 * Shows a calendar dialog for a logical thread and answers the chosen day as a day number, through
 * a replaceable DatePickerService. Day numbers convert to QDate and back through the runtime's
 * civil date functions; the calendar is bounded by firstDay and lastDay and opens on
 * calendarStartDay. The program's own service runs the dialog with runDialog, so only the calling
 * logical thread waits, and answers nothing in an unattended run, outside a logical thread, or
 * when the dialog is not accepted. setDatePickerService swaps the service in use, which starts as
 * the program's calendar.
 */
#include "platform/date_picker.h"

#include "platform/fiber_dialog.h"
#include "platform/images.h"
#include "platform/thread_windows.h"
#include "runtime/date.h"
#include "runtime/logical_thread.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace karvento {

namespace {

// A day the civil conversion rejects gives an invalid QDate rather than a wrong date.
QDate toQDate(std::int32_t day) {
    const std::optional<CivilDate> civil = civilDate(day);
    return civil ? QDate(civil->year, civil->month, civil->day) : QDate();
}

// An invalid date becomes 0, the blank day number.
std::int32_t fromQDate(const QDate& date) {
    return date.isValid() ? dayNumber(date.year(), date.month(), date.day()) : 0;
}

// The calendar: a click highlights a day, a double click or Enter on it chooses it, OK chooses the
// highlighted day, Cancel and Esc choose nothing; the close button chooses the highlighted day when the
// caller asked so.
class CalendarWindow final : public QDialog {
public:
    CalendarWindow(const DatePickRequest& request, QWidget* parent)
        : QDialog(parent)
        , selectOnClose_(request.selectOnClose) {
        setWindowTitle(request.title);
        calendar_ = new QCalendarWidget;
        calendar_->setObjectName(QStringLiteral("?Calendar"));
        calendar_->setDateRange(toQDate(firstDay), toQDate(lastDay));
        calendar_->setGridVisible(true);
        calendar_->setSelectedDate(toQDate(calendarStartDay(request.day)));
        // The calendar's activated signal fires on a double click or on Enter, so both choose the
        // highlighted day.
        connect(calendar_, &QCalendarWidget::activated, this, [this] { accept(); });
        auto* ok = new QPushButton(programIcon(QStringLiteral("Sok.ico")), QStringLiteral("&OK"));
        ok->setObjectName(QStringLiteral("?OK"));
        connect(ok, &QPushButton::clicked, this, [this] { accept(); });
        auto* cancel =
            new QPushButton(programIcon(QStringLiteral("WACancel.ico")), QStringLiteral("&Cancel"));
        cancel->setObjectName(QStringLiteral("?Cancel"));
        connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(calendar_);
        layout->addLayout(buttons);
        // Focus goes to the calendar last, once everything is laid out, so the arrow keys move the
        // highlight at once.
        calendar_->setFocus();
    }
    // Read after the dialog has finished; the window is a stack object in pick, so it still exists
    // then.
    std::int32_t highlighted() const { return fromQDate(calendar_->selectedDate()); }

protected:
    void closeEvent(QCloseEvent* event) override {
        // When the caller did not ask for selection on close, or the window is already hidden,
        // QDialog handles the close itself; otherwise the close is turned into an accept so
        // runDialog sees Accepted.
        if (!selectOnClose_ || !isVisible()) return QDialog::closeEvent(event);
        accept();
        event->accept();
    }

private:
    QCalendarWidget* calendar_ = nullptr;
    bool selectOnClose_;
};

class ProgramCalendar final : public DatePickerService {
public:
    // Any non-empty value of the environment variable counts as an unattended run.
    std::optional<std::int32_t> pick(const DatePickRequest& request) override {
        // Nobody to choose a day in an unattended run, nor outside a logical thread.
        if (!qEnvironmentVariableIsEmpty("KARVENTO_UNATTENDED") || !Scheduler::instance().inFiber())
            return std::nullopt;
        CalendarWindow window(request, frameWindow());
        // Anything but Accepted, including Cancel, Esc and a plain close, answers nothing.
        if (runDialog(window) != QDialog::Accepted) return std::nullopt;
        return window.highlighted();
    }
};

ProgramCalendar programCalendar;
DatePickerService* current = &programCalendar;

} // namespace

std::int32_t calendarStartDay(std::int32_t day) {
    static const std::int32_t lastShown = dayNumber(2099, 12, 31);
    // lastShown is worked out once, on the first call. Blank day 0 and any day outside the range
    // open on the program clock's today.
    return day >= firstDay && day <= lastShown ? day : karvento::clock().today();
}

DatePickerService& datePicker() {
    return *current;
}

DatePickerService* setDatePickerService(DatePickerService* service) {
    DatePickerService* previous = current;
    // Null puts the program's calendar back, so current is never null; the caller gets the
    // previous service to restore later.
    current = service ? service : &programCalendar;
    return previous;
}

} // namespace karvento
