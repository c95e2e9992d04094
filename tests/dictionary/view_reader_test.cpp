#include "dictionary/relation_manager.h"
#include "dictionary/storage_fixture.h"
#include "dictionary/view_reader.h"

#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

namespace karvento {
namespace {

// Vehicles V1 to V4 of departments D1, D1, D9 (not on file) and D2.
class ViewReaderTest : public testing::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        data = std::make_unique<Session>(dir.string());
        Session& t = *data;
        t.Relate.UNIDADES.Open();
        t.Relate.DEPARTAMENTOS.Open();
        for (const char* code : {"D1", "D2"}) {
            t.DEP.clear();
            t.DEP.CLAVE = code;
            t.DEP.DESCRIPCION = std::string("Department ") + code;
            ASSERT_EQ(t.Access.DEPARTAMENTOS.Insert(), 0);
        }
        const char* departments[] = {"D1", "D1", "D9", "D2"};
        for (int i = 0; i < 4; ++i) {
            t.UNI.clear();
            t.UNI.CLAVE = "V" + std::to_string(i + 1);
            t.UNI.DEPARTAMENTO = departments[i];
            ASSERT_EQ(t.Access.UNIDADES.Insert(), 0);
        }
    }
    void TearDown() override {
        data.reset();
        StorageTest::TearDown();
    }

    std::unique_ptr<Session> data;
};

// The page is read first, then each record's joined one; a repeated code is read again unless reused.
TEST_F(ViewReaderTest, JoinsEachRecordOfAPageAfterItIsRead) {
    struct Case {
        bool reuse;
        std::vector<std::string> shown;
    };
    for (const Case& c : {Case{false, {"Department D1", "Changed", "", "Department D2"}},
                          Case{true, {"Department D1", "Department D1", "", "Department D2"}}}) {
        Session& t = *data;
        ViewReader reader(t.Access.UNIDADES);
        reader.spec.key = 0;
        reader.reuseJoins = c.reuse;
        reader.joins.push_back({&t.Access.DEPARTAMENTOS, &t.DEP.KEYCLAVE, &t.UNI.DEPARTAMENTO});
        std::vector<RecordImage> page;
        ASSERT_EQ(reader.read(storage::Seek::First, {}, 0, 10,
                              [&](std::int64_t) { page.push_back(t.UNI.image()); }),
                  4);
        std::vector<std::string> shown;
        for (const RecordImage& image : page) {
            t.UNI.restore(image);
            ASSERT_TRUE(reader.join());
            shown.push_back(t.DEP.DESCRIPCION.text());
            if (shown.size() == 1) { // D1 changes on file after its first record
                t.DEP.DESCRIPCION = "Changed";
                ASSERT_EQ(t.Access.DEPARTAMENTOS.Update(), 0);
                t.DEP.DESCRIPCION = "Department D1";
            }
        }
        EXPECT_EQ(shown, c.shown) << "reuse " << c.reuse;
        t.DEP.CLAVE = "D1";
        ASSERT_EQ(t.Access.DEPARTAMENTOS.Fetch(t.DEP.KEYCLAVE), 0);
        t.DEP.DESCRIPCION = "Department D1";
        ASSERT_EQ(t.Access.DEPARTAMENTOS.Update(), 0);
    }
}

