#include "dictionary/relation_manager.h"
#include "dictionary/storage_fixture.h"
#include "dictionary/view_reader.h"

#include <gtest/gtest.h>
#include <memory>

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

} // namespace
} // namespace karvento
