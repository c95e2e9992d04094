/*
 * Drives one report's record loop as a state machine: Opening, then Looping after open() reads a
 * first record, or NoRecords; Finished once takeEvent reads past the last record; Cancelled from
 * Opening or Looping. open() must come first, takeEvent repeats per timer tick, and finish() is
 * only allowed once Finished. Progress is measured from the progress field of the current record.
 */
#include "reports/engine/report_run.h"

namespace karvento::reports {

ReportRun::ReportRun(const ReportLayout& layout, RecordSource& records, const ValueSource& globals,
                     std::string progressField)
    : records_(records)
    , globals_(globals)
    , progressField_(std::move(progressField))
    , engine_(layout, document_, globals) {}

bool ReportRun::open() {
    if (lookUps_) lookUps_();
    const auto [first, last] = records_.limits(progressField_);
    // The kind of the first limit decides the measure: text values use the text step, any other
    // kind is read as a number.
    textProgress_ = first.kind() == FieldValue::Kind::Text;
    if (textProgress_)
        textStep_.setLimits(first.text(), last.text());
    else
        numericStep_.setLimits(first.number().toDouble(), last.number().toDouble());
    // hasRecord_ means a record is read and not yet taken; the loop below takes it before reading
    // the next.
    hasRecord_ = records_.next();
    if (!hasRecord_) {
        state_ = State::NoRecords;
        return false;
    }
    state_ = State::Looping;
    measure();
    return true;
}

void ReportRun::measure() {
    const FieldValue value = records_.value(progressField_);
    percent_ =
        textProgress_ ? textStep_.percent(value.text()) : numericStep_.percent(value.number().toDouble());
}

ReportRun::State ReportRun::takeEvent(const std::function<long long()>& elapsedMs) {
    if (state_ != State::Looping) return state_;
    bool more = true;
    while (more && hasRecord_) {
        // Records go in batches of the controller's size; the outer loop keeps batching while
        // afterBatch allows within this event.
        for (int i = 0; i < batches_.batchSize() && hasRecord_; ++i) {
            if (takeRecord_)
                takeRecord_(engine_, records_, globals_);
            else
                engine_.printDetail(records_);
            ++recordsRead_;
            hasRecord_ = records_.next();
            // Measured only while a record is current, so after the last one the percent stays at
            // that record's value.
            if (hasRecord_) measure();
        }
        more = batches_.afterBatch(elapsedMs());
    }
    batches_.eventEnded(elapsedMs());
    if (!hasRecord_) state_ = State::Finished;
    return state_;
}

bool ReportRun::finish() {
    if (state_ != State::Finished) return false;
    engine_.printGrandTotal(records_);
    engine_.finish(records_);
    // No page means nothing to preview, even though the loop finished.
    return document_.pages.count() > 0;
}

void ReportRun::cancel() {
    // A run already Finished or NoRecords keeps its state; once Cancelled, takeEvent returns at
    // once.
    if (state_ == State::Looping || state_ == State::Opening) state_ = State::Cancelled;
}

} // namespace karvento::reports
