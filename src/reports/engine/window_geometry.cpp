#include "reports/engine/window_geometry.h"

#include <QWidget>

namespace karvento::reports {

void restoreWindowGeometry(QWidget& window, WindowGeometryStore* store, const QString& section) {
    if (!store) return;
    const std::optional<WindowGeometry> stored = store->fetch(section);
    if (!stored || !stored->rect.isValid()) return;
    window.setGeometry(stored->rect);
}

void storeWindowGeometry(const QWidget& window, WindowGeometryStore* store, const QString& section) {
    if (!store) return;
    store->store(section, {window.normalGeometry().isValid() ? window.normalGeometry() : window.geometry(),
                           window.isMaximized(), window.isMinimized()});
}

} // namespace karvento::reports
