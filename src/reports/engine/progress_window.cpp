/*
 * Builds a fixed-size progress window laid out in dialog units of an 8-point font: a text line, a
 * bar from 0 to 100, the percentage text and Cancel. Both Cancel and the close box emit
 * cancelRequested, and the window itself stays open. Its position is restored under the procedure
 * name at construction and stored again once, either when it is closed or when it is destroyed.
 */
#include "reports/engine/progress_window.h"

#include "reports/engine/page_painter.h"
#include "reports/engine/progress_step.h"
#include "reports/engine/window_geometry.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace karvento::reports {

namespace {

// Dialog units of the window's font: x a quarter of the average character width, y an eighth of the height.
QRect dialogRect(const QFontMetrics& metrics, int x, int y, int width, int height) {
    const double dx = metrics.averageCharWidth() / 4.0;
    const double dy = metrics.height() / 8.0;
    // An average width of 6 and a height of 16 give units of 1.5 by 2, so Cancel at (45,42,50,14)
    // lands at (67,84,75,28) pixels.
    return QRect(int(x * dx), int(y * dy), int(width * dx), int(height * dy));
}

} // namespace

ProgressWindow::ProgressWindow(const QString& procedureName, WindowGeometryStore* geometry, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , section_(procedureName)
    , geometry_(geometry) {
    setWindowTitle(QStringLiteral("Printing..."));
    QFont windowFont(QStringLiteral("Liberation Sans"));
    windowFont.setPointSize(8);
    setFont(windowFont);
    const QFontMetrics metrics(windowFont);

    userString_ = new QLabel(this);
    userString_->setAlignment(Qt::AlignCenter);
    userString_->setGeometry(dialogRect(metrics, 0, 3, 141, 10));
    thermometer_ = new QProgressBar(this);
    thermometer_->setRange(0, 100);
    thermometer_->setValue(0);
    thermometer_->setTextVisible(false);
    thermometer_->setGeometry(dialogRect(metrics, 15, 15, 111, 12));
    percentText_ = new QLabel(this);
    percentText_->setAlignment(Qt::AlignCenter);
    percentText_->setGeometry(dialogRect(metrics, 0, 30, 141, 10));
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setGeometry(dialogRect(metrics, 45, 42, 50, 14));
    connect(cancel_, &QPushButton::clicked, this, &ProgressWindow::cancelRequested);

    // Sized before the saved geometry is restored, so the restore works on the final size.
    setFixedSize(dialogRect(metrics, 0, 0, 142, 59).size());
    restoreWindowGeometry(*this, geometry_, section_);
}

ProgressWindow::~ProgressWindow() {
    // Skipped when closeEvent already stored the geometry.
    if (!saved_) storeWindowGeometry(*this, geometry_, section_);
}

void ProgressWindow::setPercent(int percent) {
    // percent_ starts at -1, so the first call always draws, even for 0.
    if (percent == percent_) return;
    percent_ = percent;
    thermometer_->setValue(percent);
    percentText_->setText(QString::fromStdString(reports::percentText(percent)));
}

QString ProgressWindow::percentText() const {
    return percentText_->text();
}

void ProgressWindow::closeEvent(QCloseEvent* event) {
    // The system close box cancels the run, as the Cancel button does.
    storeWindowGeometry(*this, geometry_, section_);
    saved_ = true;
    // Ignoring the close keeps the window up; cancelRequested leaves the response to whoever is
    // connected.
    event->ignore();
    emit cancelRequested();
}

} // namespace karvento::reports
