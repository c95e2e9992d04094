#pragma once

#include "platform/graph_settings.h"
#include "runtime/decimal.h"

#include <QColor>
#include <QString>
#include <vector>

namespace karvento {

// One value of a series: its height, its place along the X axis and its name. Type and cluster are kept as
// given; no chart kind the component draws uses them.
struct GraphNode {
    Decimal y;
    Decimal x;
    int type = 0;
    QString name;
    int cluster = 0;
    bool operator==(const GraphNode&) const = default;
};

struct GraphSeries {
    QString name;
    GraphKind kind = GraphKind::None; // counts only when the chart has no kind of its own
    QColor fill = QColor(128, 0, 0);
    QColor secondFill;
    int fillStyle = 0;
    std::vector<GraphNode> nodes;
    bool operator==(const GraphSeries&) const = default;
};

// The series a chart draws, and which one takes the next nodes.
class GraphData {
public:
    void clear();
    // Appends a series, which becomes the current one.
    GraphSeries& add(const QString& name, GraphKind kind);
    // Makes the series of that name current; with digitsAsNumber a name of digits only is the series'
    // number (1 the first). Answers whether there was one; the current series stays otherwise.
    bool search(const QString& name, bool digitsAsNumber);
    GraphSeries* current();
    // Appends a node to the current series; false when there is none.
    bool addNode(const GraphNode& node);

    const std::vector<GraphSeries>& series() const { return series_; }
    bool empty() const;
    bool operator==(const GraphData&) const = default;

private:
    std::vector<GraphSeries> series_;
    int current_ = -1;
};

// The lowest and highest node heights of a series, as node indexes (the first of equals); -1 without nodes.
struct NodeExtremes {
    int lowest = -1;
    int highest = -1;
};
NodeExtremes nodeExtremes(const GraphSeries& series);

} // namespace karvento
