/*
 * Scales a decoded picture to fit its label while keeping its proportions. `showFile` reads the
 * image and keeps it. `fit()` then makes a pixmap from the kept image at the size `fittedSize`
 * gives for the label's current size. `fit()` runs again on every resize, so the shown pixmap
 * always follows the box.
 */
#include "common/picture_box.h"

#include "platform/picture_file.h"

#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace karvento {

QSize fittedSize(const QSize& picture, const QSize& box) {
    if (picture.isEmpty() || box.isEmpty()) return {};
    // For a 400×200 picture in a 100×100 box, the scale is min(0.25, 0.5) = 0.25, which gives
    // 100×50.
    const double scale =
        std::min(double(box.width()) / picture.width(), double(box.height()) / picture.height());
    // `min` keeps rounding from taking a side one pixel past the box.
    const QSize fitted(std::min(box.width(), int(std::lround(picture.width() * scale))),
                       std::min(box.height(), int(std::lround(picture.height() * scale))));
    return fitted.isEmpty() ? QSize() : fitted;
}

PictureBox::PictureBox(QWidget* parent)
    : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setMinimumSize(1, 1); // the pixmap never dictates the box's size
}

void PictureBox::showFile(const QString& path) {
    file_ = path;
    image_ = readPictureFile(path);
    fit();
}

QSize PictureBox::shownSize() const {
    const QPixmap shown = pixmap();
    return shown.isNull() ? QSize() : shown.size();
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit();
}

void PictureBox::fit() {
    const QSize fitted = image_.isNull() ? QSize() : fittedSize(image_.size(), size());
    if (fitted.isEmpty()) {
        clear();
        return;
    }
    // `fitted` already keeps the proportions, so the image is scaled to exactly that size.
    setPixmap(QPixmap::fromImage(image_.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

} // namespace karvento
