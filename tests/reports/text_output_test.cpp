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
                              "Sum 1,234.50\n");
}

TEST(TextOutput, TextsSharingALineNeverOverwriteEachOther) {
    Page page;
    page.items = {text(0, 0, "A long label that runs on"), text(620, 20, "value")};
    EXPECT_EQ(pageText(page), "A long label that runs on value\n");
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
