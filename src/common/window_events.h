#pragma once

#include <QObject>

class QWidget;

namespace karvento {

class WindowManager;

// Turns what the toolkit reports for a window and its controls into events of the window's thread; it
// never runs the window's logic itself.
class WindowEvents : public QObject {
public:
    explicit WindowEvents(WindowManager& window);
    // Watches a control (and the widgets inside it) and connects its signals.
    void watchControl(int number, QWidget* widget);
    void watchWindow(QWidget* outer);
    bool closing = false; // the window is closing itself: let the close through

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowManager& window_;
};

} // namespace karvento
