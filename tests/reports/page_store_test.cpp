/*
 * Checks that a PageStore hands back each appended page by index, equal to what was written, and
 * that pages still read back when the store is given a folder it cannot write a temporary file in.
 */
#include "reports/engine/page_store.h"

#include <gtest/gtest.h>

namespace karvento::reports {
namespace {

// Builds a four-item page framed by a group-footer band, with a non-ASCII text that carries the
// number, so each page differs from the others and the UTF-8 bytes must survive storage.
Page samplePage(int number) {
    Page page;
    PageItem band;
    band.kind = ItemKind::BandBegin;
    band.band = BandKind::GroupFooter;
    band.rect = {500, 1000, 7500, 250};
    band.text = "DETAIL";
    PageItem text;
    text.rect = {600, 1040, 750, 167};
    text.align = Align::Right;
    text.font = 3;
    text.text = "Café Nº " + std::to_string(number);
    PageItem check;
    check.kind = ItemKind::CheckBox;
    check.checked = true;
    check.penWidth = 7;
    PageItem end;
    end.kind = ItemKind::BandEnd;
    end.band = BandKind::GroupFooter;
    page.items = {band, text, check, end};
    return page;
}

TEST(PageStore, ReadsBackEveryPageAsWritten) {
    PageStore store;
    for (int i = 0; i < 50; ++i)
        store.append(samplePage(i));
    ASSERT_EQ(store.count(), 50);
    EXPECT_EQ(store.page(37), samplePage(37));
    EXPECT_EQ(store.page(0), samplePage(0));
    // Asking for one page past the last gives a page with no items rather than failing.
    EXPECT_TRUE(store.page(50).items.empty());
}

TEST(PageStore, KeepsPagesInMemoryWhenNoTemporaryFileCanBeMade) {
    // A folder that does not exist leaves no place for a temporary file, yet both pages must read
    // back in order.
    PageStore store(QStringLiteral("/nonexistent/karvento"));
    store.append(samplePage(1));
    store.append(samplePage(2));
    ASSERT_EQ(store.count(), 2);
    EXPECT_EQ(store.page(1), samplePage(2));
}

} // namespace
} // namespace karvento::reports
