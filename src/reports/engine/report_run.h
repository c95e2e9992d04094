#pragma once

#include "reports/engine/batch_controller.h"
#include "reports/engine/layout_engine.h"
#include "reports/engine/progress_step.h"

#include <functional>

namespace karvento::reports {

// The record loop of one report run, without any window: the progress window's timer calls takeEvent,
// which handles batches of records until the batch controller ends the event.
class ReportRun {
public:
    enum class State { Opening, Looping, Finished, Cancelled, NoRecords };
    // What is done with each record read: by default its detail band prints. A report that tests or
    // computes per record does so here, printing the detail (with any values of its own) or not. `globals`
    // are the program-wide values the report took when it started: its range tests read them, never the
    // values another window may have set since.
    using TakeRecord =
        std::function<void(LayoutEngine& engine, const RecordSource& record, const ValueSource& globals)>;
    // The report's own look-ups, run as the loop starts, before it takes its range and reads its first
    // record: a range bounded by a field of the record buffers takes the value they leave there.
    using LookUps = std::function<void()>;

    // `progressField` is the first sort field, whose value measures the progress.
    ReportRun(const ReportLayout& layout, RecordSource& records, const ValueSource& globals,
              std::string progressField);

    // Runs the look-ups, finds the progress limits and reads the first record; false (state NoRecords)
    // when there is none.
    bool open();
    void setTakeRecord(TakeRecord takeRecord) { takeRecord_ = std::move(takeRecord); }
    void setLookUps(LookUps lookUps) { lookUps_ = std::move(lookUps); }
    // One timer event; `elapsedMs` answers the milliseconds since the event began.
    State takeEvent(const std::function<long long()>& elapsedMs);
    // The close request after the last record: the grand-total band (closing the last group), then the
    // last page. Answers whether there is a page to preview.
    bool finish();
    void cancel();

    State state() const { return state_; }
    int percent() const { return percent_; }
    long long recordsRead() const { return recordsRead_; }
    const BatchController& batches() const { return batches_; }
    ReportDocument& document() { return document_; }

private:
    void measure();

    RecordSource& records_;
    const ValueSource& globals_;
    std::string progressField_;
    ReportDocument document_;
    LayoutEngine engine_;
    BatchController batches_;
    TakeRecord takeRecord_;
    LookUps lookUps_;
    bool textProgress_ = false;
    NumericStep numericStep_;
    TextStep textStep_;
    State state_ = State::Opening;
    bool hasRecord_ = false;
    int percent_ = 0;
    long long recordsRead_ = 0;
};

} // namespace karvento::reports
