#pragma once

#include "platform/graph_data.h"
#include "platform/graph_settings.h"

#include <QChart>
#include <QImage>
#include <vector>

class QGraphicsRectItem;
class QGraphicsSimpleTextItem;

namespace karvento {

// The kind a chart is drawn as: its own, or its first series' when it has none. Kinds other than pie are
// drawn as lines.
GraphKind drawnKind(const GraphSettings& settings, const GraphData& data);
// Whether the X values run up the chart (the axes change places).
bool axesSwapped(const GraphSettings& settings, GraphKind kind);

// The chart the graph component shows for its series under its settings: a pie of the first series with
// nodes, or a line per series over two axes, with the title, the legend, the wallpaper and the node texts.
class GraphChart final : public QChart {
public:
    GraphChart(const GraphData& data, const GraphSettings& settings);

    GraphKind kind() const { return kind_; }
    // The node texts on show, in node order (series after series), and where they stand in the chart.
    std::vector<QString> shownTexts() const;
    std::vector<QRectF> textBoxes() const;
    bool textBackgrounds() const;

protected:
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;

private:
    struct NodeText {
        QGraphicsRectItem* box = nullptr;
        QGraphicsSimpleTextItem* text = nullptr;
        QAbstractSeries* series = nullptr;
        int node = 0;
    };

    void buildTitle();
    void buildLegend();
    void buildPie(const GraphSeries& series);
    void buildLines(const GraphData& data);
    void buildAxes(const GraphData& data);
    void addTexts(const GraphSeries& series, QAbstractSeries* drawn);
    void placeTexts();
    void paintWallpaper();
    QPointF textAnchor(const NodeText& text);

    GraphSettings settings_;
    GraphKind kind_;
    bool swapped_ = false;
    QImage wallpaper_;
    std::vector<NodeText> texts_;
    std::vector<double> pieAngles_; // middle angle of each slice, clockwise from twelve o'clock
};

// A value as the chart plots it: an amount too large for a double plots as 0.
double plottedValue(const Decimal& value);

// The colour of a series' n-th pie slice: the series' fill first, then colours of other hues.
QColor sliceColour(const QColor& fill, int index);

// A picture of that many pixels for the wallpaper: the picture stretched, tiled or centred on white.
QImage wallpaperPicture(const QImage& picture, QSize size, WallpaperMode mode);

// Draws a chart at that many pixels into a picture (scale: pixels per screen pixel, for print).
QImage renderChart(QChart& chart, QSize size, qreal scale = 1);

} // namespace karvento
