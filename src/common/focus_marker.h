#pragma once

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QPointer>

namespace karvento {

class WindowManager;

// Shows which field has the focus: a light background and a grey "»" left of it. Runs on every selected
// event and again after every resize, so the marker follows the control.
class FocusMarker {
public:
    explicit FocusMarker(WindowManager& window);
    ~FocusMarker();
    void select(int control);
    void redraw() { select(SCField); }
    QLabel* marker() const { return label_.data(); }

    int SCField = 0; // the marked control, 0 for none
    QColor SCColor;  // its background before it was marked
    int SCx = 0, SCy = 0, SCw = 0, SCh = 0;
    QColor SCpColor; // the window's text colour

private:
    void erase();
    WindowManager& window_;
    QPointer<QLabel> label_;
    QPalette savedPalette_;
    bool savedAutoFill_ = false;
};

} // namespace karvento
