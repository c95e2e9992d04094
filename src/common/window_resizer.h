#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <vector>

namespace karvento {

class WindowManager;

// `Resizer`: keeps every placed control in proportion to its design when the window is resized, relative
// to the control that contains it (a tab, group) or to the window. The window can't get smaller than
// its design; after every resize the focus marker is redrawn. Lists one above the other share the added
// height in proportion to their designed heights, so that none grows over another; what lies between or
// beside them keeps its distance to the list above it (or, kept to the bottom, to the list below it).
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
        // A list: the designed height of the lists sharing its added height that lie above it, and of all
        // of them with itself.
        int heightAbove = 0;
        int stackHeight = 0;
        // Another control: the nearest list above it and below it that it lies over or under; -1: none.
        int listAbove = -1;
        int listBelow = -1;
    };
    void stackLists();
    int topShift(const Placed& list, int added) const;
    int bottomShift(const Placed& list, int added) const;
    void place(const Placed& p) const;
    void keepButtonRowsTogether();
    WindowManager& window_;
    std::vector<Placed> placed_;
    std::vector<QWidget*> containers_;
};

} // namespace karvento