// Reused joins keep each code's record: a code met again after others is not read again.
TEST_F(ViewReaderTest, ReusedJoinsKeepTheRecordOfACodeMetBefore) {
    Session& t = *data;
    ViewReader reader(t.Access.UNIDADES);
    reader.spec.key = 0;
    reader.reuseJoins = true;
    reader.joins.push_back({&t.Access.DEPARTAMENTOS, &t.DEP.KEYCLAVE, &t.UNI.DEPARTAMENTO});
    std::vector<RecordImage> page;
    ASSERT_EQ(
        reader.read(storage::Seek::First, {}, 0, 10, [&](std::int64_t) { page.push_back(t.UNI.image()); }),
        4);
    std::vector<std::string> shown;
    for (const std::size_t row : {0, 3, 2, 1}) { // D1, D2, D9 (no record), D1 again
        t.UNI.restore(page[row]);
        ASSERT_TRUE(reader.join());
        shown.push_back(t.DEP.DESCRIPCION.text());
        if (row == 0) { // D1 changes on file after it was read
            t.DEP.DESCRIPCION = "Changed";
            ASSERT_EQ(t.Access.DEPARTAMENTOS.Update(), 0);
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Department D1", "Department D2", "", "Department D1"}));
}

// A point in the view's order pages on from the last record read; the edges are its first and last.
TEST_F(ViewReaderTest, PagesFromAPointAndReadsTheEdges) {
    Session& t = *data;
    ViewReader reader(t.Access.UNIDADES);
    reader.spec.key = 0;
    std::vector<std::string> codes;
    std::vector<storage::SqlValue> point;
    std::int64_t rowid = 0;
    const auto take = [&](std::int64_t id) {
        codes.push_back(t.UNI.CLAVE.text());
        point = reader.pointOf(t.UNI);
        rowid = id;
    };
    ASSERT_EQ(reader.read(storage::Seek::First, {}, 0, 2, take), 2);
    ASSERT_EQ(reader.read(storage::Seek::After, point, rowid, 5, take), 2);
    EXPECT_EQ(codes, (std::vector<std::string>{"V1", "V2", "V3", "V4"}));
    ASSERT_EQ(reader.readEdge(storage::Seek::Last), 1);
    EXPECT_EQ(t.UNI.CLAVE.text(), "V4");
    ASSERT_EQ(reader.readEdge(storage::Seek::First), 1);
    EXPECT_EQ(t.UNI.CLAVE.text(), "V1");
}

// Vehicles by department, several pages of one department long: each page goes on from the last record
// read, within the range and the filter, and no record is read twice or left out.
TEST_F(ViewReaderTest, PagesThroughARunOfOneKeyValue) {
    Session& t = *data;
    const char* departments[] = {"D1", "D3", "D1", "D1", "D2", "D1", "D1", "", "D1", "D1", "D2"};
    for (int i = 0; i < 11; ++i) {
        t.UNI.clear();
        t.UNI.CLAVE = "W" + std::to_string(i + 1);
        t.UNI.DEPARTAMENTO = departments[i];
        ASSERT_EQ(t.Access.UNIDADES.Insert(), 0);
    }
    ViewReader reader(t.Access.UNIDADES);
    reader.spec.key = t.UNI.PORDEPARTAMENTO.index();
    reader.spec.hasLow = reader.spec.hasHigh = true;
    reader.spec.low = std::string("d1");
    reader.spec.high = std::string("D2");
    reader.spec.filter = "\"CLAVE\" <> ?";
    reader.spec.filterValues = {std::string("W6")};
    for (const int pageSize : {1, 2, 3, 20}) {
        std::vector<std::string> codes;
        std::vector<storage::SqlValue> point;
        std::int64_t rowid = 0;
        int read = 0;
        do {
            read = reader.read(codes.empty() ? storage::Seek::First : storage::Seek::After, point, rowid,
                               pageSize, [&](std::int64_t id) {
                                   codes.push_back(t.UNI.CLAVE.text());
                                   point = reader.pointOf(t.UNI);
                                   rowid = id;
                               });
            ASSERT_GE(read, 0) << reader.errorText();
        } while (read == pageSize);
        EXPECT_EQ(codes, (std::vector<std::string>{"V1", "V2", "W1", "W3", "W4", "W7", "W9", "W10", "V4",
                                                   "W5", "W11"}))
            << "pages of " << pageSize;
    }
}

// A reader that keeps its joined records: a code read once is not read again for the rest of its run,
// found or missing, unless the keeping is bounded below it; a failed read is said and never kept. A new
// reader reads the records as they are now.
TEST_F(ViewReaderTest, KeptJoinsServeTheRestOfTheRun) {
    Session& t = *data;
    const char* more[][2] = {{"V5", "D1"}, {"V6", "D9"}, {"V7", "D1"}};
    for (const auto& [code, department] : more) {
        t.UNI.clear();
        t.UNI.CLAVE = code;
        t.UNI.DEPARTAMENTO = department;
        ASSERT_EQ(t.Access.UNIDADES.Insert(), 0);
    }
    const auto renameD1 = [&t](const char* description) {
        t.DEP.CLAVE = "D1";
        ASSERT_EQ(t.Access.DEPARTAMENTOS.Fetch(t.DEP.KEYCLAVE), 0);
        t.DEP.DESCRIPCION = description;
        ASSERT_EQ(t.Access.DEPARTAMENTOS.Update(), 0);
    };
    struct Case {
        bool reuse;
        std::size_t bound;
        bool lockFirstRead;
        std::vector<std::string> shown; // V1 to V7; D1 is renamed once V2 has been joined
    };
    const std::size_t kept = ViewReader(t.Access.UNIDADES).keptJoinBytes;
    const Case cases[] = {
        {false,
         kept,
         false,
         {"Department D1", "Department D1", "", "Department D2", "Renamed", "", "Renamed"}},
        {true,
         kept,
         false,
         {"Department D1", "Department D1", "", "Department D2", "Department D1", "", "Department D1"}},
        {true, 0, false, {"Department D1", "Department D1", "", "Department D2", "Renamed", "", "Renamed"}},
        {true, kept, true, {"", "", "", "Department D2", "Renamed", "", "Renamed"}},
    };
    for (const Case& c : cases) {
        renameD1("Department D1");
        boxes.shown.clear();
        ViewReader reader(t.Access.UNIDADES);
        reader.spec.key = 0;
        reader.reuseJoins = c.reuse;
        reader.keptJoinBytes = c.bound;
        reader.joins.push_back({&t.Access.DEPARTAMENTOS, &t.DEP.KEYCLAVE, &t.UNI.DEPARTAMENTO});
        std::vector<RecordImage> page;
        ASSERT_EQ(reader.read(storage::Seek::First, {}, 0, 10,
                              [&](std::int64_t) { page.push_back(t.UNI.image()); }),
                  7);
        sqlite3* other = nullptr;
        if (c.lockFirstRead) {
            ASSERT_EQ(sqlite3_open((dir / t.Access.DEPARTAMENTOS.def().fileName).c_str(), &other), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        std::vector<std::string> shown;
        for (const RecordImage& image : page) {
            t.UNI.restore(image);
            // The second record has the same code as the first: its table's buffer is left as it is.
            EXPECT_EQ(reader.join(), !(c.lockFirstRead && shown.empty())) << "record " << shown.size() + 1;
            shown.push_back(t.DEP.DESCRIPCION.text());
            if (shown.size() == 2) {
                if (other) {
                    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
                    sqlite3_close(other);
                    other = nullptr;
                }
                renameD1("Renamed");
            }
        }
        EXPECT_EQ(shown, c.shown) << "reuse " << c.reuse << ", bound " << c.bound << ", lock "
                                  << c.lockFirstRead;
        EXPECT_EQ(boxes.shown.size(), c.lockFirstRead ? 1u : 0u);
    }

    // A reader made after the change reads it.
    ViewReader later(t.Access.UNIDADES);
    later.spec.key = 0;
    later.reuseJoins = true;
    later.joins.push_back({&t.Access.DEPARTAMENTOS, &t.DEP.KEYCLAVE, &t.UNI.DEPARTAMENTO});
    ASSERT_EQ(later.readEdge(storage::Seek::First), 1);
    ASSERT_TRUE(later.join());
    EXPECT_EQ(t.DEP.DESCRIPCION.text(), "Renamed");
}

} // namespace
} // namespace karvento
