/*
 * Checks ordered reads of a table file. Thirty records with a duplicate-allowing name key are
 * inserted into a temporary directory. They are then read page by page along sort terms, forward
 * and backward. Other checks position from a partial point, sum in chunks and group by value. The
 * fixture keeps its own copy of the rows in the order the reads must answer: names descending with
 * case ignored, then amount ascending, then rowid.
 */
#include "runtime/collation.h"
#include "runtime/record.h"
#include "runtime/storage/table_file.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace karvento;
using namespace karvento::storage;

namespace {

struct SORTED : Record {
    static inline const TableInfo info{"SORTED", "SRT", "SORTED.DTK"};
    SORTED()
        : Record(info) {}
    Field NAME{this, "NAME", STRING(10)};
    Field AMOUNT{this, "AMOUNT", DECIMAL(9, 2)};
    // The name key allows duplicates, which matters because every name is inserted many times.
    Key KEYNAME{this, "KEYNAME", "SRT:KeyName", NAME, Duplicates};
};

struct Row {
    std::int64_t rowid;
    std::string name;
    // The amount is kept as the field's stored integer, which for two places is in cents.
    std::int64_t amount;
};

// Paging through an order of fields with mixed directions, forward and backward, by value and position.
class OrderedReadTest : public ::testing::Test {
protected:
    std::filesystem::path dir;
    SORTED r;
    TableFile file{r.def()};
    std::vector<Row> rows;
    ReadSpec spec;

    void SetUp() override {
        // The directory name carries the process id, and any copy a previous run left behind is
        // removed first.
        dir = std::filesystem::temp_directory_path() / ("karvento-or-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(file.create(dir.string()));
        ASSERT_EQ(file.open(dir.string(), true), OpenResult::Ok);
        // Six spellings of three letters, each inserted five times, so each name ignoring case
        // occurs ten times.
        const char* names[] = {"b", "A", "c", "a", "B", "C"};
        for (int i = 0; i < 30; ++i) {
            r.clear();
            r.NAME = names[i % 6];
            // (i*7)%5 cycles through 0, 2, 4, 1, 3, so each whole amount from 0 to 4 occurs six
            // times; storedInteger then gives 300 for an amount of 3.
            r.AMOUNT = static_cast<std::int64_t>((i * 7) % 5); // equal amounts too: the rowid decides
            std::int64_t rowid = 0;
            int dup = -1;
            ASSERT_EQ(file.insert(r, rowid, dup), WriteResult::Ok);
            rows.push_back({rowid, r.NAME.text(), r.AMOUNT.storedInteger()});
        }
        spec.key = r.KEYNAME.index();
        // true marks a descending term: names go downwards and amounts upwards, as the expected
        // order just below mirrors.
        spec.sort = {{r.NAME.index(), true}, {r.AMOUNT.index(), false}};
        std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
            if (int c = compareKeys(a.name, b.name)) return c > 0;
            if (a.amount != b.amount) return a.amount < b.amount;
            // The rowid breaks any tie left by name and amount, so the expected order is total.
            return a.rowid < b.rowid;
        });
    }
    void TearDown() override {
        file.close();
        std::filesystem::remove_all(dir);
    }
    // Reads n rows from a point; answers their rowids and leaves the last point and rowid.
    std::vector<std::int64_t> read(Seek seek, std::vector<SqlValue>& point, std::int64_t& rowid, int n) {
        std::vector<std::int64_t> ids;
        // Each delivered row moves point to that row's sort values and rowid to its id, so the
        // next call can seek After or Before it; returning true asks for more rows.
        EXPECT_GE(file.readOrdered(spec, seek, point, rowid, n, r,
                                   [&](std::int64_t id) {
                                       ids.push_back(id);
                                       point = file.orderPoint(spec, r);
                                       rowid = id;
                                       return true;
                                   }),
                  0);
        return ids;
    }
};

