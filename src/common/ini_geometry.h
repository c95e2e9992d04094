#pragma once

#include <QString>

class QWidget;

namespace karvento {

class IniManager;
class DialogUnits;

// `INIMgr.Fetch(procedure, window)`: applies the remembered state, position and size (window units).
// Nothing happens unless "Maximize" reads "Yes" or "No"; answers whether a place was applied.
bool fetchWindowGeometry(IniManager& ini, const QString& section, QWidget* window, const DialogUnits& units,
                         bool resizable, bool designedMaximised);
// `INIMgr.Update(procedure, window)`: stores them when the window closes; position and size only for a
// window neither maximised nor minimised (the size only when resizable), removed otherwise.
void storeWindowGeometry(IniManager& ini, const QString& section, QWidget* window, const DialogUnits& units,
                         bool resizable);

} // namespace karvento
