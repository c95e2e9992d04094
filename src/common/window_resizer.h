#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <vector>

namespace karvento {

class WindowManager;

// `Resizer`: keeps every placed control in proportion to its design when the window is resized, relative
// to the control that contains it (a tab, group) or to the window. The window can't get smaller than
// its design; after every resize the focus marker is redrawn.
class WindowResizer : public QObject {
public:
    explicit WindowResizer(WindowManager& window);
    // Takes the current places as the design (the window is at its designed size).
    void Init();
    void Resize();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Placed {
        QWidget* widget;
        int kind;
        QRect design;
        QSize containerDesign;
        bool nearRight;
        bool nearBottom;
    };
    void place(const Placed& p) const;
    void keepButtonRowsTogether();
    WindowManager& window_;
    std::vector<Placed> placed_;
    std::vector<QWidget*> containers_;
};

} // namespace karvento
