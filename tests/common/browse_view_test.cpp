/*
 * Tests a browse view that pages through the vehicle table and fills each row's cells from the
 * vehicle buffer and from a joined department record, calling onRow once per row. The fixture
 * stores one department and twelve vehicles. Each test then sets the key and the page size and
 * calls first(). One test shows that onRow may read the table again without disturbing the page.
 * The other shows that a locked joined file fails the page with one message, and that a later read
 * recovers.
 */
#include "common/browse_view.h"
#include "dictionary/relation_manager.h"
#include "dictionary/storage_fixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

namespace karvento {
namespace {

// Twelve vehicles of department D1, which is on file.
class BrowseViewTest : public testing::StorageTest {
protected:
    // The base fixture runs first so that dir exists for the session. Both files are opened before
    // the inserts, whose asserts expect 0.
    void SetUp() override {
        StorageTest::SetUp();
        data = std::make_unique<Session>(dir.string());
        Session& t = *data;
        t.Relate.UNIDADES.Open();
        t.Relate.DEPARTAMENTOS.Open();
        t.DEP.CLAVE = "D1";
        t.DEP.DESCRIPCION = "Sales";
        ASSERT_EQ(t.Access.DEPARTAMENTOS.Insert(), 0);
        // The %03d format pads the number to three digits, so i = 7 gives V007 and i = 12 gives
        // V012. With the padding, text order and number order agree, so V010 sorts after V009.
        for (int i = 1; i <= 12; ++i) {
            char code[8];
            std::snprintf(code, sizeof code, "V%03d", i);
            // Clearing the buffer keeps fields of the previous vehicle out of the next insert.
            t.UNI.clear();
            t.UNI.CLAVE = code;
            t.UNI.DESCRIPCION = "Vehicle";
            t.UNI.DEPARTAMENTO = "D1";
            ASSERT_EQ(t.Access.UNIDADES.Insert(), 0);
        }
        // The second column reads the department buffer. It holds Sales only after the join has
        // fetched the vehicle's department.
        columns = {BrowseColumn::of("Code", "@s10", t.UNI.CLAVE),
                   BrowseColumn::of("Department", "@s20", t.DEP.DESCRIPCION)};
        // The join ties the vehicle's DEPARTAMENTO field to the department key. D1 is on file, so
        // every row is expected to show Sales.
        joins = {{&t.Access.DEPARTAMENTOS, &t.DEP.KEYCLAVE, &t.UNI.DEPARTAMENTO}};
    }
    void TearDown() override {
        // The session is released while the base fixture's state that it was built on still
        // exists.
        data.reset();
        StorageTest::TearDown();
    }

    std::unique_ptr<Session> data;
    std::vector<BrowseColumn> columns;
    std::vector<BrowseJoin> joins;
};

// A row's own logic may wait and let another list read the same table: the page's read is over by then.
TEST_F(BrowseViewTest, RowLogicRunsAfterThePageIsRead) {
    Session& t = *data;
    BrowseView view(t.Access.UNIDADES, columns, joins);
    // With key 0 and five rows a page, first() reads V001 to V005 of the twelve.
    view.reader.spec.key = 0;
    view.pageSize = 5;
    std::vector<std::string> seen;
    // Each call records the code in the buffer at that moment. The list seen then proves each call
    // ran with its own row loaded, even though edges() reads the table again in between.
    view.onRow = [&](BrowseRow&) {
        seen.push_back(t.UNI.CLAVE.text());
        storage::SqlValue low, high;
        EXPECT_TRUE(view.edges(low, high)); // another read of the table in between
    };
    ASSERT_TRUE(view.first());
    ASSERT_EQ(view.rows.size(), 5u);
    EXPECT_EQ(seen, (std::vector<std::string>{"V001", "V002", "V003", "V004", "V005"}));
    for (std::size_t r = 0; r < view.rows.size(); ++r) {
        // The cells were taken when the page was read, so the extra reads inside onRow leave them
        // as they were.
        EXPECT_EQ(view.rows[r].cells[0].toStdString(), seen[r]);
        EXPECT_EQ(view.rows[r].cells[1], "Sales");
    }
    EXPECT_EQ(t.UNI.CLAVE.text(), "V005") << "the buffers hold the last row read";
}

// A joined table that cannot be read is no missing record: one message from its table manager.
TEST_F(BrowseViewTest, AFailedJoinReadIsReportedOnceAndFailsThePage) {
    Session& t = *data;
    BrowseView view(t.Access.UNIDADES, columns, joins);
    view.reader.spec.key = 0;
    view.pageSize = 5;
    sqlite3* other = nullptr;
    // A second connection to the department file holds an exclusive transaction, which the test
    // expects to make the join's read fail.
    ASSERT_EQ(sqlite3_open(t.Access.DEPARTAMENTOS.file().path().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(view.first());
    EXPECT_TRUE(view.joinFailed());
    // The lock is dropped before the checks, so the next first() can read the departments again.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Only one message is expected, however many rows the page holds, and it must name the
    // department file.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text.find(t.Access.DEPARTAMENTOS.fileName()), std::string::npos)
        << boxes.shown[0].text;

    // joinFailed() has to follow the latest read and not stay set from the failed one.
    ASSERT_TRUE(view.first()) << "readable again";
    EXPECT_FALSE(view.joinFailed());
    EXPECT_EQ(view.rows[0].cells[1], "Sales");
}

} // namespace
} // namespace karvento
