/*
 * Applies the batch-size rules with integer comparisons only, doubling the size in afterBatch and
 * halving it in eventEnded.
 */
#include "reports/engine/batch_controller.h"

#include <climits>

namespace karvento::reports {

bool BatchController::afterBatch(long long elapsedMs) {
    // elapsedMs * 5 < kSliceMs * 4 means under 800 ms, tested without fractions. The INT_MAX / 2
    // bound keeps the doubling from overflowing.
    if (elapsedMs * 5 < kSliceMs * 4 && batchSize_ <= INT_MAX / 2) batchSize_ *= 2;
    return elapsedMs * 2 < kSliceMs;
}

void BatchController::eventEnded(long long elapsedMs) {
    if (elapsedMs * 2 > kSliceMs * 3 && batchSize_ > 1) batchSize_ /= 2;
}

} // namespace karvento::reports
