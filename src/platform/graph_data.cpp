/*
 * Holds a chart's series and a current index that routes new nodes. add and search move the index,
 * addNode appends to the series it names, and clear drops everything and leaves none current.
 */
#include "platform/graph_data.h"

#include <algorithm>

namespace karvento {

void GraphData::clear() {
    series_.clear();
    current_ = -1;
}

GraphSeries& GraphData::add(const QString& name, GraphKind kind) {
    GraphSeries& series = series_.emplace_back();
    series.name = name;
    series.kind = kind;
    // The new series is current at once; the returned reference lasts only until the next add
    // grows the vector.
    current_ = int(series_.size()) - 1;
    return series;
}

bool GraphData::search(const QString& name, bool digitsAsNumber) {
    const bool digits =
        !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) { return c.isDigit(); });
    // Here a digit name is only a number: with three series "2" makes the second current, while
    // "0", "4" or a number too large for qlonglong answer false without trying names.
    if (digitsAsNumber && digits) {
        bool ok = false;
        const qlonglong number = name.toLongLong(&ok);
        if (!ok || number < 1 || number > qlonglong(series_.size())) return false;
        current_ = int(number - 1);
        return true;
    }
    for (std::size_t i = 0; i < series_.size(); ++i) {
        if (series_[i].name == name) {
            current_ = int(i);
            return true;
        }
    }
    return false;
}

GraphSeries* GraphData::current() {
    return current_ >= 0 ? &series_[std::size_t(current_)] : nullptr;
}

bool GraphData::addNode(const GraphNode& node) {
    GraphSeries* series = current();
    if (!series) return false;
    series->nodes.push_back(node);
    return true;
}

bool GraphData::empty() const {
    // True also when there are no series at all.
    return std::all_of(series_.begin(), series_.end(), [](const GraphSeries& s) { return s.nodes.empty(); });
}

NodeExtremes nodeExtremes(const GraphSeries& series) {
    NodeExtremes e;
    for (std::size_t i = 0; i < series.nodes.size(); ++i) {
        const Decimal& y = series.nodes[i].y;
        // Strict comparisons keep the first of equals: heights 3, 1, 1, 5 give lowest 1 and
        // highest 3.
        if (e.lowest < 0 || y < series.nodes[std::size_t(e.lowest)].y) e.lowest = int(i);
        if (e.highest < 0 || y > series.nodes[std::size_t(e.highest)].y) e.highest = int(i);
    }
    return e;
}

} // namespace karvento
