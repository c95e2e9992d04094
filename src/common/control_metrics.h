#pragma once

#include "common/window_look.h"

#include <QFont>
#include <QFontMetrics>
#include <QSize>
#include <QString>
#include <QStringList>

namespace karvento {

// Entries show forty characters at most: longer values scroll within them.
inline constexpr int WidestEntry = 168;

// The measures the declared windows lay their controls out by, in window units.
class ControlMetrics {
public:
    explicit ControlMetrics(const QFont& font)
        : units_(font)
        , metrics_(font) {}
    // A prompt's text as shown (its mnemonic marks left out).
    int textWidth(const QString& text) const;
    // An entry showing `chars` characters.
    static int entryWidth(int chars);
    const DialogUnits& units() const { return units_; }

private:
    DialogUnits units_;
    QFontMetrics metrics_;
};

// What a sheet with those tabs adds around its pages (the tabs' bar, the frame), in window units.
QSize sheetChrome(const QFont& font, const QStringList& tabs);

} // namespace karvento
