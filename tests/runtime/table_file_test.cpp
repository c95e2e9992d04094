/*
 * Tests TableFile, the store behind a Record, on a small ITEMS table with an optional
 * auto-numbered ID key and a case-insensitive NAME key that allows duplicates. SetUp creates the
 * table in a per-process directory and inserts nine rows. The tests then page through keys in both
 * directions, limit reads by range and filter, check optimistic updates against a record image,
 * and arm injected write faults. The record r is shared: readPage, first, last and findEqual load
 * each row into it, which is how the page helper collects names.
 */
#include "runtime/record.h"
#include "runtime/storage/table_file.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace karvento;
using namespace karvento::storage;

namespace {

struct ITEMS : Record {
    static inline const TableInfo info{"ITEMS", "ITM", "ITEMS.DTK"};
    ITEMS()
        : Record(info) {}
    Field ID{this, "ID", LONG};
    Field NAME{this, "NAME", STRING(10)};
    Field AMOUNT{this, "AMOUNT", DECIMAL(9, 2)};
    // The ID key leaves out rows whose id is 0, and the dup index of this key is 0.
    Key KEYID{this, "KEYID", "ITM:KeyId", ID, Unique | Optional | AutoNumber};
    Key KEYNAME{this, "KEYNAME", "ITM:KeyName", NAME, Duplicates};
};

class TableFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("karvento-tf-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Opening before create must report Missing, which is what tells a caller to create the
        // table.
        ASSERT_EQ(file.open(dir.string(), true), OpenResult::Missing);
        ASSERT_TRUE(file.create(dir.string()));
        ASSERT_EQ(file.open(dir.string(), true), OpenResult::Ok);
        // Names with duplicates in mixed case; ids 1..8, one record without id.
        const char* names[] = {"b", "A", "c", "a", "B", "d", "C", "e", "zz"};
        for (int i = 0; i < 9; ++i) {
            r.clear();
            // The ninth row gets id 0 and so stays out of the optional ID key.
            r.ID = i < 8 ? i + 1 : 0;
            r.NAME = names[i];
            // Amounts run 0.5, 10.5, and so on up to 80.5, stored scaled by 100.
            r.AMOUNT = std::to_string(i * 10) + ".5";
            std::int64_t rowid = 0;
            int dup = -1;
            ASSERT_EQ(file.insert(r, rowid, dup), WriteResult::Ok);
        }
    }
    void TearDown() override {
        file.close();
        std::filesystem::remove_all(dir);
    }
    // Reads up to n rows from the seek point into r and returns their names in order; last
    // receives the rowid of the final row, for continuing from it.
    std::vector<std::string> page(const ReadSpec& spec, Seek seek, const SqlValue& v, std::int64_t rowid,
                                  int n, std::int64_t* last = nullptr) {
        std::vector<std::string> out;
        // The callback returns true to go on; readPage returns a negative count on failure.
        EXPECT_GE(file.readPage(spec, seek, v, rowid, n, r,
                                [&](std::int64_t id) {
                                    out.push_back(r.NAME.text());
                                    if (last) *last = id;
                                    return true;
                                }),
                  0);
        return out;
    }
    std::filesystem::path dir;
    ITEMS r;
    TableFile file{r.def()};
};

} // namespace

TEST_F(TableFileTest, PagesInKeyOrderByValueAndPositionBothWays) {
    ReadSpec byName;
    byName.key = 1;
    std::int64_t last = 0;
    // Names compare ignoring case, and equal names follow rowid, so A (row 2) comes before a (row
    // 4) and b (row 1) before B (row 5).
    EXPECT_EQ(page(byName, Seek::First, {}, 0, 4, &last), (std::vector<std::string>{"A", "a", "b", "B"}));
    // r still holds the last row read, B, and together with last it marks the position to continue
    // from.
    SqlValue at = r.NAME.storedText();
    EXPECT_EQ(page(byName, Seek::After, at, last, 4), (std::vector<std::string>{"c", "C", "d", "e"}));
    // Before reads backwards from B's position.
    EXPECT_EQ(page(byName, Seek::Before, at, last, 3), (std::vector<std::string>{"b", "a", "A"}));
    EXPECT_EQ(page(byName, Seek::Last, {}, 0, 2), (std::vector<std::string>{"zz", "e"}));
    // Both c and C equal C under the key, so the read starts at the earlier row, c.
    EXPECT_EQ(page(byName, Seek::AtOrAfter, SqlValue{std::string("C")}, 0, 2),
              (std::vector<std::string>{"c", "C"}));
}

TEST_F(TableFileTest, RangeAndBoundFilterLimitTheReadAndTheCount) {
    ReadSpec spec;
    spec.key = 1;
    spec.hasLow = spec.hasHigh = true;
    spec.low = std::string("b");
    spec.high = std::string("D");
    // Between b and D the key holds b, B, c, C and d, so five rows.
    EXPECT_EQ(file.count(spec), 5);
    spec.filter = columnSql(r.AMOUNT.def()) + " >= ?";
    spec.filterValues = {std::int64_t{4000}}; // 40.00 scaled
    // At 40.00 and above only i from 4 up qualify; of the five rows in range that leaves B (40.5),
    // d (50.5) and C (60.5), in key order B, C, d.
    EXPECT_EQ(page(spec, Seek::First, {}, 0, 10), (std::vector<std::string>{"B", "C", "d"}));
    EXPECT_EQ(file.count(spec), 3);
    // first and last apply the same range and filter and load the row into r, returning 0 when
    // none matches.
    EXPECT_NE(file.first(spec, r), 0);
    EXPECT_EQ(r.NAME.text(), "B");
    EXPECT_NE(file.last(spec, r), 0);
    EXPECT_EQ(r.NAME.text(), "d");
    spec.filterValues = {std::int64_t{999999}};
    EXPECT_EQ(file.first(spec, r), 0);
}

