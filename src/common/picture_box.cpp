#include "common/picture_box.h"

#include "platform/picture_file.h"

#include <QPixmap>

namespace karvento {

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

void PictureBox::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit();
}

void PictureBox::fit() {
    if (image_.isNull()) {
        clear();
        return;
    }
    setPixmap(QPixmap::fromImage(image_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

} // namespace karvento
