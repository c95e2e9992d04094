/*
 * Builds the text drawn at each node of a series and moves overlapping text boxes apart. nodeTexts
 * uses nodeExtremes to find the highest and lowest nodes, then joins each node's marks, name and
 * value with spaces. spreadTexts takes the boxes measured for those texts in node order and places
 * each one against the boxes already placed.
 */
#include "platform/graph_node_texts.h"

namespace karvento {

std::vector<QString> nodeTexts(const GraphSeries& series, const GraphSettings& settings) {
    // Nodes are marked only when the highest node's y is strictly greater than the lowest's. When
    // all values are equal, or extremes.highest is negative, no node is marked.
    const NodeExtremes extremes = nodeExtremes(series);
    const bool marked =
        settings.nodeMinMax && extremes.highest >= 0 &&
        series.nodes[std::size_t(extremes.highest)].y > series.nodes[std::size_t(extremes.lowest)].y;
    std::vector<QString> texts;
    texts.reserve(series.nodes.size());
    for (std::size_t i = 0; i < series.nodes.size(); ++i) {
        const GraphNode& node = series.nodes[i];
        const bool highest = marked && int(i) == extremes.highest;
        const bool lowest = marked && int(i) == extremes.lowest;
        QStringList parts;
        if (highest) parts << QStringLiteral("Max");
        if (lowest) parts << QStringLiteral("Min");
        if (settings.nodeLabels && !node.name.trimmed().isEmpty()) parts << node.name.trimmed();
        // A marked node shows its value even with nodeValues off. For example, the highest node
        // named "Jan" with labels on gives "Max Jan" followed by its value.
        if (settings.nodeValues || highest || lowest) parts << QString::fromStdString(node.y.toString());
        texts.push_back(parts.join(QLatin1Char(' ')));
    }
    return texts;
}

std::vector<QRectF> spreadTexts(const std::vector<QRectF>& boxes, const QRectF& bounds) {
    std::vector<QRectF> placed;
    placed.reserve(boxes.size());
    for (QRectF box : boxes) {
        // Each move clears one box placed before; as many moves as boxes clear them all.
        for (std::size_t tries = 0; tries <= placed.size(); ++tries) {
            const QRectF* hit = nullptr;
            for (const QRectF& other : placed)
                if (!box.isEmpty() && box.intersects(other)) hit = &other;
            if (!hit) break;
            const QRectF below = box.translated(0, hit->bottom() - box.top());
            const QRectF above = box.translated(0, hit->top() - box.bottom());
            // The box goes below unless that runs past the bottom of bounds while above still
            // fits. For example, with bounds 0..100, hit 80..95 and a box 10 high, below ends at
            // 105 and above starts at 70, so the box goes above.
            box = (below.bottom() <= bounds.bottom() || above.top() < bounds.top()) ? below : above;
        }
        // A box that still overlaps after the tries is kept where the last move left it.
        placed.push_back(box);
    }
    return placed;
}

} // namespace karvento
