/*
 * Saves and restores report window geometry in the application's INI file through the shared
 * geometry helpers, measured in dialog units of the window font; iniGeometry() hands out one
 * process-wide store.
 */
#include "reports/engine/ini_geometry_store.h"

#include "common/ini_geometry.h"
#include "common/window_look.h"
#include "platform/ini_file.h"

namespace karvento::reports {

void IniGeometryStore::restore(QWidget& window, const QString& section) {
    karvento::fetchWindowGeometry(INIMgr(), section, &window, DialogUnits(windowFont()), true, false);
}

void IniGeometryStore::keep(QWidget& window, const QString& section) {
    karvento::storeWindowGeometry(INIMgr(), section, &window, DialogUnits(windowFont()), true);
}

IniGeometryStore& iniGeometry() {
    static IniGeometryStore store;
    return store;
}

} // namespace karvento::reports
