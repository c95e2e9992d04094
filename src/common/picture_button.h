#pragma once

#include <QPushButton>

namespace karvento {

// A button that shows only a picture (the magnifier of lookups and file choosers). Its picture covers
// its face, so it draws the focus itself, as a frame in the selection's colour: the user always sees
// where a key goes.
class PictureButton : public QPushButton {
public:
    explicit PictureButton(const QIcon& icon, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace karvento
