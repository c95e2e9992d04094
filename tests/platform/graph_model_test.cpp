/*
 * Tests the data and layout helpers behind the chart. GraphData holds named series and adds each
 * node to the series last found by search. nodeExtremes and nodeTexts decide which nodes carry Min
 * and Max marks and what text each node shows. spreadTexts moves overlapping text boxes up or
 * down. axisRange and axisLabel give axis limits, ticks, and tick labels.
 */
#include "platform/graph_data.h"
#include "platform/graph_node_texts.h"
#include "platform/graph_scale.h"

#include <gtest/gtest.h>

namespace karvento {
namespace {

Decimal dec(const char* text) {
    return *Decimal::parse(text);
}

// Builds a node from its y text, x, and name, with the other two fields set to zero.
GraphNode node(const char* y, int x, const char* name) {
    return GraphNode{dec(y), Decimal(x), 0, QString::fromUtf8(name), 0};
}

TEST(GraphData, NodesGoToTheCurrentSeriesFoundByNameOrNumber) {
    GraphData data;
    // A node cannot be added before any series exists, and it is refused.
    EXPECT_FALSE(data.addNode(node("1", 1, "A"))) << "no series yet";
    data.add("Reparaciones", GraphKind::Line);
    data.add("2024", GraphKind::Line);
    EXPECT_TRUE(data.search("Reparaciones", true));
    EXPECT_TRUE(data.addNode(node("10.50", 1, "T1")));
    // Digits alone are the series' number when asked so, its name otherwise.
    EXPECT_TRUE(data.search("2", true));
    EXPECT_TRUE(data.addNode(node("3", 1, "by number")));
    // No series is named "2", so the search fails, and the current series stays the second one.
    EXPECT_FALSE(data.search("2", false));
    EXPECT_TRUE(data.search("2024", false));
    EXPECT_TRUE(data.addNode(node("4", 2, "by name")));
    // Only two series exist, so a failed search leaves 2024 current, and the next node goes there.
    EXPECT_FALSE(data.search("3", true)) << "there is no third series";
    EXPECT_FALSE(data.search("Tickets", true));
    EXPECT_TRUE(data.addNode(node("5", 3, "still the current one")));

    ASSERT_EQ(data.series().size(), 2u);
    EXPECT_EQ(data.series()[0].nodes, std::vector<GraphNode>{node("10.50", 1, "T1")});
    ASSERT_EQ(data.series()[1].nodes.size(), 3u);
    EXPECT_EQ(data.series()[1].nodes[2].name, "still the current one");
    EXPECT_FALSE(data.empty());
    data.clear();
    EXPECT_TRUE(data.series().empty());
    EXPECT_FALSE(data.addNode(node("1", 1, "A")));
}

TEST(GraphData, ExtremesAreTheFirstOfEqualNodes) {
    GraphSeries s;
    // An empty series gives -1.
    EXPECT_EQ(nodeExtremes(s).lowest, -1);
    s.nodes = {node("5", 1, "a"), node("-2", 2, "b"), node("9", 3, "c"), node("-2", 4, "d"),
               node("9", 5, "e")};
    // -2 appears at indices 1 and 3, and 9 at 2 and 4. The first of each is reported, so lowest is
    // 1 and highest is 2.
    EXPECT_EQ(nodeExtremes(s).lowest, 1);
    EXPECT_EQ(nodeExtremes(s).highest, 2);
}

TEST(GraphNodeTexts, TheSettingsChooseNameValueAndMarks) {
    GraphSeries s;
    // The trailing spaces of the first name are trimmed, and the empty name leaves the value with
    // no leading space.
    s.nodes = {node("12.50", 1, "T01       "), node("3.00", 2, ""), node("40.25", 3, "T03")};
    struct Case {
        bool labels, values, minMax;
        std::vector<QString> texts;
    };
    // The Min and Max marks carry the value even when values are off, and the Max node also
    // carries its label when labels are on: "Max T03 40.25". Nodes with no text shown get an empty
    // string.
    const Case cases[] = {
        {false, true, false, {"12.50", "3.00", "40.25"}},
        {true, false, false, {"T01", "", "T03"}},
        {true, true, false, {"T01 12.50", "3.00", "T03 40.25"}},
        {false, false, true, {"", "Min 3.00", "Max 40.25"}},
        {true, false, true, {"T01", "Min 3.00", "Max T03 40.25"}},
        {false, false, false, {"", "", ""}},
    };
    for (const Case& c : cases) {
        GraphSettings settings;
        settings.nodeLabels = c.labels;
        settings.nodeValues = c.values;
        settings.nodeMinMax = c.minMax;
        EXPECT_EQ(nodeTexts(s, settings), c.texts) << c.labels << c.values << c.minMax;
    }
}

// When all nodes are equal, no node is lowest or highest, so no marks appear.
TEST(GraphNodeTexts, EqualNodesHaveNoMarks) {
    GraphSeries s;
    s.nodes = {node("0.00", 1, "a"), node("0.00", 2, "b")};
    GraphSettings settings;
    settings.nodeValues = false;
    settings.nodeMinMax = true;
    EXPECT_EQ(nodeTexts(s, settings), (std::vector<QString>{"", ""}));
}

TEST(GraphNodeTexts, BestPlaceLeavesNoTwoTextsOverlapping) {
    const QRectF bounds(0, 0, 400, 300);
    const std::vector<QRectF> boxes = {QRectF(100, 100, 40, 12), QRectF(110, 104, 40, 12),
                                       QRectF(105, 98, 40, 12), QRectF(300, 10, 40, 12)};
    // The first three boxes overlap one another, so the later ones move vertically. The first box
    // and the distant fourth box keep their places.
    const std::vector<QRectF> placed = spreadTexts(boxes, bounds);
    ASSERT_EQ(placed.size(), boxes.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(placed[i].size(), boxes[i].size());
        EXPECT_EQ(placed[i].x(), boxes[i].x()) << "texts move up or down only";
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(placed[i].intersects(placed[j])) << i << " over " << j;
    }
    EXPECT_EQ(placed[0], boxes[0]);
    EXPECT_EQ(placed[3], boxes[3]) << "a text with room stays";
}

TEST(GraphScale, RangesAndTicks) {
    struct Case {
        double low, high;
        AxisScale scale;
        bool minMax;
        AxisStyle style;
        double from, to;
        std::size_t ticks;
    };
    // Without minMax, a positive low is pulled down to 0, while a negative low stays. Long widens
    // 10..20 to 8..22 with 8 ticks. Rounded turns 13..87 into 0..100. Equal ends are widened: 7..7
    // becomes 6..8, and 0..0 becomes -1..1.
    const Case cases[] = {
        {10, 20, AxisScale::Linear, true, AxisStyle::Standard, 10, 20, 6},
        {10, 20, AxisScale::Linear, false, AxisStyle::Standard, 0, 20, 6},
        {-5, 20, AxisScale::Linear, false, AxisStyle::Standard, -5, 20, 6},
        {10, 20, AxisScale::Linear, true, AxisStyle::Long, 8, 22, 8},
        {13, 87, AxisScale::Rounded, true, AxisStyle::Standard, 0, 100, 6},
        {0.3, 0.7, AxisScale::Rounded, true, AxisStyle::Standard, 0.3, 0.7, 5},
        {-13, 42, AxisScale::Rounded, true, AxisStyle::Standard, -20, 60, 5},
        {7, 7, AxisScale::Linear, true, AxisStyle::Standard, 6, 8, 6},
        {0, 0, AxisScale::Rounded, true, AxisStyle::Standard, -1, 1, 5},
    };
    for (const Case& c : cases) {
        const AxisRange r = axisRange(c.low, c.high, c.scale, c.minMax, c.style);
        EXPECT_DOUBLE_EQ(r.low, c.from) << c.low << ".." << c.high;
        EXPECT_DOUBLE_EQ(r.high, c.to) << c.low << ".." << c.high;
        EXPECT_EQ(r.ticks.size(), c.ticks) << c.low << ".." << c.high;
        EXPECT_TRUE(std::is_sorted(r.ticks.begin(), r.ticks.end()));
    }
}

TEST(GraphScale, RoundedTicksAreRoundNumbers) {
    // Rounded widens 0.1..0.9 to 0..1 with steps of 0.2. Labels with no picture drop trailing
    // zeros.
    const AxisRange r = axisRange(0.1, 0.9, AxisScale::Rounded, true, AxisStyle::Standard);
    std::vector<QString> labels;
    for (double t : r.ticks)
        labels.push_back(axisLabel(t, QString()));
    EXPECT_EQ(labels, (std::vector<QString>{"0", "0.2", "0.4", "0.6", "0.8", "1"}));
}

// "n6.2" gives two decimals, and "@n10.2" adds thousands separators. An empty picture, or a text
// picture such as "s10", gives the plain shortest form.
TEST(GraphScale, LabelsThroughTheNumberPicture) {
    EXPECT_EQ(axisLabel(23.456, "n6.2"), "23.46");
    EXPECT_EQ(axisLabel(0, "n6.2"), "0.00");
    EXPECT_EQ(axisLabel(1234.5, "@n10.2"), "1,234.50");
    EXPECT_EQ(axisLabel(2.5, QString()), "2.5");
    EXPECT_EQ(axisLabel(2.5, "s10"), "2.5") << "a text picture does not format numbers";
}

} // namespace
} // namespace karvento
