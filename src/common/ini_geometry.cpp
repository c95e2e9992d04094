#include "common/ini_geometry.h"

#include "common/window_look.h"
#include "platform/ini_file.h"

#include <QWidget>

namespace karvento {

namespace {
const QString Yes = QStringLiteral("Yes");
const QString No = QStringLiteral("No");
} // namespace

void fetchWindowGeometry(IniManager& ini, const QString& section, QWidget* window, const DialogUnits& units,
                         bool resizable, bool designedMaximised) {
    const auto maximize = ini.fetch(section, QStringLiteral("Maximize"));
    if (!maximize || (*maximize != Yes && *maximize != No)) return;
    if (designedMaximised && *maximize == No) window->showNormal();
    const auto x = ini.fetch(section, QStringLiteral("XPos"));
    const auto y = ini.fetch(section, QStringLiteral("YPos"));
    if (x || y) {
        const QPoint at = window->pos();
        window->move(x ? units.x(x->toInt()) : at.x(), y ? units.y(y->toInt()) : at.y());
    }
    if (resizable) {
        const auto width = ini.fetch(section, QStringLiteral("Width"));
        const auto height = ini.fetch(section, QStringLiteral("Height"));
        if (width || height)
            window->resize(width ? units.x(width->toInt()) : window->width(),
                           height ? units.y(height->toInt()) : window->height());
    }
    if (*maximize == Yes) window->showMaximized();
    if (ini.fetch(section, QStringLiteral("Minimize")) == Yes) window->showMinimized();
}

void storeWindowGeometry(IniManager& ini, const QString& section, QWidget* window, const DialogUnits& units,
                         bool resizable) {
    const bool maximised = window->isMaximized();
    const bool minimised = window->isMinimized();
    const bool placed = !maximised && !minimised;
    const QRect normal = window->geometry();
    auto value = [](bool written, int v) {
        return written ? std::optional<QString>(QString::number(v)) : std::nullopt;
    };
    ini.apply({
        {section, QStringLiteral("Maximize"), maximised ? Yes : No},
        {section, QStringLiteral("Minimize"), minimised ? Yes : No},
        {section, QStringLiteral("XPos"), value(placed, units.unitsX(window->x()))},
        {section, QStringLiteral("YPos"), value(placed, units.unitsY(window->y()))},
        {section, QStringLiteral("Width"), value(placed && resizable, units.unitsX(normal.width()))},
        {section, QStringLiteral("Height"), value(placed && resizable, units.unitsY(normal.height()))},
    });
}

} // namespace karvento
