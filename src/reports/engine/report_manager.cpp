#include "reports/engine/report_manager.h"

#include "common/requests.h"
#include "platform/images.h"
#include "reports/engine/preview_window.h"
#include "reports/engine/progress_step.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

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
    showThermometer(run_.percent());
}

void ReportManager::showThermometer(int percent) {
    if (percent == shownPercent_) return;
    shownPercent_ = percent;
    thermometerBar_->setValue(percent);
    percentText_->setText(QString::fromStdString(percentText(percent)));
}

// The save cannot be cancelled half-way: the window shows without its Cancel button. The preview keeps it
// disabled; it is enabled while it shows only so that it does not look greyed out.
void ReportManager::showSaving(const QString& fileName, int written, int pages) {
    if (!saving_) {
        saving_ = true;
        outer()->setWindowTitle(QStringLiteral("Saving..."));
        static_cast<QLabel*>(widget(userString_))->setText(QFileInfo(fileName).fileName());
        widget(cancel_)->hide();
        shownPercent_ = -1;
        outer()->setEnabled(true);
        outer()->show();
        outer()->raise();
    }
    showThermometer(pages > 0 ? std::min(written, pages) * 100 / pages : 100);
}

void ReportManager::endSaving() {
    if (!saving_) return;
    saving_ = false;
    outer()->hide();
    outer()->setEnabled(false);
    outer()->setWindowTitle(QStringLiteral("Printing..."));
    static_cast<QLabel*>(widget(userString_))->clear();
    widget(cancel_)->show();
}

// The grand totals close the last group; the progress window hides and the preview runs on this thread;
// its closing completes the run.
int ReportManager::askPreview() {
    Response = RequestCompleted;
    if (!run_.finish()) return Level::Fatal;
    outer()->hide();
    PreviewWindow preview(run_.document());
    preview.setSaveProgress(this);
    preview.Run();
    return Level::Fatal;
}

} // namespace karvento::reports
