#include "reports/engine/ini_geometry_store.h"

#include "common/window_look.h"
#include "platform/ini_file.h"

namespace karvento::reports {

namespace {

const QString Yes = QStringLiteral("Yes");
const QString No = QStringLiteral("No");

} // namespace

std::optional<WindowGeometry> IniGeometryStore::fetch(const QString& section) {
    IniManager& ini = INIMgr();
    const auto maximize = ini.fetch(section, QStringLiteral("Maximize"));
    if (!maximize || (*maximize != Yes && *maximize != No)) return std::nullopt;
    const DialogUnits units(windowFont());
    WindowGeometry geometry;
    geometry.maximized = *maximize == Yes;
    geometry.minimized = ini.fetch(section, QStringLiteral("Minimize")) == Yes;
    const auto x = ini.fetch(section, QStringLiteral("XPos"));
    const auto y = ini.fetch(section, QStringLiteral("YPos"));
    const auto width = ini.fetch(section, QStringLiteral("Width"));
    const auto height = ini.fetch(section, QStringLiteral("Height"));
    if (x && y && width && height)
        geometry.rect = QRect(units.x(x->toInt()), units.y(y->toInt()), units.x(width->toInt()),
                              units.y(height->toInt()));
    return geometry;
}

void IniGeometryStore::store(const QString& section, const WindowGeometry& geometry) {
    const DialogUnits units(windowFont());
    const bool placed = !geometry.maximized && !geometry.minimized && geometry.rect.isValid();
    const auto value = [placed](int v) {
        return placed ? std::optional<QString>(QString::number(v)) : std::nullopt;
    };
    INIMgr().apply({
        {section, QStringLiteral("Maximize"), geometry.maximized ? Yes : No},
        {section, QStringLiteral("Minimize"), geometry.minimized ? Yes : No},
        {section, QStringLiteral("XPos"), value(units.unitsX(geometry.rect.x()))},
        {section, QStringLiteral("YPos"), value(units.unitsY(geometry.rect.y()))},
        {section, QStringLiteral("Width"), value(units.unitsX(geometry.rect.width()))},
        {section, QStringLiteral("Height"), value(units.unitsY(geometry.rect.height()))},
    });
}

IniGeometryStore& iniGeometry() {
    static IniGeometryStore store;
    return store;
}

} // namespace karvento::reports
