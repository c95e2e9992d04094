/*
 * Converts stored colours and window measures for the toolkit: a colour value held blue-first
 * becomes a QColor, a window font falls back to Liberation Sans, and DialogUnits turns a design's
 * units into pixels of a given font and back, rounding to the nearest pixel or unit.
 */
#include "common/window_look.h"

#include <QFontMetrics>
#include <cmath>

namespace karvento {

QColor bgrColor(std::uint32_t value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QFont windowFont(const QString& family, int points) {
    // A function-local static runs its initialiser once, so the substitutions are registered on
    // the first call only.
    static const bool substituted = [] {
        for (const char* name : {"MS Sans Serif", "Arial"})
            QFont::insertSubstitution(name, "Liberation Sans");
        return true;
    }();
    (void)substituted;
    QFont font(family, points);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    charWidth_ = metrics.averageCharWidth();
    height_ = metrics.height();
}

int DialogUnits::x(int units) const {
    // For example, an average character width of 6 pixels makes 8 units 12 pixels.
    return static_cast<int>(std::lround(units * charWidth_ / 4.0));
}
int DialogUnits::y(int units) const {
    // For example, a font height of 13 pixels makes 4 units 6.5, which rounds to 7 pixels.
    return static_cast<int>(std::lround(units * height_ / 8.0));
}
QRect DialogUnits::rect(const QRect& units) const {
    return QRect(x(units.x()), y(units.y()), x(units.width()), y(units.height()));
}
QSize DialogUnits::size(const QSize& units) const {
    return QSize(x(units.width()), y(units.height()));
}
int DialogUnits::unitsX(int pixels) const {
    return static_cast<int>(std::lround(pixels * 4.0 / charWidth_));
}
int DialogUnits::unitsY(int pixels) const {
    return static_cast<int>(std::lround(pixels * 8.0 / height_));
}

} // namespace karvento
