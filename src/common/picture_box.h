#pragma once

#include <QImage>
#include <QLabel>
#include <QSize>

namespace karvento {

// The largest size with the picture's proportions that fits the box, worked out in one step; empty when
// the picture or the box has no size, or the picture fitted would be less than a pixel across.
QSize fittedSize(const QSize& picture, const QSize& box);

// An image control that shows a picture file fitted into the box (its proportions kept) and centred; a
// file that is no readable picture leaves the box empty.
class PictureBox : public QLabel {
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void showFile(const QString& path);
    const QString& file() const { return file_; }
    bool hasPicture() const { return !image_.isNull(); }
    // The size the picture is drawn at; empty when nothing is drawn.
    QSize shownSize() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();
    QString file_;
    QImage image_;
};

} // namespace karvento
