/*
 * Asks for the range of pages to print in a small window with two spin boxes and OK and Cancel
 * buttons. The window runs through WindowManager: buildControls adds the controls, TakeAccepted
 * records the range when OK is pressed, and askPagesToPrint runs the window and returns the range
 * only when the request completed.
 */
#include "reports/engine/page_range_window.h"

#include "common/requests.h"
#include "reports/engine/window_geometry.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace karvento::reports {

namespace {

// Enter moves from box to box and presses the button that has the focus.
WindowSettings pagesSettings() {
    WindowSettings settings =
        WindowSettings::separate(kAskPagesSection.toStdString(), QStringLiteral("Pages to print"));
    settings.enter = EnterMode::Form;
    settings.background = QColor();
    settings.designSize = QSize(150, 48);
    return settings;
}

} // namespace

PageRangeWindow::PageRangeWindow(int pageCount)
    : WindowManager(pagesSettings())
    , pageCount_(std::max(pageCount, 1))
    , pages_(1, std::max(pageCount, 1)) {}

void PageRangeWindow::buildControls() {
    const auto spin = [this](const QString& prompt, int x, int value) {
        addControl(new QLabel(prompt), ControlKind::Prompt, QRect(x, 10, 22, 10));
        auto* box = new QSpinBox;
        box->setRange(1, pageCount_);
        box->setValue(value);
        addControl(box, ControlKind::Spin, QRect(x + 24, 8, 40, 12));
        return box;
    };
    fromBox_ = spin(QStringLiteral("From:"), 6, 1);
    toBox_ = spin(QStringLiteral("To:"), 78, pageCount_);
    ok_ = addEnterButton(new QPushButton(QStringLiteral("OK")), QRect(40, 28, 45, 14));
    const int cancel = addEnterButton(new QPushButton(QStringLiteral("Cancel")), QRect(90, 28, 45, 14));
    addStandardButton(ok_, RequestCompleted);
    addStandardButton(cancel, RequestCancelled);
    // Focus starts on the From box.
    FirstField = numberOf(fromBox_);
}

int PageRangeWindow::TakeAccepted() {
    // To is raised to From when lower: from 5 to 3 gives pages 5 to 5.
    if (event().control == ok_) pages_ = {fromBox_->value(), std::max(fromBox_->value(), toBox_->value())};
    return WindowManager::TakeAccepted();
}

std::optional<std::pair<int, int>> askPagesToPrint(int pageCount) {
    PageRangeWindow ThisWindow(pageCount);
    if (ThisWindow.Run() != RequestCompleted) return std::nullopt;
    return ThisWindow.pages();
}

} // namespace karvento::reports
