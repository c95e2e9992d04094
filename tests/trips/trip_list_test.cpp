/*
 * Tests the trip list opened from the frame's menu and toolbar. The first test covers its single
 * running instance, headings, order, row colours, buttons, step locator and column sort, and that
 * it saves no geometry. The second covers deleting a trip, which removes its sales but keeps its
 * expense lines.
 */
#include "common/window_look.h"
#include "platform/ini_file.h"
#include "trips_fixture.h"

namespace karvento {
namespace {

class TripList : public TripsTest {};

TEST_F(TripList, TripsShowByNumberInOneRunningList) {
    addTrip({"T2", "V2", "C2", "Saltillo", "Monterrey", 85});
    addTrip({"T1", "V1", "C1", "Monterrey", "Torreon", 1234});
    // A trip with an empty number never shows in the list.
    addTrip({"", "V3"}); // a trip without a number
    addTrip({"t3", "V1", "", "Monterrey", "Laredo", 230});
    addTrip({"S9", "V4", "", "Laredo", "Saltillo", 40});
    BrowseBox* b = openList();
    ASSERT_NE(b, nullptr);
    pick(TravelsItem);
    pick(TravelsTool);
    EXPECT_EQ(windowsTitled(listTitle), 1) << "one running instance from the menu and the toolbar";

    const QStringList headings{"Number", "Vehicle", "Driver", "Start", "End", "From", "To", "Miles"};
    for (int c = 0; c < headings.size(); ++c)
        EXPECT_EQ(b->heading(c), headings[c]);
    EXPECT_EQ(column(b), (std::vector<QString>{"S9", "T1", "T2", "t3"})) << "by number, the one without none";
    // Miles are shown with a thousands separator.
    EXPECT_EQ(column(b, 7), (std::vector<QString>{"40", "1,234", "85", "230"}));
    EXPECT_EQ(b->cellBackground(0, 7), bgrColor(GreenBarOdd));
    // Rows alternate background: the first gets the odd green-bar colour and the second another.
    EXPECT_EQ(b->cellBackground(1, 0), bgrColor(0x00FFFFFF));
    EXPECT_EQ(window(listTitle)->findChild<QTabWidget*>()->tabText(0), "By number");
    EXPECT_EQ(button(listTitle, "&Select"), nullptr);
    EXPECT_EQ(button(listTitle, "&View"), nullptr);

    typeInto(b, "t");
    // Typing a letter highlights the first number at or after it.
    EXPECT_EQ(highlighted(b), "T1") << "the step locator: the first number from that letter on";
    typeInto(b, "s");
    EXPECT_EQ(highlighted(b), "S9");
    // Sorting by the miles column is numeric (85 before 230), and the heading gets a [+] mark.
    clickHeader(b, 7);
    EXPECT_EQ(b->heading(7), "Miles[+]");
    EXPECT_EQ(column(b, 7), (std::vector<QString>{"40", "85", "230", "1,234"}));
    clickHeader(b, 7);
    EXPECT_EQ(column(b, 7), (std::vector<QString>{"1,234", "230", "85", "40"})) << "again: the other way";

    click(listTitle, "&Close");
    EXPECT_EQ(window(listTitle), nullptr);
    EXPECT_FALSE(INIMgr().fetch("Viajes", "Width").has_value()) << "the list keeps no geometry";
}

TEST_F(TripList, DeletingATripTakesItsSalesAndKeepsItsExpenses) {
    addTrip({"T1"});
    addTrip({"T2"});
    addExpense("T1", "10.00", "10");
    addExpense("T2", "20.00", "20");
    addSale("T1", "5.00");
    addSale("T2", "6.00");
    BrowseBox* b = openList();
    ASSERT_NE(b, nullptr);
    // The confirmation is answered Yes ahead of time, before Delete asks.
    boxes.answers = {ButtonYes};
    click(listTitle, "&Delete");
    ASSERT_EQ(boxes.titles(), (std::vector<std::string>{"Confirmar Borrado"}));
    EXPECT_EQ(window(changeForm), nullptr) << "the form never opens";
    EXPECT_EQ(column(b), (std::vector<QString>{"T2"}));
    // T1 is gone from the table as well as from the list.
    EXPECT_FALSE(readTrip("T1"));
    EXPECT_EQ(sales(), (std::vector<std::string>{"T2|6.00|0.00|6.00"}));
    EXPECT_EQ(expenses(), (std::vector<std::string>{"T1|10.00|0.00|10", "T2|20.00|0.00|20"}))
        << "its expense lines stay";
}

} // namespace
} // namespace karvento
