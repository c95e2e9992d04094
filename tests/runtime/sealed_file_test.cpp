#include "runtime/storage/sealed_file.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace karvento::storage;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

class SealedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("karvento-sealed-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "LINEAS.DTK").string();
        a.setPath(path);
        b.setPath(path);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        return names;
    }
    fs::path dir;
    std::string path;
    SealedFile a, b;
};

} // namespace

TEST_F(SealedFileTest, ACreateKeepsTheFileAnotherWriterMadeFirst) {
    ASSERT_TRUE(a.create({1, 2, 3}));
    ASSERT_TRUE(b.create({9}));
    Bytes read;
    ASSERT_TRUE(a.read(read));
    EXPECT_EQ(read, (Bytes{1, 2, 3}));
    EXPECT_EQ(files(), std::vector<std::string>{"LINEAS.DTK"});
}

// The second writer waits for the first (2 s at most), then starts from what the first one wrote.
TEST_F(SealedFileTest, WritersTakeTurnsAndEachStartsFromTheLastOnesBytes) {
    ASSERT_TRUE(a.create({1}));
    Bytes current;
    ASSERT_TRUE(a.lock(current));
    EXPECT_EQ(current, Bytes{1});
    EXPECT_FALSE(b.lock(current));
    EXPECT_TRUE(b.busy());
    EXPECT_EQ(b.errorText(), "database is locked");
    ASSERT_TRUE(a.replace({2, 2}));
    ASSERT_TRUE(b.lock(current)) << "the file in the old one's place is free";
    EXPECT_EQ(current, (Bytes{2, 2}));
    a.unlock();
    b.unlock();
    EXPECT_EQ(files(), std::vector<std::string>{"LINEAS.DTK"});
}

TEST_F(SealedFileTest, AReplacedFileKeepsItsPermissions) {
    ASSERT_TRUE(a.create({1}));
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(a.replace({2}));
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(SealedFileTest, ADirectoryIsNoFileToRead) {
    fs::create_directory(path);
    Bytes read;
    EXPECT_FALSE(a.read(read));
    EXPECT_EQ(a.errorText(), "Is a directory");
    Bytes current;
    EXPECT_FALSE(a.lock(current));
    EXPECT_FALSE(a.busy());
}
