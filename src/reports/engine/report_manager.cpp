#include "reports/engine/report_manager.h"

#include "common/requests.h"
#include "platform/images.h"
#include "reports/engine/preview_window.h"
#include "reports/engine/progress_step.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace karvento::reports {

namespace {

WindowSettings progressSettings(const ReportLayout& layout) {
    WindowSettings settings = WindowSettings::separate(layout.procedureName, QStringLiteral("Printing..."));
    settings.enter = EnterMode::Plain; // Enter moves on and never presses Cancel
    settings.background = QColor();
    settings.designSize = QSize(142, 59);
    if (!layout.progress.ownFont) settings.font = QApplication::font(); // the system's
    return settings;
}

} // namespace

ReportManager::ReportManager(const ReportLayout& layout, RecordSource& records, const ValueSource& globals,
                             std::string progressField)
    : WindowManager(progressSettings(layout))
    , layout_(layout)
    , run_(layout, records, globals, std::move(progressField)) {}

ReportManager::~ReportManager() = default;

void ReportManager::buildControls() {
    auto* userString = new QLabel;
    userString->setAlignment(Qt::AlignCenter);
    userString_ = addControl(userString, karvento::ControlKind::String, QRect(0, 3, 141, 10));
    thermometerBar_ = new QProgressBar;
    thermometerBar_->setRange(0, 100);
    thermometerBar_->setValue(0);
    thermometerBar_->setTextVisible(false);
    thermometer_ = addControl(thermometerBar_, karvento::ControlKind::Region, QRect(15, 15, 111, 12));
    percentText_ = new QLabel;
    percentText_->setAlignment(Qt::AlignCenter);
    percent_ = addControl(percentText_, karvento::ControlKind::String, QRect(0, 30, 141, 10));
    const ProgressLook& look = layout_.progress;
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    if (look.cancelIcon) cancel->setIcon(programIcon(QStringLiteral("WACancel.ico")));
    cancel_ = addControl(cancel, karvento::ControlKind::Button,
                         QRect(look.cancel.x, look.cancel.y, look.cancel.width, look.cancel.height));
    FirstField = cancel_;
}

int ReportManager::Init() {
    const int level = WindowManager::Init();
    if (level != Level::Benign) return level;
    setTimer(10);
    return Level::Benign;
}

int ReportManager::Kill() {
    setTimer(0);
    return WindowManager::Kill();
}

int ReportManager::TakeWindowEvent() {
    switch (event().kind) {
    case EventKind::OpenWindow: {
        const int level = WindowManager::TakeWindowEvent();
        return level != Level::Benign ? level : openReport();
    }
    case EventKind::Timer:
        return takeTimer();
    case EventKind::CloseWindow:
        // The progress window's close box cancels, as its button does.
        run_.cancel();
        Response = RequestCancelled;
        return WindowManager::TakeWindowEvent();
    default:
        return WindowManager::TakeWindowEvent();
    }
}

int ReportManager::TakeAccepted() {
    if (event().control == cancel_) {
        run_.cancel();
        Response = RequestCancelled;
        return Level::Fatal;
    }
    return WindowManager::TakeAccepted();
}

// No record passes the filter: nothing opens, the run is cancelled, and the frame's status bar says so
// (a report that shows nothing at all looks as if Save did nothing).
int ReportManager::openReport() {
    if (run_.state() != ReportRun::State::Opening) return Level::Benign;
    outer()->setWindowTitle(QStringLiteral("Printing..."));
    if (run_.open()) {
        showPercent();
        return Level::Benign;
    }
    if (run_.state() == ReportRun::State::NoRecords) showStatus(QStringLiteral("No records in the range"));
    Response = RequestCancelled;
    return Level::Fatal;
}

int ReportManager::takeTimer() {
    if (run_.state() != ReportRun::State::Looping) return Level::Benign;
    QElapsedTimer clock;
    clock.start();
    const ReportRun::State state = run_.takeEvent([&clock] { return clock.elapsed(); });
    showPercent();
    if (state != ReportRun::State::Finished) return Level::Benign;
    setTimer(0);
    return askPreview();
}

void ReportManager::showPercent() {
    const int percent = run_.percent();
    if (percent == shownPercent_) return;
    shownPercent_ = percent;
    thermometerBar_->setValue(percent);
    percentText_->setText(QString::fromStdString(percentText(percent)));
}

// The grand totals close the last group; the progress window hides and the preview runs on this thread;
// its closing completes the run.
int ReportManager::askPreview() {
    Response = RequestCompleted;
    if (!run_.finish()) return Level::Fatal;
    outer()->hide();
    PreviewWindow preview(run_.document());
    preview.Run();
    return Level::Fatal;
}

} // namespace karvento::reports
