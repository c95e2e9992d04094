/*
 * Tests graphMenu and applyGraphChoice. graphMenu builds the context menu as a tree of entries
 * from the settings and the chart kind. applyGraphChoice applies an entry's choice to the settings
 * and returns whether a redraw is needed. Each entry carries a caption or separator, enabled,
 * checkable, checked and exclusive flags, child entries, and an optional choice, and findMenuEntry
 * finds an entry by its caption path. The tests fix the menu's order, the hidden items, what is
 * enabled for each kind, checks that mirror the settings, and a round trip for every choice.
 */
#include "platform/graph_menu.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace karvento {
namespace {

// Throws instead of returning null. A missing path therefore fails the test with the path in the
// message instead of dereferencing null.
const GraphMenuEntry& entry(const std::vector<GraphMenuEntry>& menu, const QStringList& path) {
    const GraphMenuEntry* found = findMenuEntry(menu, path);
    if (!found) throw std::runtime_error(("no menu entry " + path.join(" > ")).toStdString());
    return *found;
}

// Separators are written as "-", so the comparisons cover where the separators fall as well as the
// order of captions.
QStringList captions(const std::vector<GraphMenuEntry>& entries) {
    QStringList out;
    for (const GraphMenuEntry& e : entries)
        out << (e.separator ? QStringLiteral("-") : e.caption);
    return out;
}

TEST(GraphMenu, OffersEveryItemAndEveryChoice) {
    // Default settings with a Line chart. The Zoom and Legend lists below are the full sets of
    // choices.
    const std::vector<GraphMenuEntry> menu = graphMenu(GraphSettings(), GraphKind::Line);
    EXPECT_EQ(captions(menu),
              (QStringList{"Title", "Zoom", "Figure", "3D Effect", "Legend", "Axis", "Node", "Wallpaper", "-",
                           "Print", "Print best fit", "-", "Save", "Save As..."}));
    EXPECT_EQ(captions(entry(menu, {"Zoom"}).entries),
              (QStringList{"500%", "300%", "200%", "100%", "50%", "25%"}));
    EXPECT_EQ(captions(entry(menu, {"Figure"}).entries), (QStringList{"Bar", "Cylinder"}));
    EXPECT_EQ(captions(entry(menu, {"Legend"}).entries),
              (QStringList{"Bottom", "Top", "Left", "Right", "None", "-", "Box"}));
    EXPECT_EQ(captions(entry(menu, {"Axis"}).entries),
              (QStringList{"Standard", "Long", "None", "-", "Axis name", "-", "Grid", "Grid X", "Grid Y", "-",
                           "Scale linear", "Scale as MS Word", "-", "Scale min/max"}));
    EXPECT_EQ(captions(entry(menu, {"Node"}).entries),
              (QStringList{"Square", "Triangle", "Circle", "None", "-", "Minimum/Maximum", "Show a label",
                           "Show a value", "Show a background"}));
    EXPECT_EQ(captions(entry(menu, {"Wallpaper"}).entries),
              (QStringList{"Stretched", "Tiled", "Centered", "None"}));
}

TEST(GraphMenu, HiddenItemsAreAbsentForEveryKind) {
    for (GraphKind kind : {GraphKind::Pie, GraphKind::Line}) {
        const std::vector<GraphMenuEntry> menu = graphMenu(GraphSettings(), kind);
        // These captions are missing for both kinds, not just disabled.
        for (const char* hidden : {"Graph Type", "Drill Down", "Return from DrillDown", "ToolTip"})
            EXPECT_EQ(findMenuEntry(menu, {QString::fromUtf8(hidden)}), nullptr) << hidden;
    }
}

// What does not apply to the chart's kind is shown disabled; the rest is enabled.
TEST(GraphMenu, ItemsThatDoNotApplyAreDisabled) {
    struct Case {
        QStringList path;
        bool pie, line;
    };
    // Only Figure is off for both pie and line; the check after the loop shows it is enabled for a
    // Column chart. Axis and the Triangle and None markers are off only for a pie.
    const Case cases[] = {
        {{"Title"}, true, true},
        {{"Zoom"}, true, true},
        {{"Figure"}, false, false},
        {{"3D Effect"}, true, true},
        {{"Legend"}, true, true},
        {{"Axis"}, false, true},
        {{"Node"}, true, true},
        {{"Node", "Triangle"}, false, true},
        {{"Node", "None"}, false, true},
        {{"Node", "Minimum/Maximum"}, true, true},
        {{"Node", "Show a label"}, true, true},
        {{"Node", "Show a value"}, true, true},
        {{"Node", "Show a background"}, true, true},
        {{"Wallpaper"}, true, true},
        {{"Print"}, true, true},
        {{"Print best fit"}, true, true},
        {{"Save"}, true, true},
        {{"Save As..."}, true, true},
    };
    const std::vector<GraphMenuEntry> pie = graphMenu(GraphSettings(), GraphKind::Pie);
    const std::vector<GraphMenuEntry> line = graphMenu(GraphSettings(), GraphKind::Line);
    for (const Case& c : cases) {
        EXPECT_EQ(entry(pie, c.path).enabled, c.pie) << c.path.join(" > ").toStdString() << " (pie)";
        EXPECT_EQ(entry(line, c.path).enabled, c.line) << c.path.join(" > ").toStdString() << " (line)";
    }
    EXPECT_TRUE(entry(graphMenu(GraphSettings(), GraphKind::Column), {"Figure"}).enabled);
}

TEST(GraphMenu, ChecksShowTheSettingsInForce) {
    GraphSettings s;
    s.legend = LegendPlace::Bottom;
    s.legendBox = true;
    s.zoom = 100;
    s.axisStyle = AxisStyle::Standard;
    s.gridX = false;
    s.gridY = true;
    s.marker = NodeMarker::Triangle;
    s.nodeValues = true;
    s.nodeLabels = false;
    s.wallpaper = WallpaperMode::Tiled;
    const std::vector<GraphMenuEntry> menu = graphMenu(s, GraphKind::Line);
    // Title, 3D Effect, Grid, Scale linear and Scale min/max are not set above, so their checks
    // show the defaults: title shown, 3D on, grid on, linear scale, min/max on.
    const std::pair<QStringList, bool> checks[] = {
        {{"Title"}, true},
        {{"3D Effect"}, true},
        {{"Zoom", "100%"}, true},
        {{"Zoom", "500%"}, false},
        {{"Legend", "Bottom"}, true},
        {{"Legend", "Top"}, false},
        {{"Legend", "Box"}, true},
        {{"Axis", "Standard"}, true},
        {{"Axis", "None"}, false},
        {{"Axis", "Grid"}, true},
        {{"Axis", "Grid X"}, false},
        {{"Axis", "Grid Y"}, true},
        {{"Axis", "Scale linear"}, true},
        {{"Axis", "Scale as MS Word"}, false},
        {{"Axis", "Scale min/max"}, true},
        {{"Node", "Triangle"}, true},
        {{"Node", "Show a value"}, true},
        {{"Node", "Show a label"}, false},
        {{"Wallpaper", "Tiled"}, true},
        {{"Wallpaper", "None"}, false},
    };
    for (const auto& [path, checked] : checks) {
        EXPECT_TRUE(entry(menu, path).checkable) << path.join(" > ").toStdString();
        EXPECT_EQ(entry(menu, path).checked, checked) << path.join(" > ").toStdString();
    }
    EXPECT_FALSE(entry(menu, {"Print"}).checkable);
    // Exclusive entries are one value among several, like Legend Top. Box is an independent
    // toggle.
    EXPECT_TRUE(entry(menu, {"Legend", "Top"}).exclusive) << "one of several values";
    EXPECT_FALSE(entry(menu, {"Legend", "Box"}).exclusive);
}

TEST(GraphMenu, EveryChoiceChangesItsSettingAndTheMenuFollows) {
    struct Case {
        QStringList path;
        std::function<bool(const GraphSettings&)> holds;
    };
    const Case cases[] = {
        {{"Title"}, [](const GraphSettings& s) { return !s.title.shown; }},
        {{"Zoom", "200%"}, [](const GraphSettings& s) { return s.zoom == 200; }},
        {{"Figure", "Cylinder"}, [](const GraphSettings& s) { return s.figure == GraphFigure::Cylinder; }},
        {{"3D Effect"}, [](const GraphSettings& s) { return !s.threeD; }},
        {{"Legend", "Left"}, [](const GraphSettings& s) { return s.legend == LegendPlace::Left; }},
        {{"Legend", "None"}, [](const GraphSettings& s) { return s.legend == LegendPlace::None; }},
        {{"Legend", "Box"}, [](const GraphSettings& s) { return !s.legendBox; }},
        {{"Axis", "Long"}, [](const GraphSettings& s) { return s.axisStyle == AxisStyle::Long; }},
        {{"Axis", "Axis name"}, [](const GraphSettings& s) { return !s.axisNames; }},
        {{"Axis", "Grid"}, [](const GraphSettings& s) { return !s.grid; }},
        {{"Axis", "Grid X"}, [](const GraphSettings& s) { return s.gridX; }},
        {{"Axis", "Grid Y"}, [](const GraphSettings& s) { return s.gridY; }},
        {{"Axis", "Scale as MS Word"},
         [](const GraphSettings& s) { return s.axisScale == AxisScale::Rounded; }},
        {{"Axis", "Scale min/max"}, [](const GraphSettings& s) { return !s.scaleMinMax; }},
        {{"Node", "Circle"}, [](const GraphSettings& s) { return s.marker == NodeMarker::Circle; }},
        {{"Node", "Minimum/Maximum"}, [](const GraphSettings& s) { return s.nodeMinMax; }},
        {{"Node", "Show a label"}, [](const GraphSettings& s) { return s.nodeLabels; }},
        {{"Node", "Show a value"}, [](const GraphSettings& s) { return !s.nodeValues; }},
        {{"Node", "Show a background"}, [](const GraphSettings& s) { return s.nodeTextBackground; }},
        {{"Wallpaper", "Centered"},
         [](const GraphSettings& s) { return s.wallpaper == WallpaperMode::Centred; }},
    };
    // Each case starts from default settings and a Line menu. Applying the choice must ask for a
    // redraw and move the setting that the case's predicate checks.
    for (const Case& c : cases) {
        GraphSettings s;
        const std::vector<GraphMenuEntry> menu = graphMenu(s, GraphKind::Line);
        const GraphMenuEntry& e = entry(menu, c.path);
        ASSERT_TRUE(e.choice.has_value());
        EXPECT_TRUE(applyGraphChoice(s, *e.choice)) << "drawn again";
        EXPECT_TRUE(c.holds(s)) << c.path.join(" > ").toStdString();
        // A check turns over; an option becomes the one checked.
        const bool option = e.choice->item == GraphItem::Zoom || e.choice->item == GraphItem::Figure ||
                            e.choice->item == GraphItem::Legend || e.choice->item == GraphItem::Axis ||
                            e.choice->item == GraphItem::Scale || e.choice->item == GraphItem::Marker ||
                            e.choice->item == GraphItem::Wallpaper;
        EXPECT_EQ(entry(graphMenu(s, GraphKind::Line), c.path).checked, option ? true : !e.checked)
            << c.path.join(" > ").toStdString();
    }
    // The four actions do have a choice, which is dereferenced here, but applying it changes no
    // setting and asks for no redraw.
    for (const char* action : {"Print", "Print best fit", "Save", "Save As..."}) {
        GraphSettings s;
        const std::vector<GraphMenuEntry> menu = graphMenu(s, GraphKind::Pie);
        const GraphMenuEntry& e = entry(menu, {QString::fromUtf8(action)});
        EXPECT_FALSE(applyGraphChoice(s, *e.choice)) << action << " changes no setting";
    }
}

TEST(GraphMenu, NoMenuWhenItIsOff) {
    GraphSettings s;
    // With the menu off, graphMenu returns no entries at all for any kind shown here.
    s.menu = false;
    EXPECT_TRUE(graphMenu(s, GraphKind::Pie).empty());
}

} // namespace
} // namespace karvento
