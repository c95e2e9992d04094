#pragma once

namespace karvento::reports {

// Sizes the batches of records handled in one timer event so the progress window stays live: start at one
// record, double after a batch while the event is under four fifths of the slice, end the event once half
// the slice has passed, halve after an event that took over one and a half slices.
class BatchController {
public:
    static constexpr int kSliceMs = 1000;

    int batchSize() const { return batchSize_; }

    // After each batch, with the milliseconds since the event began: true to run another batch.
    bool afterBatch(long long elapsedMs);

    // When the event ends, with its whole duration.
    void eventEnded(long long elapsedMs);

private:
    int batchSize_ = 1;
};

} // namespace karvento::reports
