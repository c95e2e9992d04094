#include "reports/engine/batch_controller.h"
#include "reports/engine/progress_step.h"

#include <gtest/gtest.h>
#include <vector>

namespace karvento::reports {
namespace {

TEST(NumericStep, PercentOfTheRangeTruncatedWithZeroShownAsOne) {
    NumericStep step;
    step.setLimits(100, 200);
    const std::pair<double, int> cases[] = {{100, 1},     {101, 1},   {101.9, 1}, {102, 2}, {150, 50},
                                            {199.99, 99}, {200, 100}, {260, 100}, {50, 1}};
    for (const auto& [value, percent] : cases)
        EXPECT_EQ(step.percent(value), percent) << value;
}

TEST(NumericStep, EqualLimitsShowHalf) {
    NumericStep step;
    step.setLimits(73000, 73000);
    EXPECT_EQ(step.percent(73000), 50);
}

TEST(TextStep, FourCharactersAfterTheCommonPrefixReadAsDigits) {
    TextStep step;
    step.setLimits("ABC", "abz");
    // After "AB": "C000" (12 * 36^3) up to "ZZZZ" (36^4 - 1); a record pads like the lower limit, so "M"
    // reads 22 * 36^3 and "Z" 35 * 36^3.
    const std::pair<const char*, int> cases[] = {{"ABC", 0},      {"abc", 0}, {"ABM", 41}, {"ABZ", 95},
                                                 {"ABZZZZ", 100}, {"AA", 0},  {"AB", 0}};
    for (const auto& [value, percent] : cases)
        EXPECT_EQ(step.percent(value), percent) << value;
}

TEST(TextStep, DigitsComeBeforeLettersAndAccentsCountAsTheirLetter) {
    TextStep codes;
    codes.setLimits("0001", "Z999");
    EXPECT_LT(codes.percent("5000"), codes.percent("A000"));
    EXPECT_EQ(codes.percent("\xC3\x89"), codes.percent("E")); // É
}

TEST(TextStep, EqualLimitsStillSpreadOverThePadding) {
    // The upper limit pads with Z, so one repeated value reads as the start of the range.
    TextStep same;
    same.setLimits("E1", "E1");
    EXPECT_EQ(same.percent("E1"), 0);
}

TEST(ProgressText, NumberThenCompleto) {
    EXPECT_EQ(percentText(45), "45% Completo");
    EXPECT_EQ(percentText(100), "100% Completo");
}

// Events of a timer where every record takes `msPerRecord`; answers the batch size at the start of each.
std::vector<int> batchSizes(BatchController& controller, const std::vector<int>& msPerRecord) {
    std::vector<int> sizes;
    for (int cost : msPerRecord) {
        sizes.push_back(controller.batchSize());
        long long elapsed = 0;
        bool more = true;
        while (more) {
            elapsed += static_cast<long long>(controller.batchSize()) * cost;
            more = controller.afterBatch(elapsed);
        }
        controller.eventEnded(elapsed);
    }
    return sizes;
}

TEST(BatchController, DoublesUnderFourFifthsEndsAfterHalfHalvesOverOneAndAHalf) {
    BatchController controller;
    // 1 ms a record: the first event doubles 1..256 (511 ms), the next doubles once more, then it holds.
    // Records turning slow (2 ms) make a 2,048 ms event, which halves the batch.
    EXPECT_EQ(batchSizes(controller, {1, 1, 1, 1, 2, 2}), (std::vector<int>{1, 512, 1024, 1024, 1024, 512}));
}

TEST(BatchController, ASlowFirstRecordKeepsOneRecordBatches) {
    BatchController controller;
    EXPECT_EQ(batchSizes(controller, {2000, 2000}), (std::vector<int>{1, 1}));
}

} // namespace
} // namespace karvento::reports
