#pragma once

#include "runtime/picture.h"

#include <QFontMetricsF>
#include <QString>

namespace karvento {

// The widest text the picture shows a value with in that font: its fullest date, time or number (the '#'
// of one too large included), every digit the font's widest. A text picture shows whatever text it is
// given, cut to its width: it has none (empty).
QString widestShown(const Picture& picture, const QFontMetricsF& metrics);

} // namespace karvento
