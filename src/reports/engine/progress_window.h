#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace karvento::reports {

class WindowGeometryStore;

// The small window a report shows while it reads its records: a thermometer, the percentage text
// ("45% Completo") and Cancel. Its place is kept under the report procedure's name.
class ProgressWindow : public QWidget {
    Q_OBJECT
public:
    ProgressWindow(const QString& procedureName, WindowGeometryStore* geometry, QWidget* parent = nullptr);
    ~ProgressWindow() override;

    void setPercent(int percent);
    int percent() const { return percent_; }
    QString percentText() const;
    QPushButton* cancelButton() const { return cancel_; }

signals:
    void cancelRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString section_;
    WindowGeometryStore* geometry_;
    QLabel* userString_;
    QProgressBar* thermometer_;
    QLabel* percentText_;
    QPushButton* cancel_;
    int percent_ = -1;
    bool saved_ = false;
};

} // namespace karvento::reports