TEST_F(TableFileTest, OptionalKeyLeavesZeroOutOfLookupsAndHighest) {
    ReadSpec byId;
    byId.key = 0;
    // Counting by the ID key leaves out the id-0 row, while an empty spec counts the whole table.
    EXPECT_EQ(file.count(byId), 8);
    EXPECT_EQ(file.count({}), 9);
    // Looking up 0 in the optional key finds nothing.
    EXPECT_EQ(file.findEqual(0, SqlValue{std::int64_t{0}}, r), 0);
    EXPECT_NE(file.findEqual(0, SqlValue{std::int64_t{3}}, r), 0);
    EXPECT_EQ(r.NAME.text(), "c");
    EXPECT_EQ(file.highest(0), 8);
    r.ID = 3;
    std::int64_t rowid = 0;
    int dup = -1;
    // Id 3 already exists, and dup names key 0 as the one refused.
    EXPECT_EQ(file.insert(r, rowid, dup), WriteResult::Duplicate);
    EXPECT_EQ(dup, 0);
}

TEST_F(TableFileTest, AnUpdateComparesWithTheRecordAsRead) {
    std::int64_t rowid = file.findEqual(0, SqlValue{std::int64_t{2}}, r);
    ASSERT_NE(rowid, 0);
    // The image taken here is not refreshed after the first update, which is what lets the next
    // update see a change.
    RecordImage asRead = r.image();
    r.AMOUNT = "1";
    int dup = -1;
    ASSERT_EQ(file.update(rowid, r, &asRead, dup), WriteResult::Ok);
    r.AMOUNT = "2";
    // The stored row now holds 1, not what asRead holds, so the write is refused as Changed.
    EXPECT_EQ(file.update(rowid, r, &asRead, dup), WriteResult::Changed);
    ASSERT_EQ(file.remove(rowid), WriteResult::Ok);
    // After the remove the row is gone, which is reported apart from a change.
    EXPECT_EQ(file.update(rowid, r, &asRead, dup), WriteResult::Gone);
}

TEST_F(TableFileTest, AFilterSQLiteRefusesIsReportedNotThrown) {
    ReadSpec spec;
    spec.filter = "\"NOPE\" > ?";
    spec.filterValues = {std::int64_t{1}};
    EXPECT_EQ(file.count(spec), -1);
    EXPECT_EQ(file.readPage(spec, Seek::First, {}, 0, 5, r, [](std::int64_t) { return true; }), -1);
    // The database's message names the unknown column.
    EXPECT_NE(file.errorText().find("NOPE"), std::string::npos);
}

// The test hook: only the armed table and kind fail, as often as asked, with the given text; the
// failed writes change nothing, and clearing disarms what is left.
TEST_F(TableFileTest, InjectedWriteFaultsFailOnlyTheArmedWritesAndChangeNothing) {
    // Arming another table must not affect ITEMS.
    injectWriteFaults("OTHER", WriteKind::Delete, 5, "other");
    injectWriteFaults("ITEMS", WriteKind::Delete, 2, "disco lleno");
    std::int64_t rowid = 0;
    int dup = -1;
    r.clear();
    r.ID = 20;
    ASSERT_EQ(file.insert(r, rowid, dup), WriteResult::Ok) << "inserts are not armed";
    EXPECT_EQ(file.remove(rowid), WriteResult::Failed);
    EXPECT_EQ(file.errorText(), "disco lleno");
    EXPECT_EQ(file.remove(rowid), WriteResult::Failed);
    // Both failed removes left the inserted row, so nine plus one rows remain.
    EXPECT_EQ(file.count({}), 10);
    EXPECT_EQ(file.remove(rowid), WriteResult::Ok) << "two failures, then the store works";

    injectWriteFaults("ITEMS", WriteKind::Update, 1, "bloqueado");
    ASSERT_TRUE(file.read(1, r));
    r.NAME = "x";
    EXPECT_EQ(file.update(1, r, nullptr, dup), WriteResult::Failed);
    // The remaining armed update fault is cleared before the next update, and the read below shows
    // the failed update left the name as it was.
    clearInjectedWriteFaults();
    injectWriteFaults("ITEMS", WriteKind::Insert, 0, "none");
    ASSERT_TRUE(file.read(1, r));
    EXPECT_EQ(r.NAME.text(), "b");
    r.NAME = "x";
    EXPECT_EQ(file.update(1, r, nullptr, dup), WriteResult::Ok) << "cleared";
    r.ID = 30;
    EXPECT_EQ(file.insert(r, rowid, dup), WriteResult::Ok) << "a count of none fails nothing";
    // Faults are process-wide, so they are cleared before later tests run.
    clearInjectedWriteFaults();
}
