/*
 * Places a window on opening so that it lies inside the space that holds it: a child window inside
 * its area's viewport, a window of its own inside its screen's available geometry. Unless the
 * place is remembered, placeWindow first picks a corner, either a cascade step from the previous
 * child or the frame's centre. It then clamps the place through fitInside before resizing and
 * moving.
 */
#include "common/window_placement.h"

#include "platform/thread_windows.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace karvento {

namespace {

// The last child window opened before this one, still on screen.
QMdiSubWindow* previousChild(QMdiArea* area, const QWidget* window) {
    QMdiSubWindow* last = nullptr;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder))
        if (sub != window && sub->isVisible() && !sub->isMinimized() && !sub->isMaximized()) last = sub;
    return last;
}

QRect screenSpace(const QWidget* window) {
    // This falls back to the primary screen. With no screen at all, the empty rectangle makes
    // fitInside leave the place alone.
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Moves a window of its own by its outer corner (see fetchWindowGeometry).
void moveOuter(QWidget* window, QPoint to) {
    if (window->windowHandle())
        window->windowHandle()->setFramePosition(to);
    else
        window->move(to);
}

} // namespace

QRect fitInside(QRect rect, const QRect& space, bool shrink) {
    if (space.isEmpty()) return rect;
    if (shrink) rect.setSize(rect.size().boundedTo(space.size()));
    // QRect::right() is left + width - 1, hence the + 1. In a space 0..799, a rect 200 wide at 700
    // moves to 600. One wider than the space and not shrunk goes to the space's left edge.
    rect.moveLeft(std::max(space.left(), std::min(rect.left(), space.right() + 1 - rect.width())));
    rect.moveTop(std::max(space.top(), std::min(rect.top(), space.bottom() + 1 - rect.height())));
    return rect;
}

void placeWindow(QWidget* window, bool remembered, bool resizable) {
    if (window->isMaximized() || window->isMinimized()) return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window); sub && sub->mdiArea()) {
        const QRect space = sub->mdiArea()->viewport()->rect();
        QRect place = sub->geometry();
        if (!remembered) {
            // The cascade step is one title bar height each way. A step leaving the viewport
            // starts again at its top-left corner.
            const int step = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
            const QMdiSubWindow* last = previousChild(sub->mdiArea(), sub);
            place.moveTopLeft(last ? last->pos() + QPoint(step, step) : space.topLeft());
            if (!space.contains(place)) place.moveTopLeft(space.topLeft());
        }
        place = fitInside(place, space, resizable);
        if (place.size() != sub->size()) sub->resize(place.size());
        sub->move(place.topLeft());
        return;
    }
    if (!window->isWindow()) return;
    QRect outer = window->frameGeometry();
    const QWidget* frame = frameWindow();
    if (!remembered && frame && frame != window) outer.moveCenter(frame->frameGeometry().center());
    const QRect fitted = fitInside(outer, screenSpace(window), resizable);
    // Frame geometry includes the decorations, so the client size shrinks by as much as the outer
    // size must.
    if (fitted.size() != outer.size()) window->resize(window->size() - (outer.size() - fitted.size()));
    if (fitted.topLeft() != window->frameGeometry().topLeft()) moveOuter(window, fitted.topLeft());
}

} // namespace karvento
