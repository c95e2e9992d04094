#pragma once

#include "platform/graph_settings.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace karvento {

// What a choice of the graph component's right-click menu changes or does.
enum class GraphItem : std::uint8_t {
    Title,
    Zoom,
    Figure,
    ThreeD,
    Legend,
    LegendBox,
    Axis,
    AxisName,
    Grid,
    GridX,
    GridY,
    Scale,
    ScaleMinMax,
    Marker,
    MinMax,
    NodeLabels,
    NodeValues,
    NodeBackground,
    Wallpaper,
    Print,
    PrintBestFit,
    Save,
    SaveAs,
};

// One choice: the item and, for items of several values, the value chosen (a zoom, a legend place...).
struct GraphChoice {
    GraphItem item = GraphItem::Title;
    int value = 0;
    bool operator==(const GraphChoice&) const = default;
};

// An entry of the menu: a choice, a submenu (entries) or a separator. Entries that do not apply to the
// chart's kind are disabled; a submenu that does not apply is disabled as a whole.
struct GraphMenuEntry {
    QString caption;
    std::optional<GraphChoice> choice;
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
    bool exclusive = false; // one of several values: choosing it unchecks the others
    bool separator = false;
    std::vector<GraphMenuEntry> entries;
};

// The right-click menu for a chart of that kind under those settings; empty when the menu is off.
std::vector<GraphMenuEntry> graphMenu(const GraphSettings& settings, GraphKind kind);

// The entry at that path of captions ({"Legend", "None"}); null when the menu has none.
const GraphMenuEntry* findMenuEntry(const std::vector<GraphMenuEntry>& entries, const QStringList& path);

// Changes the settings as the choice says; answers whether the chart must be drawn again (printing and
// saving change nothing).
bool applyGraphChoice(GraphSettings& settings, const GraphChoice& choice);

} // namespace karvento
