#pragma once

#include "platform/user_file.h"

#include <QImage>
#include <QString>

namespace karvento {

// Reads a picture file for showing: only a regular file is read (a device or pipe never blocks the
// window), its size is bounded by Qt's image allocation limit, and anything that is no readable image
// answers a null image.
QImage readPictureFile(const QString& path);

// Writes the picture in the format ("PNG", "JPEG", "BMP"); the file is replaced only when complete.
Written writePictureFile(const QImage& image, const QString& path, const char* format);

} // namespace karvento
