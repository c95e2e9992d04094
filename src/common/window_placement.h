#pragma once

#include <QRect>

class QWidget;

namespace karvento {

// Where a window opens: wholly inside the space that holds it, so that no button is out of reach.
// A child window without a remembered place steps down and right of the last child window opened, back to
// the corner when the next step would not fit; a window of its own opens centred on the frame. A
// remembered place or size that no longer fits (a smaller frame or screen) is pulled back inside; a window
// larger than the space is shrunk to it when it can be resized.
void placeWindow(QWidget* window, bool remembered, bool resizable);

// The rectangle moved (and when allowed shrunk) so that it lies inside `space`.
QRect fitInside(QRect rect, const QRect& space, bool shrink);

} // namespace karvento
