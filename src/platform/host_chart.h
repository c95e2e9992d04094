#pragma once

#include "runtime/decimal.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

namespace karvento {

// A chart a window puts at a place of its own: labelled bars, or a pie with a legend. What the window
// gives is kept whole: the texts uncut and the values exact.
struct HostChart {
    enum class Kind { Bars, Pie };
    static constexpr std::size_t MaxPieValues = 10;

    Kind kind = Kind::Bars;
    QRect place;                 // pixels inside the window
    QString title;               // above the chart
    QString footer;              // below it
    QStringList labels;          // one a bar, in bar order; or the legend's names, in value order
    std::vector<Decimal> values; // one a bar, or one a slice

    // Bars, one a value, labelled from a text of labels separated by '|'.
    static HostChart bars(const QRect& place, const QString& labelsText, const QString& title,
                          std::vector<Decimal> values, const QString& footer = QString());
    // A pie of at most ten values (any beyond them are left out) with a legend of every name given: names
    // after the last value stand in the legend with a slice of no size.
    static HostChart pie(const QRect& place, const QString& footer, const QStringList& names,
                         std::vector<Decimal> values);

    // The chart at another place, values and texts as they are.
    HostChart movedTo(const QRect& other) const;
    bool operator==(const HostChart&) const = default;
};

// Totals kept exactly in numbered slots (1 the first), as a chart's values: an amount for a slot
// outside 1..count is left out, never written elsewhere.
class SlotTotals {
public:
    explicit SlotTotals(std::size_t count)
        : values_(count) {}
    void add(int slot, const Decimal& amount);
    void clear();
    const std::vector<Decimal>& values() const { return values_; }

private:
    std::vector<Decimal> values_;
};

} // namespace karvento
