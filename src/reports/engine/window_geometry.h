#pragma once

#include <QString>

class QWidget;

namespace karvento::reports {

// Where the report windows keep their places; the INI manager implements it, tests keep them in memory.
class WindowGeometryStore {
public:
    virtual ~WindowGeometryStore() = default;
    // Puts the window where it was kept under `section`, when it was.
    virtual void restore(QWidget& window, const QString& section) = 0;
    virtual void keep(QWidget& window, const QString& section) = 0;
};

inline const QString kPreviewSection = QStringLiteral("_PreviewWindow_");
inline const QString kAskPagesSection = QStringLiteral("_PreviewAskPagesWindow_");

// Restores a window's stored position and size (when there is one) and keeps it when it is closed.
void restoreWindowGeometry(QWidget& window, WindowGeometryStore* store, const QString& section);
void storeWindowGeometry(QWidget& window, WindowGeometryStore* store, const QString& section);

} // namespace karvento::reports
