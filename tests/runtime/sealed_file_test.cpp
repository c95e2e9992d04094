/*
 * Exercises SealedFile, which keeps a whole file's bytes and serializes writers on one path. Each
 * test points two SealedFile objects, a and b, at the same file in a fresh per-process directory,
 * so they act as two writers. The tests cover a create that does not overwrite, a lock that hands
 * back the current bytes, a replace that frees the path for the next writer, and leftover
 * temporaries that are removed only under the writers' lock.
 */
#include "runtime/storage/sealed_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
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
        // The process id keeps runs in parallel processes apart, and removing first clears
        // anything a killed earlier run left.
        dir = fs::temp_directory_path() / ("karvento-sealed-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "LINEAS.DTK").string();
        // Both objects share one path and only meet through the file system.
        a.setPath(path);
        b.setPath(path);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Names of every entry in the directory, used to prove no temporaries or extra files remain.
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
    // The second create reports success but leaves the first writer's bytes.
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
    // While a holds the lock, b fails, is marked busy, and carries the lock message.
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
    // The mode is set outside SealedFile and must survive the replace.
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
    // The error text comes from the system error for reading a directory.
    EXPECT_EQ(a.errorText(), "Is a directory");
    Bytes current;
    EXPECT_FALSE(a.lock(current));
    // This failure is not a busy lock, so callers can tell it from one.
    EXPECT_FALSE(a.busy());
}

// Writers killed while they replaced the file leave their temporaries beside it: removed under the writers'
// lock, and only names of that pattern; a writer holding the lock meanwhile keeps its own.
TEST_F(SealedFileTest, LeftoverTemporariesAreRemovedAndNothingElse) {
    ASSERT_TRUE(a.create({1}));
    // Only names with .tmp followed by digits, a dash and digits, in the file's exact case, count
    // as leftovers; the near misses below must stay.
    const std::vector<std::string> leftovers{"LINEAS.DTK.tmp123-0", "LINEAS.DTK.tmp9-77"};
    const std::vector<std::string> others{"LINEAS.DTK.tmp",        "LINEAS.DTK.tmp12",  "LINEAS.DTK.tmpx-1",
                                          "LINEAS.DTK.tmp1-2.bak", "LINEAS.DTK.tmp1-",  "OTHER.DTK.tmp1-2",
                                          "lineas.dtk.tmp1-2",     "LINEAS.DTK.journal"};
    for (const std::vector<std::string>* names : {&leftovers, &others})
        for (const std::string& name : *names)
            std::ofstream(dir / name) << "x";

    Bytes current;
    ASSERT_TRUE(a.lock(current));
    // While a holds the lock nothing is removed, and the count confirms every file is still there.
    EXPECT_EQ(b.removeLeftovers(), 0) << "another writer holds the lock";
    EXPECT_EQ(files().size(), 1 + leftovers.size() + others.size());
    a.unlock();

    // Returns how many were removed: the two leftovers.
    EXPECT_EQ(b.removeLeftovers(), 2);
    std::vector<std::string> kept = files(), expected = others;
    expected.push_back("LINEAS.DTK");
    std::sort(kept.begin(), kept.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected);
    Bytes read;
    ASSERT_TRUE(b.read(read));
    EXPECT_EQ(read, Bytes{1});
    // Removing the leftovers gave the lock back, so b can take it.
    ASSERT_TRUE(b.lock(current)) << "the lock was given back";
}
