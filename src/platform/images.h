#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace karvento {

// The icons and pictures shipped with the program, by the names windows give them ("AUTO.ico",
// "lupa.gif"); an unknown name gives an empty icon or picture.
QIcon programIcon(const QString& name);
QPixmap programPicture(const QString& name);

} // namespace karvento
