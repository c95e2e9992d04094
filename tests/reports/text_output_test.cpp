#include "reports/engine/text_output.h"

#include <gtest/gtest.h>

namespace karvento::reports {
namespace {

PageItem text(int x, int y, std::string value, Align align = Align::Left, int width = 0) {
    PageItem item;
    item.rect = {x, y, width, 167};
    item.align = align;
    item.text = std::move(value);
    return item;
}

PageItem shape(ItemKind kind, int x, int y, int width, int height) {
    PageItem item;
    item.kind = kind;
    item.rect = {x, y, width, height};
    return item;
}

PageItem check(int x, int y, bool checked, std::string label) {
    PageItem item = text(x, y, std::move(label));
    item.kind = ItemKind::CheckBox;
    item.checked = checked;
    return item;
}

TEST(TextOutput, BoxesLinesAndCheckBoxesUseTheirCharacters) {
    Page page;
    page.items = {
        shape(ItemKind::Box, 0, 0, 620, 668),
        text(124, 167, "Box"),
        shape(ItemKind::Line, 930, 167, 0, 334),
        check(1240, 167, true, "Insured"),
        check(1240, 334, false, "Leased"),
        shape(ItemKind::Line, 0, 1000, 620, 0),
        text(0, 1167, "1,234.50", Align::Right, 620),
        text(0, 1173, "Sum"),
    };
    EXPECT_EQ(pageText(page), "/---------\\\n"
                              "| Box     |    |    [X] Insured\n"
                              "|         |    |    [_] Leased\n"
                              "|         |    |\n"
                              "\\---------/\n"
                              "\n"
                              "----------\n"
                              "S 1,234.50\n");
}

TEST(TextOutput, TextsSharingALineNeverOverwriteEachOther) {
    Page page;
    page.items = {text(0, 0, "A long label that runs on"), text(620, 20, "value")};
    EXPECT_EQ(pageText(page), "A long label that runs on value\n");
}

// A number's leading blanks take no room: after a caption that reaches into them, the number keeps the right
// edge it has on the page, under the numbers of its column.
TEST(TextOutput, ANumberKeepsItsRightEdgeBesideACaption) {
    Page page;
    page.items = {
        text(5167, 0, "Total:"),
        text(5490, 0, "   2,700.00", Align::Right, 677),
        text(6292, 0, "     432.00", Align::Right, 677),
        text(5490, 200, "   1,500.00", Align::Right, 677),
        text(6292, 200, "     240.00", Align::Right, 677),
    };
    EXPECT_EQ(pageText(page), std::string(83, ' ') + "Total:  2,700.00       432.00\n" +
                                  std::string(91, ' ') + "1,500.00       240.00\n");
}

// A text that would run into the next one on its line is cut, no shorter than its box; what still runs
// into its neighbour, and a number, moves the neighbour right. A number ends in its own column: a text
// before it is cut whatever its box, and after a number it gives up its separators, never a digit.
TEST(TextOutput, ATextRunningIntoItsNeighbourIsCutAtItsBox) {
    const struct {
        const char* what;
        std::vector<PageItem> items;
        std::string shown;
    } cases[] = {
        {"a name cut before its neighbour",
         {text(0, 0, "Juan Ignacio Villarreal", Align::Left, 620), text(744, 0, "Saltillo")},
         "Juan Ignaci Saltillo\n"},
        {"a name that runs into nothing stays whole",
         {text(0, 0, "Juan Ignacio Villarreal", Align::Left, 620)},
         "Juan Ignacio Villarreal\n"},
        {"a neighbour inside the box moves to its edge",
         {text(0, 0, "Juan Ignacio Villarreal", Align::Left, 620), text(496, 0, "Saltillo")},
         "Juan Ignac Saltillo\n"},
        {"a number is never cut",
         {text(620, 0, "      48.00", Align::Right, 310), text(930, 0, "Saltillo")},
         std::string(10, ' ') + "48.00 Saltillo\n"},
        // The total's box ends in column 106: eleven characters start right after the label.
        {"a label without a box is cut before a total that fills its picture",
         {text(5542, 0, "Total:"), text(5865, 0, "1234,567.00", Align::Right, 677)},
         std::string(89, ' ') + "Total 1234,567.00\n"},
        {"a label's box reaching over a total does not keep it",
         {text(4960, 0, "Cambio de balatas delanteras", Align::Left, 1240),
          text(5865, 0, "   1,500.00", Align::Right, 677)},
         std::string(80, ' ') + "Cambio de balatas 1,500.00\n"},
        {"a total after a number gives up its separators to keep its column",
         {text(5200, 0, "       1234.00", Align::Right, 662),
          text(5865, 0, "1,234,567.00", Align::Right, 677)},
         std::string(88, ' ') + "1234.00 1234567.00\n"},
        {"a total after a number moves when it has no separator to give up",
         {text(5200, 0, "       1234.00", Align::Right, 662),
          text(5865, 0, "12345678.00", Align::Right, 677)},
         std::string(88, ' ') + "1234.00 12345678.00\n"},
    };
    for (const auto& c : cases) {
        Page page;
        page.items = c.items;
        EXPECT_EQ(pageText(page), c.shown) << c.what;
    }
}

TEST(TextOutput, PagesAreSeparatedByFormFeeds) {
    ReportDocument document;
    Page page;
    page.items = {text(0, 0, "one")};
    document.pages.append(page);
    page.items = {text(0, 0, "two")};
    document.pages.append(page);
    EXPECT_EQ(documentText(document), "one\n\ftwo\n");
}

} // namespace
} // namespace karvento::reports
