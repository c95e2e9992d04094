/*
 * Checks the summing and linked-write helpers of TableFile on a LINES table and the PARENTS table
 * that holds their sums. Text columns are summed only when they hold a plain decimal, and links
 * match values the way their key does. A parent table attached to the lines' connection can be
 * summed, set and located inside a transaction that commits or rolls back with the line. storedSum
 * reads the parent through its own TableFile, so it only sees what has been committed.
 */
#include "runtime/decimal.h"
#include "runtime/record.h"
#include "runtime/storage/table_file.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace karvento;
using namespace karvento::storage;

namespace {

// Lines of a parent with an amount and a total kept as text, and the parent holding their sum.
struct LINES : Record {
    static inline const TableInfo info{"LINES", "LIN", "LINES.DTK"};
    LINES()
        : Record(info) {}
    Field REF{this, "REF", STRING(10)};
    Field AMOUNT{this, "AMOUNT", DECIMAL(9, 2)};
    Field TOTAL{this, "TOTAL", STRING(20)};
    Key KEYREF{this, "KEYREF", "LIN:KeyRef", REF, Duplicates};
};

// Parent keyed uniquely by REF, with SUM wide enough for the lines' total.
struct PARENTS : Record {
    static inline const TableInfo info{"PARENTS", "PAR", "PARENTS.DTK"};
    PARENTS()
        : Record(info) {}
    Field REF{this, "REF", STRING(10)};
    Field SUM{this, "SUM", DECIMAL(11, 2)};
    Key KEYREF{this, "KEYREF", "PAR:KeyRef", REF, Unique | Optional};
};

class TableSums : public ::testing::Test {
protected:
    std::filesystem::path dir;
    LINES line;
    PARENTS parent;
    // Built from the defs of the record members declared above, so those members must stay
    // declared first.
    TableFile lines{line.def()}, parents{parent.def()};

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("karvento-sums-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Each table gets its own file in the shared directory and is opened for writing.
        for (TableFile* f : {&lines, &parents}) {
            ASSERT_TRUE(f->create(dir.string()));
            ASSERT_EQ(f->open(dir.string(), true), OpenResult::Ok);
        }
    }
    void TearDown() override {
        lines.close();
        parents.close();
        std::filesystem::remove_all(dir);
    }
    std::int64_t addLine(const char* ref, const char* amount, const char* total) {
        line.clear();
        line.REF = ref;
        line.AMOUNT = amount;
        line.TOTAL = total;
        std::int64_t rowid = 0;
        int dup = -1;
        EXPECT_EQ(lines.insert(line, rowid, dup), WriteResult::Ok);
        return rowid;
    }
    void addParent(const char* ref, const char* sum) {
        parent.clear();
        parent.REF = ref;
        parent.SUM = sum;
        std::int64_t rowid = 0;
        int dup = -1;
        ASSERT_EQ(parents.insert(parent, rowid, dup), WriteResult::Ok);
    }
    std::string storedSum(const char* ref) {
        parent.clear();
        return parents.findEqual(parent.KEYREF.index(), std::string(ref), parent) > 0
                   ? parent.SUM.decimal().toString(2)
                   : "<none>";
    }
};

TEST_F(TableSums, TextIsSummedOnlyAsAPlainDecimalNumber) {
    // Only 116, 58.5 with its blanks, 0.25 and -3 are plain decimals: 116 + 58.5 + 0.25 - 3 =
    // 171.75.
    const char* texts[] = {"116", " 58.5 ", "0.25", "-3", "", "inf", "nan", "0x10", "1e5", "12abc", "1,000"};
    for (const char* text : texts)
        addLine("T1", "1.10", text);
    std::vector<Decimal> totals;
    std::int64_t rowid = 0;
    // Returns the number of rows summed, here all eleven, and 11 × 1.10 gives the 12.10 for
    // AMOUNT.
    ASSERT_EQ(lines.sums({}, {line.AMOUNT.index(), line.TOTAL.index()}, totals, rowid, 100), 11);
    EXPECT_EQ(totals[0].toString(2), "12.10");
    EXPECT_EQ(totals[1].toString(2), "171.75") << "words, hex, exponents and separators count 0";

    // Lower-case t1 still matches rows stored as T1.
    ASSERT_TRUE(lines.sumWhere("main", line.def(), line.REF.index(), std::string("t1"),
                               {line.AMOUNT.index(), line.TOTAL.index()}, totals));
    EXPECT_EQ(totals[0].toString(2), "12.10") << "the link compares as its key does";
    EXPECT_EQ(totals[1].toString(2), "171.75");
}

TEST_F(TableSums, AnAttachedTableIsSummedAndWrittenInsideTheTransaction) {
    addLine("T1", "10.00", "10");
    addParent("T1", "10.00");
    addParent("T2", "0.00");
    // Opens the parents' table on the lines' connection and returns the schema name used to reach
    // it; an empty name means it failed.
    const std::string schema = lines.attach(parent.def());
    ASSERT_FALSE(schema.empty());

    // Everything up to the rollback happens in one transaction on the lines' connection.
    ASSERT_TRUE(lines.begin());
    const std::int64_t added = addLine("T1", "5.50", "5.5");
    std::vector<Decimal> totals;
    ASSERT_TRUE(lines.sumWhere("main", line.def(), line.REF.index(), std::string("T1"), {line.AMOUNT.index()},
                               totals));
    // 10.00 plus the 5.50 just added gives 15.50.
    EXPECT_EQ(totals[0].toString(2), "15.50") << "the uncommitted line counts";
    int changed = 0;
    // The sum is written scaled by 100, so 1550 stores 15.50, and changed counts the parent rows
    // that took the value.
    ASSERT_EQ(lines.setWhere(schema, parent.def(), parent.REF.index(), std::string("t1"), parent.SUM.index(),
                             std::int64_t{1550}, changed),
              WriteResult::Ok);
    EXPECT_EQ(changed, 1);
    std::vector<std::int64_t> rows;
    ASSERT_EQ(lines.rowidsWhere(schema, parent.def(), parent.REF.index(), std::string("T1"), rows),
              WriteResult::Ok);
    EXPECT_EQ(rows.size(), 1u) << "the parent's position, to follow what was stored";
    // Rolls back the line and the parent's new sum together.
    lines.rollback();
    EXPECT_EQ(storedSum("T1"), "10.00") << "rolled back with the line";

    ASSERT_TRUE(lines.begin());
    // The line was rolled back, so removing it again does not fail.
    ASSERT_EQ(lines.removeIn("main", line.def(), added), WriteResult::Ok) << "gone already: no failure";
    ASSERT_EQ(lines.setWhere(schema, parent.def(), parent.REF.index(), std::string("T1"), parent.SUM.index(),
                             std::int64_t{2000}, changed),
              WriteResult::Ok);
    rows.clear();
    ASSERT_EQ(lines.rowidsWhere(schema, parent.def(), parent.REF.index(), std::string("T9"), rows),
              WriteResult::Ok);
    EXPECT_TRUE(rows.empty()) << "no parent has that value";
    ASSERT_TRUE(lines.commit());
    // Once committed, the parent's own file sees the new sum, and the T2 row is left as it was.
    lines.detachAll();
    EXPECT_EQ(storedSum("T1"), "20.00");
    EXPECT_EQ(storedSum("T2"), "0.00");
}

} // namespace
