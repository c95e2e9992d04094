/*
 * Checks that value() is the clicked button's text without '&', and that setValue matches texts
 * loosely, so "month  " reads back as "Month". Text matching no button gives "". Only a click
 * emits chosen.
 */
#include "common/option_group.h"

#include <QRadioButton>
#include <gtest/gtest.h>

namespace karvento {
namespace {

TEST(OptionGroup, ValueIsTheChosenButtonsText) {
    OptionGroup group("&Payment", {"Month", "&Bimonthly", "Quarterly"});
    int chosen = 0;
    QObject::connect(&group, &OptionGroup::chosen, [&chosen] { ++chosen; });
    EXPECT_EQ(group.value(), "");
    group.option(1)->click();
    EXPECT_EQ(group.value(), "Bimonthly") << "without the '&'";
    EXPECT_EQ(chosen, 1);

    const std::pair<const char*, const char*> cases[] = {
        {"Quarterly", "Quarterly"}, {"month  ", "Month"}, {"Weekly", ""}, {"", ""}};
    for (const auto& [shown, value] : cases) {
        group.setValue(shown);
        EXPECT_EQ(group.value(), value) << shown;
    }
    EXPECT_EQ(chosen, 1) << "showing a value is no choice of the user";
}

} // namespace
} // namespace karvento
