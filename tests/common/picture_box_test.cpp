#include "common/picture_box.h"

#include <gtest/gtest.h>

namespace karvento {
namespace {

// The fitted size in one step: the whole box on one side, the picture's proportions kept, nothing for a
// picture or a box without size.
TEST(FittedSize, FillsTheBoxOnOneSideKeepingTheProportions) {
    const QSize box(362, 154);
    const struct {
        QSize picture;
        QSize fitted;
    } cases[] = {
        {{3000, 1000}, {362, 121}}, // reduced to the width
        {{1000, 3000}, {51, 154}},  // reduced to the height
        {{60, 40}, {231, 154}},     // enlarged
        {{1, 1}, {154, 154}},       // a tiny one too
        {{362, 154}, {362, 154}},
        {{1, 100000}, {}}, // less than a pixel across
        {{0, 0}, {}},
        {{-5, 10}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fittedSize(c.picture, box), c.fitted) << c.picture.width() << "x" << c.picture.height();
    EXPECT_EQ(fittedSize({60, 40}, {}), QSize());
}

} // namespace
} // namespace karvento
