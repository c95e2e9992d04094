#pragma once

#include "platform/graph_data.h"
#include "platform/graph_settings.h"

#include <QChart>
#include <QImage>
#include <vector>

class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class QPieSeries;

namespace karvento {

// The kind a chart is drawn as: its own, or its first series' when it has none. Kinds other than pie are
// drawn as lines.
GraphKind drawnKind(const GraphSettings& settings, const GraphData& data);
// Whether the X values run up the chart (the axes change places).
bool axesSwapped(const GraphSettings& settings, GraphKind kind);

// The chart the graph component shows for its series under its settings: a pie of the first series with
// nodes, or a line per series over two axes, with the title, the legend, the wallpaper and the node texts.
// A pie names every slice: when its legend can't show every name whole where it is asked for, or when
// slice texts would overlap (those are then left out), a legend of its own stands beside the pie and lists
// each slice's name and value, in as many columns as it needs.
class GraphChart final : public QChart {
public:
    GraphChart(const GraphData& data, const GraphSettings& settings);

    GraphKind kind() const { return kind_; }
    // The node texts on show, in node order (series after series), and where they stand in the chart.
    std::vector<QString> shownTexts() const;
    std::vector<QRectF> textBoxes() const;
    bool textBackgrounds() const;
    // What the legend shows for each slice, and whether it stands beside the pie listing values; where
    // the legend beside shows each text.
    std::vector<QString> legendTexts() const;
    bool legendBeside() const { return beside_; }
    std::vector<QRectF> legendBoxes() const;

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
    void layOutPie();
    bool legendFits() const;
    void setLegendBeside(bool beside);
    void paintWallpaper();
    QPointF textAnchor(const NodeText& text);

    GraphSettings settings_;
    GraphKind kind_;
    bool swapped_ = false;
    QImage wallpaper_;
    std::vector<NodeText> texts_;
    std::vector<double> pieAngles_; // middle angle of each slice, clockwise from twelve o'clock
    QPieSeries* pie_ = nullptr;
    std::vector<QString> sliceNames_;
    std::vector<QColor> sliceColours_;
    std::vector<QGraphicsSimpleTextItem*> besideTexts_; // the legend beside the pie, a text a slice
    std::vector<QGraphicsRectItem*> besideSwatches_;
    QGraphicsRectItem* besideBox_ = nullptr;
    bool beside_ = false;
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
