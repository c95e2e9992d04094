#include "common/browse_box.h"
#include "common/window_look.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <gtest/gtest.h>

namespace karvento {
namespace {

const QString Date = QStringLiteral("00/00/0000");

std::vector<int> widthsOf(const BrowseBox& box) {
    std::vector<int> widths;
    for (int c = 0; c < box.table()->model()->columnCount(); ++c)
        widths.push_back(box.table()->columnWidth(c));
    return widths;
}

// A date column declared too narrow for its date grows to show it whole; what it grew by comes from the
// text column with the most to spare, so that the list keeps to its box. A list not shown yet takes its
// room when it is shown. A text column keeps what its heading needs: with none to spare the list grows past
// its box rather than cut a date.
TEST(BrowseColumns, AColumnGrowsForItsWidestTextTakingRoomFromTheTextColumns) {
    struct Case {
        const char* what;
        bool shownFirst;
        bool textsHaveRoom;
    };
    const Case cases[] = {
        {"shown", true, true},
        {"shown later", false, true},
        {"no room to spare", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BrowseBox box;
        box.setFont(windowFont());
        // A list on a page not shown yet has its box's final width only once it is shown.
        box.resize(c.shownFirst ? 400 : 600, 200);
        box.setVisible(c.shownFirst);
        QTableView& table = *box.table();
        const int room = 400 - box.scrollBar()->sizeHint().width() - 2 * table.frameWidth();
        const int headingWidth =
            QFontMetrics(table.horizontalHeader()->font()).horizontalAdvance("Description");
        const int date = 20;
        const int first = c.textsHaveRoom ? 150 : headingWidth;
        const int last = room - first - date;
        // Without room to spare the last column is an amount, which gives none either.
        const QString lastWidest = c.textsHaveRoom ? QString() : QStringLiteral("0.00");
        box.setColumns({"Description", "End", "Last"}, {first, date, last}, {}, {{}, Date, lastWidest});
        box.resize(400, 200);
        box.setVisible(true);

        const std::vector<int> widths = widthsOf(box);
        EXPECT_GE(widths[1], QFontMetrics(table.font()).horizontalAdvance(Date));
        EXPECT_EQ(widths[0], first) << "the text column with less to spare, or none";
        EXPECT_EQ(widths[2], c.textsHaveRoom ? last - (widths[1] - date) : last);
        EXPECT_EQ(box.widestText(1), Date);
    }
}

} // namespace
} // namespace karvento
