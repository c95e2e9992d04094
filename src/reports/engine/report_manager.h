#pragma once

#include "common/window_manager.h"
#include "reports/engine/report_run.h"
#include "reports/engine/save_progress.h"

#include <string>

class QLabel;
class QProgressBar;

namespace karvento::reports {

// `ThisWindow` of a report: the progress window "Printing...", whose timer drives the record loop in
// batches on the report's own logical thread, then the preview, which runs on that thread as any window the
// report calls. Run() answers completed when at least one record was read and the loop ran to its
// end, cancelled when nothing matched or Cancel was pressed. While the preview saves a long report, the
// progress window shows again as "Saving...", its thermometer counting the pages written.
class ReportManager : public WindowManager, public SaveProgress {
public:
    // The progress window's place goes to the INI file under the report procedure's name.
    ReportManager(const ReportLayout& layout, RecordSource& records, const ValueSource& globals,
                  std::string progressField);
    ~ReportManager() override;

    int Init() override;
    int Kill() override;
    int TakeWindowEvent() override;
    int TakeAccepted() override;

    ReportRun& run() { return run_; }
    int cancelControl() const { return cancel_; }
    QProgressBar* thermometer() const { return thermometerBar_; }
    QLabel* percentLabel() const { return percentText_; }

    void showSaving(const QString& fileName, int written, int pages) override;
    void endSaving() override;

protected:
    void buildControls() override;

private:
    int openReport();
    int takeTimer();
    int askPreview();
    void showPercent();
    void showThermometer(int percent);

    const ReportLayout& layout_;
    ReportRun run_;
    int userString_ = 0;
    int thermometer_ = 0;
    int percent_ = 0;
    int cancel_ = 0;
    QProgressBar* thermometerBar_ = nullptr;
    QLabel* percentText_ = nullptr;
    int shownPercent_ = -1;
    bool saving_ = false;
};

} // namespace karvento::reports
