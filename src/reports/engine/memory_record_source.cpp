/*
 * Holds report rows and named values in memory behind the record and value source interfaces.
 * Labels are kept upper-cased and matched regardless of case. Rows are filled with addRow, walked
 * with next and read at the current row by value, while OverlayValues puts its own values in front
 * of another source.
 */
#include "reports/engine/memory_record_source.h"

#include <cctype>

namespace karvento::reports {

std::string upperLabel(std::string_view label) {
    std::string out(label);
    // The cast keeps bytes above 127 from reaching toupper as negative values.
    for (char& c : out)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

MemoryRecordSource::MemoryRecordSource(std::vector<std::string> labels) {
    for (const std::string& label : labels)
        labels_.push_back(upperLabel(label));
}

void MemoryRecordSource::addRow(std::vector<FieldValue> row) {
    // Pads a short row with empty values or drops extra cells, so every row has one cell per label
    // for value and limits to index.
    row.resize(labels_.size());
    rows_.push_back(std::move(row));
}

bool MemoryRecordSource::next() {
    // The first call stays on row 0 and later calls move on but stop at the end: with two rows,
    // next returns true, true, then false from then on.
    if (started_ && current_ < rows_.size()) ++current_;
    started_ = true;
    return current_ < rows_.size();
}

int MemoryRecordSource::column(std::string_view label) const {
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        const std::string& known = labels_[i];
        if (known.size() != label.size()) continue;
        bool same = true;
        for (std::size_t c = 0; c < known.size() && same; ++c)
            same = known[c] == char(std::toupper(static_cast<unsigned char>(label[c])));
        // Stored labels are already upper-cased, so only the asked label is converted; the first
        // matching label wins.
        if (same) return int(i);
    }
    return -1;
}

FieldValue MemoryRecordSource::value(std::string_view label) const {
    const int at = column(label);
    if (at < 0 || current_ >= rows_.size()) return {};
    return rows_[current_][std::size_t(at)];
}

std::pair<FieldValue, FieldValue> MemoryRecordSource::limits(std::string_view label) {
    const int at = column(label);
    if (at < 0 || rows_.empty()) return {};
    // Takes the first and last rows, wherever the current row stands.
    return {rows_.front()[std::size_t(at)], rows_.back()[std::size_t(at)]};
}

void MemoryValues::set(std::string_view label, FieldValue value) {
    values_[upperLabel(label)] = std::move(value);
}

FieldValue MemoryValues::value(std::string_view label) const {
    const FieldValue* found = find(label);
    return found ? *found : FieldValue{};
}

const FieldValue* MemoryValues::find(std::string_view label) const {
    const auto found = values_.find(upperLabel(label));
    return found == values_.end() ? nullptr : &found->second;
}

FieldValue OverlayValues::value(std::string_view label) const {
    const FieldValue* own = own_.find(label);
    // An own value hides the base's value for the same label.
    return own ? *own : base_.value(label);
}

} // namespace karvento::reports
