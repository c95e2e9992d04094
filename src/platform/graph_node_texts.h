#pragma once

#include "platform/graph_data.h"

#include <QRectF>
#include <QString>
#include <vector>

namespace karvento {

// What the chart writes at each node of a series, one text a node (empty: nothing): the node's name
// ("Show a label"), then its value ("Show a value"); with "Minimum/Maximum" the lowest and highest nodes
// are marked "Min" and "Max" and show their value in any case (no marks when all nodes are equal).
std::vector<QString> nodeTexts(const GraphSeries& series, const GraphSettings& settings);

// The texts' boxes moved apart ("best place"): each box that overlaps one placed before it moves down
// below it, or up above the box it overlaps when that keeps it inside bounds better.
std::vector<QRectF> spreadTexts(const std::vector<QRectF>& boxes, const QRectF& bounds);

} // namespace karvento
