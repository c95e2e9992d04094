#pragma once

#include "reports/engine/report_outputs.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace karvento::reports {

class WindowGeometryStore;

// "Report Preview": pages the report through, zooms, prints chosen pages and saves the report as HTML,
// PDF or text. Dialogs are shown without a nested event loop.
class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    // Prints the pages from..to (1-based); the default one asks for the printer first.
    using PrintHandler = std::function<void(int from, int to)>;

    PreviewWindow(ReportDocument& document, WindowGeometryStore* geometry, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    // Restores the kept geometry, then shows the window maximized on page 1 at zoom 100.
    void open();

    int pageCount() const;
    int currentPage() const { return page_; }
    void showPage(int page);
    int zoom() const { return zoom_; }
    void setZoom(int percent);
    bool printed() const { return printed_; }

    void setPrintHandler(PrintHandler handler) { print_ = std::move(handler); }

    // Save As with the chosen output: asks for the file, then writes it; the preview stays open. The file
    // dialog makes the calling logical thread wait, so the report's thread calls it (see saveChosen).
    void saveAs(ReportOutput output);
    // Prints pages from..to on the printer of printer setup, yielding between pages; the report's thread
    // calls it once the print dialog was accepted (see printChosen).
    void print(int from, int to);
    // Prints the pages chosen in the page-selection window through the print handler.
    void printPagesChosen(int from, int to) { print_(from, to); }
    // The rendered image of the page on show.
    QImage pageImage() const;

signals:
    // An output was chosen from the Save As menu.
    void saveChosen(ReportOutput output);
    void saved(const QString& fileName, bool written);
    // Print was pressed: the report's thread asks the pages to print.
    void printAsked();
    // The print dialog was accepted for pages from..to.
    void printChosen(int from, int to);
    void closed(bool printed);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void render();
    void showSaveMenu();
    void printWithDialog(int from, int to);

    ReportDocument& document_;
    WindowGeometryStore* geometry_;
    PrintHandler print_;
    int page_ = 1;
    int zoom_ = 100;
    bool printed_ = false;
    QSpinBox* pageBox_;
    QLabel* pageCountLabel_;
    QComboBox* zoomBox_;
    QPushButton* saveButton_;
    QScrollArea* scroll_;
    QLabel* pageView_;
};

} // namespace karvento::reports
