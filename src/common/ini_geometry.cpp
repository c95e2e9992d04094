#include "common/ini_geometry.h"

#include "common/window_look.h"
#include "platform/ini_file.h"

#include <QWidget>
#include <QWindow>

namespace karvento {

namespace {
const QString Yes = QStringLiteral("Yes");
const QString No = QStringLiteral("No");
} // namespace

bool fetchWindowGeometry(IniManager& ini, const QString& section, QWidget* window, const DialogUnits& units,
                         bool resizable, bool designedMaximised) {
    const auto maximize = ini.fetch(section, QStringLiteral("Maximize"));
    if (!maximize || (*maximize != Yes && *maximize != No)) return false;
    if (designedMaximised && *maximize == No) window->showNormal();
    if (resizable) {
        const auto width = ini.fetch(section, QStringLiteral("Width"));
        const auto height = ini.fetch(section, QStringLiteral("Height"));
        if (width || height)
            window->resize(width ? units.x(width->toInt()) : window->width(),
                           height ? units.y(height->toInt()) : window->height());
    }
    // The place is the window's outer corner, as stored. A window of its own is placed by its frame: moved
    // before the window manager has framed it, its inside would land there instead, one title bar lower
    // than stored, and the window would creep up the screen at every restart. Moved last, as a resize
    // after it would place it again.
    const auto x = ini.fetch(section, QStringLiteral("XPos"));
    const auto y = ini.fetch(section, QStringLiteral("YPos"));
    if (x || y) {
        const QPoint at = window->pos();
        const QPoint to(x ? units.x(x->toInt()) : at.x(), y ? units.y(y->toInt()) : at.y());
        if (window->isWindow() && window->windowHandle())
            window->windowHandle()->setFramePosition(to);
        else
            window->move(to);
    }
    if (*maximize == Yes) window->showMaximized();
    if (ini.fetch(section, QStringLiteral("Minimize")) == Yes) window->showMinimized();
    return x || y;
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
