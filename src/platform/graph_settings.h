#pragma once

#include "platform/chart_page.h"

#include <QColor>
#include <QString>
#include <cstdint>

namespace karvento {

// The graph component's chart kinds, by the component's own codes.
enum class GraphKind : std::uint8_t {
    None = 0, // the chart takes its first series' own kind
    Scatter = 1,
    Line = 2,
    Area = 3,
    FloatingArea = 4,
    Column = 5,
    ColumnAccumulated = 6,
    Pie = 7,
    Bar = 8,
    BarAccumulated = 9,
    FloatingBar = 10,
    FloatingColumn = 11,
};

enum class GraphSubType : std::uint8_t { Plain = 0, Normalised = 1 };
enum class GraphFigure : std::uint8_t { Bar = 1, Cylinder = 2 };
enum class LegendPlace : std::uint8_t { None = 0, Left = 1, Right = 2, Top = 3, Bottom = 4 };
enum class WallpaperMode : std::uint8_t { None = 0, Stretched = 1, Tiled = 2, Centred = 3 };
enum class AxisStyle : std::uint8_t { None = 3, Standard = 4, Long = 12 };
// Rounded: the scale runs between round numbers, as word processors draw their charts.
enum class AxisScale : std::uint8_t { Linear = 1, Rounded = 2 };
enum class NodeMarker : std::uint8_t { None = 1, Square = 2, Triangle = 3, Circle = 4 };

// Kinds drawn with axes (everything but a pie), with node markers, and with a bar figure.
bool kindHasAxes(GraphKind kind);
bool kindHasMarkers(GraphKind kind);
bool kindHasFigure(GraphKind kind);
// Kinds whose axes change places by themselves when the chart becomes one of them (horizontal bars).
bool kindSwapsAxes(GraphKind kind);

struct GraphFont {
    QString family = QStringLiteral("Arial");
    int points = 10;
    QColor colour = Qt::black;
    bool bold = true;
    bool italic = false;
};

// A text the chart draws: its title and its axis names.
struct GraphText {
    QString text;
    GraphFont font;
    bool shown = true;

    void SetText(const QString& value) { text = value; }
    void SetFont(const GraphFont& value) { font = value; }
    // Changes the size alone; the other font values stay.
    void SetFontSize(int points) { font.points = points; }
};

inline GraphFont axisNameFont() {
    return GraphFont{QStringLiteral("Arial"), 8, Qt::black, false, false};
}

struct GraphPrinting {
    bool preview = true; // the page goes to the print hook (a preview) before the printer
    PaperOrientation orientation = PaperOrientation::Printer;
    bool frame = false;
    ChartPlacement placement; // "Print best fit" stretches whatever this says
};

// Everything that decides how the graph component draws its series. The members' defaults are the
// component's own; a chart's SetDefault changes what it needs, and the right-click menu changes them while
// the window is open.
struct GraphSettings {
    GraphKind kind = GraphKind::Line;
    bool swapAxes = false; // as asked with the chart kind
    bool autoSwap = true;  // the axes change places by themselves for kinds that need it
    GraphSubType subType = GraphSubType::Plain;
    GraphFigure figure = GraphFigure::Bar;
    GraphText title;
    bool threeD = true;
    int zoom = 100; // per cent of the region

    LegendPlace legend = LegendPlace::Bottom;
    bool legendBox = true;

    WallpaperMode wallpaper = WallpaperMode::Tiled;
    QString wallpaperFile; // empty: no wallpaper, whatever the mode

    AxisStyle axisStyle = AxisStyle::None;
    AxisScale axisScale = AxisScale::Linear;
    bool scaleMinMax = true; // the scale runs between the data's minimum and maximum, else it takes in 0
    bool grid = true;        // the plot area's frame; the grid lines need it too
    bool gridX = false;      // vertical lines at the X ticks
    bool gridY = false;      // horizontal lines at the Y ticks
    bool axisNames = true;
    GraphText xAxisName{{}, axisNameFont()};
    GraphText yAxisName{{}, axisNameFont()};
    QString yLabelPicture; // "n6.2"; empty: the values as they are
    QColor yAxisColour = Qt::black;

    NodeMarker marker = NodeMarker::Triangle;
    int markerRadius = 4;
    bool nodeValues = true;
    bool nodeLabels = false;
    bool nodeMinMax = false;
    bool nodeTextBackground = false;
    bool nodeTextBestPlace = false; // texts moved apart where they would overlap

    bool toolTips = false;
    bool readOutPosition = true; // the mouse position to the status read-out
    bool readOutNode = true;     // the node's name and value to the tool tip
    bool menu = true;

    GraphPrinting printing;
    bool saveWithTypeExtension = true;
};

} // namespace karvento
