#pragma once

#include <QImage>
#include <QString>

// Writes an 8-bit indexed image as a GIF file (Qt reads GIF but cannot write it).
bool writeGif(const QImage& image, const QString& path);