// Two terms of mixed directions, and one descending term alone (a list sorted by one heading, downwards).
TEST_F(OrderedReadTest, PagesForwardAndBackwardFollowTheSortTerms) {
    const std::vector<Row> byNameThenAmount = rows;
    std::vector<Row> byNameDown = rows;
    // The single-term order is names descending, with rowid breaking ties.
    std::stable_sort(byNameDown.begin(), byNameDown.end(), [](const Row& a, const Row& b) {
        if (int c = compareKeys(a.name, b.name)) return c > 0;
        return a.rowid < b.rowid;
    });
    struct Case {
        std::vector<SortTerm> sort;
        const std::vector<Row>& order;
    };
    for (const Case& c : {Case{spec.sort, byNameThenAmount}, Case{{{r.NAME.index(), true}}, byNameDown}}) {
        spec.sort = c.sort;
        std::vector<std::int64_t> forward, backward;
        std::vector<SqlValue> point;
        std::int64_t rowid = 0;
        // Starts at First and then seeks After the last row read, until a page comes back empty.
        for (Seek seek = Seek::First;; seek = Seek::After) {
            auto page = read(seek, point, rowid, 4);
            if (page.empty()) break;
            forward.insert(forward.end(), page.begin(), page.end());
        }
        point.clear();
        // Reading backward delivers rows in reverse order, so the collected list is reversed
        // before it is compared.
        for (Seek seek = Seek::Last;; seek = Seek::Before) {
            auto page = read(seek, point, rowid, 4);
            if (page.empty()) break;
            backward.insert(backward.end(), page.begin(), page.end());
        }
        std::vector<std::int64_t> expected;
        for (const Row& row : c.order)
            expected.push_back(row.rowid);
        EXPECT_EQ(forward, expected) << c.sort.size() << " terms";
        std::reverse(backward.begin(), backward.end());
        EXPECT_EQ(backward, expected) << c.sort.size() << " terms";
    }
}

TEST_F(OrderedReadTest, APartialPointPositionsOnTheFirstSortColumn) {
    // Descending names: at or after "b" in that direction is the first "b"/"B" (case ignored).
    std::vector<SqlValue> point{std::string("b")};
    std::int64_t rowid = 0;
    auto ids = read(Seek::AtOrAfter, point, rowid, 1);
    ASSERT_EQ(ids.size(), 1u);
    const auto first =
        std::find_if(rows.begin(), rows.end(), [](const Row& x) { return compareKeys(x.name, "b") == 0; });
    EXPECT_EQ(ids[0], first->rowid);
}

} // namespace

namespace {

TEST_F(OrderedReadTest, SumsGoChunkByChunkOverTheWholeView) {
    Decimal expected;
    for (const Row& row : rows)
        expected += Decimal::fromScaled(row.amount, 2);
    std::vector<Decimal> totals;
    std::int64_t rowid = 0;
    int chunks = 0;
    // Goes on while a call answers a full chunk of 7, with rowid carrying the position and totals
    // accumulating: 30 = 4*7 + 2, so the fifth call answers 2 and the loop ends with chunks at 5.
    for (int n = 7; n == 7; ++chunks)
        n = file.sums(spec, {r.AMOUNT.index()}, totals, rowid, 7);
    EXPECT_EQ(chunks, 5) << "30 records by 7";
    ASSERT_EQ(totals.size(), 1u);
    EXPECT_EQ(totals[0], expected);
}

} // namespace

namespace {

// One group per name as the key compares names (case ignored), in key order, each summed exactly and
// named as first read; a number field groups by its value, in numeric order; a filter limits both.
TEST_F(OrderedReadTest, GroupSumsGatherEqualValuesWhereverTheyLie) {
    std::vector<TableFile::GroupSum> groups;
    // An empty ReadSpec covers all 30 records; they are grouped by name with amounts summed.
    ASSERT_EQ(file.groupSums(ReadSpec{}, r.NAME.index(), r.AMOUNT.index(), groups), 30);
    std::vector<TableFile::GroupSum> expected;
    // Groups come in ascending key order, and each takes the spelling read first: "b" and "c" were
    // inserted before "B" and "C", and "A" before "a".
    for (const char* name : {"A", "b", "c"}) {
        Decimal sum;
        for (const Row& row : rows)
            if (keysEqual(row.name, name)) sum += Decimal::fromScaled(row.amount, 2);
        expected.push_back({std::string(name), sum});
    }
    expected[0].value = std::string("A"); // the first of "A" and "a" in the file
    EXPECT_EQ(groups, expected);

    ReadSpec some;
    some.filter = "+" + columnSql(r.AMOUNT.def()) + " >= ?";
    some.filterValues = {std::int64_t{300}};
    // Amounts 3 and 4 (stored as 300 and 400) occur six times each, so 12 records pass the filter
    // and form two groups in numeric order; the first sums to 6 * 3.00.
    ASSERT_EQ(file.groupSums(some, r.AMOUNT.index(), r.AMOUNT.index(), groups), 12);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].value, SqlValue{std::int64_t{300}});
    EXPECT_EQ(groups[0].sum, Decimal::fromScaled(300 * 6, 2));
    EXPECT_EQ(groups[1].value, SqlValue{std::int64_t{400}});
}

} // namespace
