/*
 * Builds the right-click menu as a tree of entries from the current settings and chart kind, finds
 * an entry by its path of captions, and carries a chosen entry back into the settings. Toggles and
 * options share one GraphChoice shape. A toggle's value is ignored and applyGraphChoice flips its
 * setting. An option carries the enum value it stands for, turned to int by code and cast back
 * when applied. Checked states are read from the settings on each build, so a menu built after a
 * choice shows that choice.
 */
#include "platform/graph_menu.h"

namespace karvento {

namespace {

// Every clickable entry carries a choice; the value defaults to 0, which toggles ignore.
GraphMenuEntry choice(const QString& caption, GraphItem item, int value = 0) {
    GraphMenuEntry e;
    e.caption = caption;
    e.choice = GraphChoice{item, value};
    return e;
}

// A toggle carries no value, since applying it flips the setting it names.
GraphMenuEntry check(const QString& caption, GraphItem item, bool on, bool enabled = true) {
    GraphMenuEntry e = choice(caption, item);
    e.checkable = true;
    e.checked = on;
    e.enabled = enabled;
    return e;
}

// One of several values: checked when it is the one in force.
GraphMenuEntry option(const QString& caption, GraphItem item, int value, int current, bool enabled = true) {
    // Options of one item differ only by value: the 100% zoom is checked only when s.zoom is 100,
    // and a zoom outside the list leaves none checked.
    GraphMenuEntry e = choice(caption, item, value);
    e.checkable = true;
    e.exclusive = true;
    e.checked = value == current;
    e.enabled = enabled;
    return e;
}

// A separator has neither caption nor choice, and findMenuEntry never matches it.
GraphMenuEntry separator() {
    GraphMenuEntry e;
    e.separator = true;
    return e;
}

// A submenu carries no choice of its own; with enabled false it is disabled as a whole.
GraphMenuEntry submenu(const QString& caption, std::vector<GraphMenuEntry> entries, bool enabled = true) {
    GraphMenuEntry e;
    e.caption = caption;
    e.entries = std::move(entries);
    e.enabled = enabled;
    return e;
}

// Turns an enum into the int a choice carries; applyGraphChoice casts it back, so each value must
// survive the round trip through int.
template <typename E> int code(E value) {
    return int(value);
}

} // namespace

std::vector<GraphMenuEntry> graphMenu(const GraphSettings& s, GraphKind kind) {
    // With the menu setting off the answer is empty, whatever the kind.
    if (!s.menu) return {};
    // Which parts apply depends only on the kind passed in, not on the settings.
    const bool axes = kindHasAxes(kind);
    const bool markers = kindHasMarkers(kind);
    const int marker = code(s.marker);
    const int legend = code(s.legend);
    const int axis = code(s.axisStyle);
    const int wallpaper = code(s.wallpaper);
    std::vector<GraphMenuEntry> menu;
    menu.push_back(check(QStringLiteral("Title"), GraphItem::Title, s.title.shown));
    std::vector<GraphMenuEntry> zooms;
    for (int percent : {500, 300, 200, 100, 50, 25})
        zooms.push_back(
            option(QString::number(percent) + QLatin1Char('%'), GraphItem::Zoom, percent, s.zoom));
    menu.push_back(submenu(QStringLiteral("Zoom"), std::move(zooms)));
    // Figure is disabled as a whole when the kind has no figure, and Axis likewise below when it
    // has no axes.
    menu.push_back(submenu(
        QStringLiteral("Figure"),
        {option(QStringLiteral("Bar"), GraphItem::Figure, code(GraphFigure::Bar), code(s.figure)),
         option(QStringLiteral("Cylinder"), GraphItem::Figure, code(GraphFigure::Cylinder), code(s.figure))},
        kindHasFigure(kind)));
    menu.push_back(check(QStringLiteral("3D Effect"), GraphItem::ThreeD, s.threeD));
    // Title, Zoom, 3D Effect, Legend and Wallpaper are never disabled.
    menu.push_back(
        submenu(QStringLiteral("Legend"),
                {option(QStringLiteral("Bottom"), GraphItem::Legend, code(LegendPlace::Bottom), legend),
                 option(QStringLiteral("Top"), GraphItem::Legend, code(LegendPlace::Top), legend),
                 option(QStringLiteral("Left"), GraphItem::Legend, code(LegendPlace::Left), legend),
                 option(QStringLiteral("Right"), GraphItem::Legend, code(LegendPlace::Right), legend),
                 option(QStringLiteral("None"), GraphItem::Legend, code(LegendPlace::None), legend),
                 separator(), check(QStringLiteral("Box"), GraphItem::LegendBox, s.legendBox)}));
    menu.push_back(submenu(
        QStringLiteral("Axis"),
        {option(QStringLiteral("Standard"), GraphItem::Axis, code(AxisStyle::Standard), axis),
         option(QStringLiteral("Long"), GraphItem::Axis, code(AxisStyle::Long), axis),
         option(QStringLiteral("None"), GraphItem::Axis, code(AxisStyle::None), axis), separator(),
         check(QStringLiteral("Axis name"), GraphItem::AxisName, s.axisNames), separator(),
         check(QStringLiteral("Grid"), GraphItem::Grid, s.grid),
         check(QStringLiteral("Grid X"), GraphItem::GridX, s.gridX),
         check(QStringLiteral("Grid Y"), GraphItem::GridY, s.gridY), separator(),
         option(QStringLiteral("Scale linear"), GraphItem::Scale, code(AxisScale::Linear), code(s.axisScale)),
         option(QStringLiteral("Scale as MS Word"), GraphItem::Scale, code(AxisScale::Rounded),
                code(s.axisScale)),
         separator(), check(QStringLiteral("Scale min/max"), GraphItem::ScaleMinMax, s.scaleMinMax)},
        axes));
    // Under Node only the four marker shapes follow markers; Minimum/Maximum and the text toggles
    // stay enabled for every kind.
    menu.push_back(submenu(
        QStringLiteral("Node"),
        {option(QStringLiteral("Square"), GraphItem::Marker, code(NodeMarker::Square), marker, markers),
         option(QStringLiteral("Triangle"), GraphItem::Marker, code(NodeMarker::Triangle), marker, markers),
         option(QStringLiteral("Circle"), GraphItem::Marker, code(NodeMarker::Circle), marker, markers),
         option(QStringLiteral("None"), GraphItem::Marker, code(NodeMarker::None), marker, markers),
         separator(), check(QStringLiteral("Minimum/Maximum"), GraphItem::MinMax, s.nodeMinMax),
         check(QStringLiteral("Show a label"), GraphItem::NodeLabels, s.nodeLabels),
         check(QStringLiteral("Show a value"), GraphItem::NodeValues, s.nodeValues),
         check(QStringLiteral("Show a background"), GraphItem::NodeBackground, s.nodeTextBackground)}));
    menu.push_back(submenu(
        QStringLiteral("Wallpaper"),
        {option(QStringLiteral("Stretched"), GraphItem::Wallpaper, code(WallpaperMode::Stretched), wallpaper),
         option(QStringLiteral("Tiled"), GraphItem::Wallpaper, code(WallpaperMode::Tiled), wallpaper),
         option(QStringLiteral("Centered"), GraphItem::Wallpaper, code(WallpaperMode::Centred), wallpaper),
         option(QStringLiteral("None"), GraphItem::Wallpaper, code(WallpaperMode::None), wallpaper)}));
    // Print and save entries have no check state; applyGraphChoice leaves them to the caller.
    menu.push_back(separator());
    menu.push_back(choice(QStringLiteral("Print"), GraphItem::Print));
    menu.push_back(choice(QStringLiteral("Print best fit"), GraphItem::PrintBestFit));
    menu.push_back(separator());
    menu.push_back(choice(QStringLiteral("Save"), GraphItem::Save));
    menu.push_back(choice(QStringLiteral("Save As..."), GraphItem::SaveAs));
    return menu;
}

// Walks one level per caption. An empty path, a caption not found, or a path running past an entry
// with no entries answers null.
const GraphMenuEntry* findMenuEntry(const std::vector<GraphMenuEntry>& entries, const QStringList& path) {
    const std::vector<GraphMenuEntry>* level = &entries;
    const GraphMenuEntry* found = nullptr;
    for (const QString& caption : path) {
        found = nullptr;
        // When captions repeat at one level, the last match is kept.
        for (const GraphMenuEntry& e : *level)
            if (!e.separator && e.caption == caption) found = &e;
        if (!found) return nullptr;
        level = &found->entries;
    }
    return found;
}

bool applyGraphChoice(GraphSettings& s, const GraphChoice& c) {
    // Toggles flip their setting whatever the value; options store the value cast back to their
    // enum.
    switch (c.item) {
    case GraphItem::Title:
        s.title.shown = !s.title.shown;
        return true;
    case GraphItem::Zoom:
        s.zoom = c.value;
        return true;
    case GraphItem::Figure:
        s.figure = GraphFigure(c.value);
        return true;
    case GraphItem::ThreeD:
        s.threeD = !s.threeD;
        return true;
    case GraphItem::Legend:
        s.legend = LegendPlace(c.value);
        return true;
    case GraphItem::LegendBox:
        s.legendBox = !s.legendBox;
        return true;
    case GraphItem::Axis:
        s.axisStyle = AxisStyle(c.value);
        return true;
    case GraphItem::AxisName:
        s.axisNames = !s.axisNames;
        return true;
    case GraphItem::Grid:
        s.grid = !s.grid;
        return true;
    case GraphItem::GridX:
        s.gridX = !s.gridX;
        return true;
    case GraphItem::GridY:
        s.gridY = !s.gridY;
        return true;
    case GraphItem::Scale:
        s.axisScale = AxisScale(c.value);
        return true;
    case GraphItem::ScaleMinMax:
        s.scaleMinMax = !s.scaleMinMax;
        return true;
    case GraphItem::Marker:
        s.marker = NodeMarker(c.value);
        return true;
    case GraphItem::MinMax:
        s.nodeMinMax = !s.nodeMinMax;
        return true;
    case GraphItem::NodeLabels:
        s.nodeLabels = !s.nodeLabels;
        return true;
    case GraphItem::NodeValues:
        s.nodeValues = !s.nodeValues;
        return true;
    case GraphItem::NodeBackground:
        s.nodeTextBackground = !s.nodeTextBackground;
        return true;
    case GraphItem::Wallpaper:
        s.wallpaper = WallpaperMode(c.value);
        return true;
    case GraphItem::Print:
    case GraphItem::PrintBestFit:
    case GraphItem::Save:
    case GraphItem::SaveAs:
        // These change no setting; the caller prints or saves.
        return false;
    }
    // Reached only for an item outside the enum, which likewise asks for no redraw.
    return false;
}

} // namespace karvento
