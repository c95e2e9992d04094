#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <cstdint>

namespace karvento {

// Colours are written blue first (00BBGGRRh): 00FF0000h is blue.
QColor bgrColor(std::uint32_t value);

// "MS Sans Serif" and "Arial" are served by Liberation Sans (same metrics as Arial).
QFont windowFont(const QString& family = QStringLiteral("MS Sans Serif"), int points = 8);

inline constexpr std::uint32_t WindowBackground = 0x00CDF5F5;
inline constexpr std::uint32_t MarkedFieldBackground = 0x00FEF5CD;
inline constexpr std::uint32_t MarkerColour = 0x00808080;
inline constexpr std::uint32_t GreenBarOdd = 0x00E7F2D5;

// Window units: x is a quarter of the font's average character width, y an eighth of its height.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    int x(int units) const;
    int y(int units) const;
    QRect rect(const QRect& units) const;
    QSize size(const QSize& units) const;
    int unitsX(int pixels) const;
    int unitsY(int pixels) const;

private:
    double charWidth_;
    double height_;
};

} // namespace karvento
