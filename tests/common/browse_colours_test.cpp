#include "common/browse_view.h"
#include "common/window_look.h"
#include "dictionary/session.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace karvento {
namespace {

// Rows coloured by their place in the page, under each scheme a list may state.
TEST(BrowseColours, RowsTakeTheColoursOfTheirPlaceUnlessTheyHaveTheirOwn) {
    // The temporary directory holds the session's files for this test alone and is removed when
    // the test ends.
    QTemporaryDir dir;
    Session t(dir.path().toStdString());
    std::vector<BrowseColumn> columns = {BrowseColumn::of("Code", "@s10", t.UNI.CLAVE),
                                         BrowseColumn::of("Name", "@s40", t.UNI.DESCRIPCION).uncoloured()};
    std::vector<BrowseJoin> joins;
    BrowseView view(t.Access.UNIDADES, columns, joins);
    // Three rows give both places: rows 0 and 2 take the odd colours and row 1 the even ones.
    view.rows.resize(3);
    view.rows[2].colour(0).text = bgrColor(0x000000FF); // the list's own logic: a red row

    OwnColours vehicles;
    vehicles.text = 0;
    vehicles.oddBackground = 0x00D3F8DC;
    vehicles.selectedText = 0x00FFFFFF;
    vehicles.selectedBackground = 0x00FF0000;
    // Only the odd background is set here, so the "own backgrounds only" case expects no text or
    // selected-background colour.
    OwnColours products;
    products.oddBackground = 0x00D0E8A6;

    struct Case {
        const char* what;
        RowColours scheme;
        OwnColours own;
        QColor odd, even, text, selectedBackground;
    };
    const Case cases[] = {
        {"GreenBar", RowColours::GreenBar, {}, bgrColor(0x00E7F2D5), bgrColor(0x00FFFFFF), {}, {}},
        {"own colours", RowColours::Own, vehicles, bgrColor(0x00D3F8DC), bgrColor(0x00FFFFFF), bgrColor(0),
         bgrColor(0x00FF0000)},
        {"own backgrounds only",
         RowColours::Own,
         products,
         bgrColor(0x00D0E8A6),
         bgrColor(0x00FFFFFF),
         {},
         {}},
        {"none", RowColours::None, {}, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same view is coloured under each scheme in turn, so each call must replace the
        // colours the previous one gave: after Own, None still expects invalid backgrounds.
        view.colourByPlace(c.scheme, c.own);
        EXPECT_EQ(view.rows[0].shown[0].background, c.odd);
        EXPECT_EQ(view.rows[1].shown[0].background, c.even);
        EXPECT_EQ(view.rows[2].shown[0].background, c.odd);
        EXPECT_EQ(view.rows[1].shown[0].text, c.text);
        EXPECT_EQ(view.rows[0].shown[0].selectedBackground, c.selectedBackground);
        EXPECT_EQ(view.rows[2].shown[0].text, bgrColor(0x000000FF)) << "the row's own colour wins";
        EXPECT_FALSE(view.rows[0].shown[1].background.isValid()) << "a column without row colours";
    }
}

} // namespace
} // namespace karvento
