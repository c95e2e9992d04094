#pragma once

#include "common/window_manager.h"
#include "reports/engine/preview_window.h"
#include "reports/engine/report_run.h"

#include <QPointer>
#include <deque>
#include <string>

class QLabel;
class QProgressBar;

namespace karvento::reports {

class WindowGeometryStore;

// `ThisWindow` of a report: the progress window "Printing...", whose timer drives the record loop in
// batches on the report's own logical thread, then the preview, on which that thread waits like on any
// window of its own. Run() answers completed when at least one record was read and the loop ran to its
// end, cancelled when nothing matched or Cancel was pressed.
class ReportManager : public WindowManager {
public:
    // `geometry` keeps the preview's places; the progress window's go to the INI file under the report
    // procedure's name, as every window's do.
    ReportManager(const ReportLayout& layout, RecordSource& records, const ValueSource& globals,
                  std::string progressField, WindowGeometryStore* geometry);
    ~ReportManager() override;

    int Init() override;
    int Kill() override;
    int TakeWindowEvent() override;
    int TakeAccepted() override;

    ReportRun& run() { return run_; }
    PreviewWindow* previewWindow() const { return preview_; }
    int cancelControl() const { return cancel_; }
    QProgressBar* thermometer() const { return thermometerBar_; }
    QLabel* percentLabel() const { return percentText_; }

protected:
    void buildControls() override;

private:
    // The preview's Save As choice, taken on the report's thread; no control has this number.
    static constexpr int SaveAsChoice = -1;
    // The preview's accepted print dialog, taken on the report's thread with the ranges in `toPrint_`.
    static constexpr int PrintChoice = -2;
    // The preview's Print button: the page-selection window runs on the report's thread.
    static constexpr int AskPagesChoice = -3;

    int openReport();
    int takeTimer();
    int askPreview();
    void showPercent();

    const ReportLayout& layout_;
    ReportRun run_;
    WindowGeometryStore* geometry_;
    QPointer<PreviewWindow> preview_;
    std::deque<std::pair<int, int>> toPrint_;
    int userString_ = 0;
    int thermometer_ = 0;
    int percent_ = 0;
    int cancel_ = 0;
    QProgressBar* thermometerBar_ = nullptr;
    QLabel* percentText_ = nullptr;
    int shownPercent_ = -1;
};

} // namespace karvento::reports
