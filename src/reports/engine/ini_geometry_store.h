#pragma once

#include "reports/engine/window_geometry.h"

namespace karvento::reports {

// The report windows' places in the INI file (`INIMgr`), in window units of the window font, under the
// same keys every other window uses.
class IniGeometryStore : public WindowGeometryStore {
public:
    std::optional<WindowGeometry> fetch(const QString& section) override;
    void store(const QString& section, const WindowGeometry& geometry) override;
};

IniGeometryStore& iniGeometry();

} // namespace karvento::reports
