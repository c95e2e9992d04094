/*
 * While the button has focus, it paints a 2-pixel frame in the palette's highlight colour over the
 * usual button painting, inset one pixel from its edge.
 */
#include "common/picture_button.h"

#include <QPainter>

namespace karvento {

PictureButton::PictureButton(const QIcon& icon, QWidget* parent)
    : QPushButton(parent) {
    setIcon(icon);
}

void PictureButton::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    if (!hasFocus()) return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

} // namespace karvento
