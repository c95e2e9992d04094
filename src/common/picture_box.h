#pragma once

#include <QImage>
#include <QLabel>

namespace karvento {

// An image control that shows a picture file scaled into the box with its proportions kept; a file
// that is no readable picture leaves the box empty.
class PictureBox : public QLabel {
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void showFile(const QString& path);
    const QString& file() const { return file_; }
    bool hasPicture() const { return !image_.isNull(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();
    QString file_;
    QImage image_;
};

} // namespace karvento
