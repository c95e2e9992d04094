#pragma once

#include "common/window_manager.h"
#include "reports/engine/report_outputs.h"
#include "reports/engine/save_progress.h"

#include <QImage>
#include <deque>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace karvento::reports {

// "Report Preview": pages the report through, zooms, prints chosen pages and saves the report as HTML,
// PDF or text. It runs on the report's thread, which asks the pages and the file and then writes or prints
// page by page, so the other windows stay live.
class PreviewWindow : public WindowManager {
public:
    // How long a save runs before its progress shows.
    static constexpr int kSaveProgressDelayMs = 500;

    // Prints the pages from..to (1-based); the default one asks for the printer first.
    using PrintHandler = std::function<void(int from, int to)>;
    using SavedHandler = std::function<void(const QString& fileName, bool written)>;

    explicit PreviewWindow(ReportDocument& document);
    ~PreviewWindow() override;

    // The preview shown in that window, if any.
    static PreviewWindow* of(const QWidget* window);

    int Init() override;
    int TakeWindowEvent() override;
    int TakeAccepted() override;

    const ReportDocument& document() const { return document_; } // the pages it previews
    int pageCount() const;
    int currentPage() const { return page_; }
    void showPage(int page);
    int zoom() const { return zoom_; }
    void setZoom(int percent);
    bool printed() const { return printed_; }
    // The rendered image of the page on show.
    QImage pageImage() const;

    void setPrintHandler(PrintHandler handler) { print_ = std::move(handler); }
    void setSavedHandler(SavedHandler handler) { saved_ = std::move(handler); }
    // Where a save that takes more than `delayMs` shows its progress; none by default.
    void setSaveProgress(SaveProgress* progress, int delayMs = kSaveProgressDelayMs) {
        progress_ = progress;
        progressDelayMs_ = delayMs;
    }

    // Save As with the chosen output: asks for the file (and whether to replace one that the extension
    // names), then writes it under the wait cursor, telling what went wrong; the preview stays open.
    void saveAs(ReportOutput output);
    // Prints pages from..to on the printer of printer setup.
    void print(int from, int to);

protected:
    void buildControls() override;

private:
    // The choices of the Save As menu and the accepted print dialog; no control has these numbers.
    static constexpr int SaveAsChoice = -1;
    static constexpr int PrintChoice = -2;

    void render();
    void showSaveMenu();
    void printWithDialog(int from, int to);
    void takeZoom(const QString& text);

    ReportDocument& document_;
    PrintHandler print_;
    SavedHandler saved_;
    SaveProgress* progress_ = nullptr;
    int progressDelayMs_ = kSaveProgressDelayMs;
    std::deque<std::pair<int, int>> toPrint_;
    int page_ = 1;
    int zoom_ = 100;
    bool printed_ = false;
    int first_ = 0;
    int prior_ = 0;
    int next_ = 0;
    int last_ = 0;
    int printButton_ = 0;
    int saveAsButton_ = 0;
    int zoomChoice_ = 0;
    QSpinBox* pageBox_ = nullptr;
    QLabel* pageCountLabel_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* pageView_ = nullptr;
};

} // namespace karvento::reports
