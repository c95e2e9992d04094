#include "common/browse_view.h"
#include "dictionary/relation_manager.h"
#include "dictionary/session.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace karvento {
namespace {

class BrowseViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.Relate.UNIDADES.Open();
        for (int i = 1; i <= 12; ++i) {
            char code[8];
            std::snprintf(code, sizeof code, "V%03d", i);
            t.UNI.clear();
            t.UNI.CLAVE = code;
            t.UNI.DESCRIPCION = "Vehicle";
            ASSERT_EQ(t.Access.UNIDADES.Insert(), 0);
        }
    }
    void TearDown() override { t.Relate.UNIDADES.Close(); }

    QTemporaryDir dir;
    Session t{dir.path().toStdString()};
    std::vector<BrowseColumn> columns = {BrowseColumn::of("Code", "@s10", t.UNI.CLAVE)};
    std::vector<BrowseJoin> joins;
};

// A row's own logic may wait and let another list read the same table: the page's read is over by then.
TEST_F(BrowseViewTest, RowLogicRunsAfterThePageIsRead) {
    BrowseView view(t.Access.UNIDADES, columns, joins);
    view.spec.key = 0;
    view.pageSize = 5;
    std::vector<std::string> seen;
    view.onRow = [&](BrowseRow&) {
        seen.push_back(t.UNI.CLAVE.text());
        storage::SqlValue low, high;
        EXPECT_TRUE(view.edges(low, high)); // another read of the table in between
    };
    ASSERT_TRUE(view.first());
    ASSERT_EQ(view.rows.size(), 5u);
    EXPECT_EQ(seen, (std::vector<std::string>{"V001", "V002", "V003", "V004", "V005"}));
    for (std::size_t r = 0; r < view.rows.size(); ++r)
        EXPECT_EQ(view.rows[r].cells[0].toStdString(), seen[r]);
    EXPECT_EQ(t.UNI.CLAVE.text(), "V005") << "the buffers hold the last row read";
}

} // namespace
} // namespace karvento
