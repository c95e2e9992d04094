#include "platform/images.h"

#include <QFile>

// Resources of a static library must be registered by hand; at namespace scope the macro cannot run.
static void registerImages() {
    Q_INIT_RESOURCE(images);
}

namespace karvento {

namespace {

QString resourcePath(const QString& name) {
    static const bool registered = (registerImages(), true);
    (void)registered;
    return QStringLiteral(":/images/") + name;
}

} // namespace

QIcon programIcon(const QString& name) {
    const QString path = resourcePath(name);
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

QPixmap programPicture(const QString& name) {
    const QString path = resourcePath(name);
    return QFile::exists(path) ? QPixmap(path) : QPixmap();
}

} // namespace karvento
