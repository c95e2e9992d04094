/*
 * Turns font pixel measures into window units for declared windows: prompt widths without mnemonic
 * marks, entry widths from a character count, and the frame a tab sheet adds around pages of a
 * known size.
 */
#include "common/control_metrics.h"

#include <QTabWidget>
#include <algorithm>

namespace karvento {

int ControlMetrics::textWidth(const QString& text) const {
    return units_.unitsX(metrics_.horizontalAdvance(QString(text).remove(QLatin1Char('&')))) + 2;
}

int ControlMetrics::entryWidth(int chars) {
    // Example: 10 characters give 48 units, and 40 or more are capped at WidestEntry (168).
    return std::min(WidestEntry, chars * 4 + 8);
}

QSize sheetChrome(const QFont& font, const QStringList& tabs) {
    const DialogUnits units(font);
    QTabWidget scratch;
    scratch.setFont(font);
    const QSize page(units.x(200), units.y(100));
    for (const QString& tab : tabs) {
        auto* w = new QWidget;
        w->setMinimumSize(page);
        scratch.addTab(w, tab);
    }
    const QSize needed = scratch.minimumSizeHint();
    return QSize(units.unitsX(needed.width() - page.width()) + 1,
                 units.unitsY(needed.height() - page.height()) + 1);
}

} // namespace karvento
