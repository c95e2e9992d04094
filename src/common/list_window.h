#pragma once

#include "common/browse_settings.h"
#include "common/window_manager.h"

#include <QColor>
#include <QString>
#include <vector>

namespace karvento {

// The controls of the usual list window, in their design order: the list, Insert, Change and Delete, the
// sheet with its tabs (the list lies over it), a View button when the list has one, Select and Close.
struct ListWindowLayout {
    QSize design{358, 256};         // dialog units
    std::vector<QString> tabs;      // their texts, in order
    std::vector<QColor> tabColours; // by tab; invalid or missing: the window's colour
    bool view = false;              // a View button ("&View", no tip)
};

struct ListWindowControls {
    int list = 0, insert = 0, change = 0, remove = 0, sheet = 0, view = 0, select = 0, close = 0;
    std::vector<int> tabs;

    // The settings of the list's buttons and where it lies.
    BrowseButtons buttons() const { return {insert, change, remove, view, select}; }
};

// Adds those controls to the window (call from its buildControls()) and makes the list the first field.
ListWindowControls addListWindowControls(WindowManager& window, const ListWindowLayout& layout);

} // namespace karvento
