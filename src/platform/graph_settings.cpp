/*
 * Classifies chart kinds for the drawing code. Only Pie lacks axes, only Line and Scatter carry
 * markers, the six column and bar kinds get a figure, and the three bar kinds swap axes.
 */
#include "platform/graph_settings.h"

namespace karvento {

bool kindHasAxes(GraphKind kind) {
    return kind != GraphKind::Pie;
}

bool kindHasMarkers(GraphKind kind) {
    return kind == GraphKind::Line || kind == GraphKind::Scatter;
}

bool kindHasFigure(GraphKind kind) {
    switch (kind) {
    case GraphKind::Column:
    case GraphKind::ColumnAccumulated:
    case GraphKind::FloatingColumn:
    case GraphKind::Bar:
    case GraphKind::BarAccumulated:
    case GraphKind::FloatingBar:
        return true;
    default:
        return false;
    }
}

bool kindSwapsAxes(GraphKind kind) {
    return kind == GraphKind::Bar || kind == GraphKind::BarAccumulated || kind == GraphKind::FloatingBar;
}

} // namespace karvento
