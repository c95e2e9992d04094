#include "reports/engine/chart_preview.h"
#include "reports/engine/page_store.h"

#include <QImage>
#include <gtest/gtest.h>

namespace karvento::reports {
namespace {

// A chart's page becomes one report page of the paper's size: the picture at its place, framed when asked,
// the picture kept by the document itself rather than read from a file.
TEST(ChartPreviewTest, ChartPageBecomesOneReportPage) {
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (const bool framed : {false, true}) {
        ChartPrintPage page{QStringLiteral("Repairs"), QSize(11000, 8500), QRect(787, 394, 4000, 2000),
                            picture, framed};
        ReportDocument document;
        fillChartDocument(document, page);
        EXPECT_EQ(document.title, "Repairs");
        EXPECT_EQ(document.pageSize, (PageSize{11000, 8500}));
        ASSERT_EQ(document.pages.count(), 1);
        const Page printed = document.pages.page(0);
        ASSERT_EQ(printed.items.size(), framed ? 2u : 1u);
        EXPECT_EQ(printed.items[0].kind, ItemKind::Image);
        EXPECT_EQ(printed.items[0].rect, (Rect{787, 394, 4000, 2000}));
        EXPECT_EQ(document.picture(printed.items[0].text), picture);
        if (framed) {
            EXPECT_EQ(printed.items[1].kind, ItemKind::Box);
        }
    }
}

} // namespace
} // namespace karvento::reports
