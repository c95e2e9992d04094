// Sorting a list by a click on its column headings.
#include "common/browse_class.h"
#include "dictionary/file_manager.h"

#include <algorithm>

namespace karvento {

void BrowseClass::headerClick(int column, int modifiers) {
    if (!settings_.headerSort || column < 0 || column >= static_cast<int>(settings_.columns.size())) return;
    if (modifiers & Qt::ShiftModifier) {
        if (headerSort_.empty()) return;
        const std::vector<RecordImage> here =
            current_ >= 0 ? view_.rows[current_].images : std::vector<RecordImage>{};
        const std::int64_t rowid = current_ >= 0 ? view_.rows[current_].rowid : 0;
        clearHeaderSort();
        search_.clear();
        buildSpec();
        if (here.empty())
            loadFirst();
        else
            loadAround(pointOf(here[0]), rowid, current_);
        ResetFromView();
        return;
    }
    if (!sortFieldOf(column)) return;
    auto sorted = std::find_if(headerSort_.begin(), headerSort_.end(),
                               [column](const auto& s) { return s.first == column; });
    if (modifiers & Qt::ControlModifier) {
        if (sorted != headerSort_.end())
            sorted->second = !sorted->second;
        else
            headerSort_.emplace_back(column, false);
    } else {
        const bool descending = sorted != headerSort_.end() && !sorted->second;
        headerSort_ = {{column, descending}};
    }
    search_.clear();
    showSortHeadings();
    if (loadFirst()) ResetFromView();
}

// Only the primary table's fields can order the view: a column's own, or the one a computed column names.
const Field* BrowseClass::sortFieldOf(int column) const {
    const BrowseColumn& c = settings_.columns[column];
    const Field* field = c.computed ? c.sortField : c.field;
    return field && &field->owner() == &primary_.buffer() ? field : nullptr;
}

void BrowseClass::clearHeaderSort() {
    headerSort_.clear();
    showSortHeadings();
}

void BrowseClass::showSortHeadings() {
    if (!box_) return;
    for (int c = 0; c < static_cast<int>(headings_.size()); ++c) {
        QString heading = headings_[c];
        for (std::size_t place = 0; place < headerSort_.size(); ++place) {
            if (headerSort_[place].first != c) continue;
            heading += QLatin1Char('[');
            heading += QLatin1Char(headerSort_[place].second ? '-' : '+');
            if (headerSort_.size() > 1) heading += QString::number(place + 1);
            heading += QLatin1Char(']');
        }
        box_->setHeading(c, heading);
    }
}

} // namespace karvento
