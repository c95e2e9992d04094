#pragma once

#include "dictionary/view_reader.h"
#include "reports/engine/field_value.h"
#include "reports/engine/report_declaration.h"
#include "runtime/storage/table_file.h"

#include <map>
#include <optional>
#include <string>

namespace karvento {
struct Session;
class FileManager;
} // namespace karvento

namespace karvento::reports {

// A field's value as a report prints and adds it up.
FieldValue fieldValueOf(const Field& field);

// The records of a report's view read from the table files of the report's thread: the primary table in
// the order of its key (then of the fields appended to it), within the range, filtered by the database, a
// page at a time as the loop asks, so memory stays flat however many records match. Each joined table's
// record is read by key for every record and is blank when missing (a failed read is reported, then blank
// too). Values are those of the thread's record buffers (CAR:FECHA is t.CAR.FECHA), so a report's own
// per-record code sees the same record.
class TableRecordSource : public RecordSource {
public:
    static constexpr int pageSize = 100;

    // The filter takes its program-wide values from `globals` here, once: a change made while the report
    // runs does not reach it. The range is taken as the loop starts (the first limits() or next()), from
    // `globals` or from the thread's record buffers; `globals` must outlive the source.
    TableRecordSource(Session& t, const ReportView& view, const ValueSource& globals);
    ~TableRecordSource() override;
    TableRecordSource(const TableRecordSource&) = delete;
    TableRecordSource& operator=(const TableRecordSource&) = delete;

    // Empty when the view can be read; otherwise why not (unknown table, key or field, a bad filter).
    const std::string& error() const { return error_; }

    bool next() override;
    FieldValue value(std::string_view label) const override;
    bool knows(std::string_view label) const override { return find(label) != nullptr; }
    std::pair<FieldValue, FieldValue> limits(std::string_view label) override;

private:
    struct Row {
        std::int64_t rowid;
        RecordImage image;
    };

    bool use(FileManager& file);
    void checkRange();
    void takeRange();
    void takeTestedRange();
    bool holdFirstOfWhole();
    FieldValue limitValue(const std::string& name) const;
    void prepareFilter(const ReportView& view, const ValueSource& globals);
    void prepareJoins(const ReportView& view);
    bool readPage();
    bool readBlock();
    void hold(std::int64_t rowid, const Record& buffer);
    const Field* find(std::string_view label) const;

    Session& t_;
    const ValueSource& globals_;
    std::string rangeLow_, rangeHigh_;
    std::string testedLow_, testedHigh_;
    bool rangeTaken_ = false;
    std::optional<storage::ReadSpec> whole_; // the view without its tested range, once one is taken
    FileManager* primary_ = nullptr;
    std::vector<FileManager*> opened_;
    std::optional<ViewReader> reader_;
    std::vector<int> thenBy_; // fields ordering the records of one key value
    // The records read and not yet taken: page_[taken_, held_). Their storage is kept from page to page.
    std::vector<Row> page_;
    std::size_t taken_ = 0, held_ = 0;
    bool started_ = false;
    bool exhausted_ = false;
    std::vector<storage::SqlValue> lastPoint_; // where the last record read lies in the view's order
    std::int64_t lastRowid_ = 0;
    std::string error_;
    mutable std::map<std::string, const Field*, std::less<>> fields_;
};

} // namespace karvento::reports
