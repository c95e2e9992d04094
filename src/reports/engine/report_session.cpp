/*
 * Runs a ReportRun with Qt windows: start() shows the progress window and starts a 100 ms timer;
 * each tick opens the run on the first pass, then takes one event of records and shows the
 * percent. When the run finishes, pages open the preview, whose closing ends the session
 * Completed; no pages end it Completed without one. end() emits finished exactly once; cancel
 * reaches it from the progress window until the preview opens.
 */
#include "reports/engine/report_session.h"

#include "reports/engine/preview_window.h"
#include "reports/engine/progress_window.h"
#include "reports/engine/report_run.h"

#include <QElapsedTimer>

namespace karvento::reports {

ReportSession::ReportSession(const ReportLayout& layout, RecordSource& records, const ValueSource& globals,
                             std::string progressField, WindowGeometryStore* geometry, QObject* parent)
    : QObject(parent)
    , layout_(layout)
    , run_(std::make_unique<ReportRun>(layout, records, globals, std::move(progressField)))
    , geometry_(geometry) {
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, &ReportSession::takeTimerEvent);
}

ReportSession::~ReportSession() {
    // Both are QPointers: a window already destroyed after deleteLater reads as null here, and
    // deleting null does nothing.
    delete progress_;
    delete preview_;
}

void ReportSession::start() {
    progress_ = new ProgressWindow(QString::fromStdString(layout_.procedureName), geometry_);
    connect(progress_, &ProgressWindow::cancelRequested, this, &ReportSession::cancel);
    progress_->show();
    timer_.start();
}

void ReportSession::takeTimerEvent() {
    if (finished_) return;
    // Opening happens on the first tick; no record in the view ends the session Cancelled.
    if (run_->state() == ReportRun::State::Opening && !run_->open()) return end(Cancelled);
    QElapsedTimer clock;
    clock.start();
    const ReportRun::State state = run_->takeEvent([&clock] { return clock.elapsed(); });
    if (progress_) progress_->setPercent(run_->percent());
    if (state == ReportRun::State::Finished) {
        timer_.stop();
        // The timer stops before finish() so no further tick reaches the finished run.
        if (run_->finish())
            openPreview();
        else
            end(Completed);
    }
}

void ReportSession::cancel() {
    // Ignored once the session has ended or the preview is open: from then on only the preview's
    // closing ends it.
    if (finished_ || preview_) return;
    run_->cancel();
    end(Cancelled);
}

void ReportSession::openPreview() {
    if (progress_) progress_->hide();
    preview_ = new PreviewWindow(run_->document(), geometry_);
    connect(preview_, &PreviewWindow::closed, this, [this] { end(Completed); });
    preview_->open();
}

void ReportSession::end(Response response) {
    // Guards the single emission: a cancel and a preview close, or a second call, cannot emit
    // finished twice.
    if (finished_) return;
    finished_ = true;
    timer_.stop();
    // Cancel may come from the window's own button: let the click finish before the window goes.
    if (progress_) progress_->deleteLater();
    emit finished(response);
}

} // namespace karvento::reports
