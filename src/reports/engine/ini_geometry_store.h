#pragma once

#include "reports/engine/window_geometry.h"

namespace karvento::reports {

// The report windows' places in the INI file (`INIMgr`), in window units of the window font, under the
// same keys every other window uses.
class IniGeometryStore : public WindowGeometryStore {
public:
    void restore(QWidget& window, const QString& section) override;
    void keep(QWidget& window, const QString& section) override;
};

IniGeometryStore& iniGeometry();

} // namespace karvento::reports
