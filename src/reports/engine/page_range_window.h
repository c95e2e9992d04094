#pragma once

#include <QWidget>

class QPushButton;
class QSpinBox;

namespace karvento::reports {

class WindowGeometryStore;

// The page-selection window of the preview: first and last page to print.
class PageRangeWindow : public QWidget {
    Q_OBJECT
public:
    PageRangeWindow(int pageCount, WindowGeometryStore* geometry, QWidget* parent);
    ~PageRangeWindow() override;
    QSpinBox* fromBox() const { return from_; }
    QSpinBox* toBox() const { return to_; }
    QPushButton* okButton() const { return ok_; }

signals:
    void pagesChosen(int from, int to);

private:
    WindowGeometryStore* geometry_;
    QSpinBox* from_;
    QSpinBox* to_;
    QPushButton* ok_;
};

} // namespace karvento::reports
