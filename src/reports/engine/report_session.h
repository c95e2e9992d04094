#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <string>

namespace karvento::reports {

// The run is held by pointer: the meta-object compiler cannot read the value headers it needs.
class PreviewWindow;
class RecordSource;
class ReportRun;
struct ReportLayout;
class ValueSource;
class ProgressWindow;
class WindowGeometryStore;

// One report run with its windows: the progress window's timer drives the record loop in batches; at the
// end the progress window hides and the preview opens. `finished` answers completed (1) when at least one
// record was read and the loop ran to its end, cancelled (2) when nothing matched or Cancel was pressed.
class ReportSession : public QObject {
    Q_OBJECT
public:
    enum Response { Completed = 1, Cancelled = 2 };

    ReportSession(const ReportLayout& layout, RecordSource& records, const ValueSource& globals,
                  std::string progressField, WindowGeometryStore* geometry, QObject* parent = nullptr);
    ~ReportSession() override;

    // Opens the progress window and starts its timer (every 10 hundredths of a second).
    void start();
    // What the timer does on each tick; public so that tests step the run without waiting.
    void takeTimerEvent();

    ReportRun& run() { return *run_; }
    ProgressWindow* progressWindow() const { return progress_; }
    PreviewWindow* previewWindow() const { return preview_; }
    bool isFinished() const { return finished_; }

signals:
    void finished(int response);

private:
    void cancel();
    void openPreview();
    void end(Response response);

    const ReportLayout& layout_;
    std::unique_ptr<ReportRun> run_;
    WindowGeometryStore* geometry_;
    QTimer timer_;
    QPointer<ProgressWindow> progress_;
    QPointer<PreviewWindow> preview_;
    bool finished_ = false;
};

} // namespace karvento::reports
