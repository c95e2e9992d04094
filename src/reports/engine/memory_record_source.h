#pragma once

#include "reports/engine/field_value.h"

#include <map>
#include <vector>

namespace karvento::reports {

std::string upperLabel(std::string_view label);

// A record source over rows held in memory (tests, benchmarks, small printouts).
class MemoryRecordSource : public RecordSource {
public:
    explicit MemoryRecordSource(std::vector<std::string> labels);

    void addRow(std::vector<FieldValue> row);
    std::size_t size() const { return rows_.size(); }

    bool next() override;
    FieldValue value(std::string_view label) const override;
    bool knows(std::string_view label) const override { return column(label) >= 0; }
    std::pair<FieldValue, FieldValue> limits(std::string_view label) override;

private:
    int column(std::string_view label) const;

    std::vector<std::string> labels_;
    std::vector<std::vector<FieldValue>> rows_;
    std::size_t current_ = 0;
    bool started_ = false;
};

// Program-wide values by name (GLO:EMPRESA, GLO:FECHA1 ...).
class MemoryValues : public ValueSource {
public:
    void set(std::string_view label, FieldValue value);
    FieldValue value(std::string_view label) const override;
    bool knows(std::string_view label) const override { return find(label) != nullptr; }
    const FieldValue* find(std::string_view label) const; // null when never set

private:
    std::map<std::string, FieldValue> values_;
};

// A report's own values (LOC:PROXIMO ...) laid over the record's: what a per-record computation hands to
// printDetail.
class OverlayValues : public ValueSource {
public:
    explicit OverlayValues(const ValueSource& base)
        : base_(base) {}
    void set(std::string_view label, FieldValue value) { own_.set(label, std::move(value)); }
    FieldValue value(std::string_view label) const override;
    bool knows(std::string_view label) const override { return own_.knows(label) || base_.knows(label); }

private:
    const ValueSource& base_;
    MemoryValues own_;
};

} // namespace karvento::reports
