#pragma once

#include <QRect>
#include <QString>
#include <optional>

class QWidget;

namespace karvento::reports {

// A window's place as the INI file keeps it, under a section named after the window.
struct WindowGeometry {
    QRect rect;
    bool maximized = false;
    bool minimized = false;
};

// Where the report windows keep their geometry; the INI manager implements it, tests keep it in memory.
class WindowGeometryStore {
public:
    virtual ~WindowGeometryStore() = default;
    virtual std::optional<WindowGeometry> fetch(const QString& section) = 0;
    virtual void store(const QString& section, const WindowGeometry& geometry) = 0;
};

inline const QString kPreviewSection = QStringLiteral("_PreviewWindow_");
inline const QString kAskPagesSection = QStringLiteral("_PreviewAskPagesWindow_");

// Restores a window's stored position and size (when there is one) and keeps it when it is closed.
void restoreWindowGeometry(QWidget& window, WindowGeometryStore* store, const QString& section);
void storeWindowGeometry(const QWidget& window, WindowGeometryStore* store, const QString& section);

} // namespace karvento::reports
