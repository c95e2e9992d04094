/*
 * Builds HostChart values for bar and pie charts, and keeps Decimal totals in 1-based slots.
 */
#include "platform/host_chart.h"

namespace karvento {

HostChart HostChart::bars(const QRect& place, const QString& labelsText, const QString& title,
                          std::vector<Decimal> values, const QString& footer) {
    HostChart chart;
    chart.kind = Kind::Bars;
    chart.place = place;
    chart.title = title;
    chart.footer = footer;
    // An empty labels text leaves the list empty, where split would have given one empty label.
    if (!labelsText.isEmpty()) chart.labels = labelsText.split(QLatin1Char('|'));
    chart.values = std::move(values);
    return chart;
}

HostChart HostChart::pie(const QRect& place, const QString& footer, const QStringList& names,
                         std::vector<Decimal> values) {
    HostChart chart;
    chart.kind = Kind::Pie;
    chart.place = place;
    chart.footer = footer;
    chart.labels = names;
    // Values past MaxPieValues are dropped while all names are kept, so the legend can list more
    // names than there are slices.
    if (values.size() > MaxPieValues) values.resize(MaxPieValues);
    chart.values = std::move(values);
    return chart;
}

HostChart HostChart::movedTo(const QRect& other) const {
    HostChart moved = *this;
    moved.place = other;
    return moved;
}

void SlotTotals::add(int slot, const Decimal& amount) {
    // Slots are 1-based. Zero, negative slots and slots past the count are ignored; with three
    // slots, slot 3 writes values_[2].
    if (slot < 1 || std::size_t(slot) > values_.size()) return;
    values_[std::size_t(slot - 1)] += amount;
}

void SlotTotals::clear() {
    for (Decimal& value : values_)
        value = Decimal();
}

} // namespace karvento
