/*
 * Hands a window's geometry to the store's restore or keep under the given section; without a
 * store both calls do nothing.
 */
#include "reports/engine/window_geometry.h"

namespace karvento::reports {

void restoreWindowGeometry(QWidget& window, WindowGeometryStore* store, const QString& section) {
    if (store) store->restore(window, section);
}

void storeWindowGeometry(QWidget& window, WindowGeometryStore* store, const QString& section) {
    if (store) store->keep(window, section);
}

} // namespace karvento::reports
