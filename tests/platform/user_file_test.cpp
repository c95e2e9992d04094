/*
 * Checks UserFile, which writes a user's file through a temporary and puts it in place only on
 * commit. The old file is untouched until then and its permissions are kept. A failure, or no
 * commit at all, leaves the old bytes and no temporary. A folder or a missing folder is refused at
 * open, and a read-only file is refused for an ordinary user but not for root. A file made under a
 * new name is placed only at a name not yet taken.
 */
#include "dictionary/storage_fixture.h"
#include "platform/picture_file.h"
#include "platform/user_file.h"
#include "support/file_size_limit.h"
#include "support/folder_entries.h"
#include "support/ordinary_user.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace karvento {
namespace {

using testing::entries;

// Gives a marker instead of empty bytes when the file cannot be read, so an unreadable file never
// matches the expected contents.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A complete write replaces the file, keeps its permissions and leaves nothing else behind; until then the
// old file is what the name shows.
TEST(UserFile, ACompleteWriteReplacesTheFileAndKeepsItsPermissions) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.PDF"));
    put(path, "the user's own");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    UserFile file(path);
    ASSERT_TRUE(file.open());
    file.device().write("the new report");
    EXPECT_EQ(contents(path), "the user's own") << "untouched while it is written";
    // The second entry is the temporary, which sits in the same folder while writing.
    EXPECT_EQ(entries(dir.path()).size(), 2);
    ASSERT_TRUE(file.commit()) << file.reason().toStdString();
    EXPECT_EQ(contents(path), "the new report");
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("keep.PDF")});
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    // Only the permission bits are compared; the replacement has the 0640 set before the write.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// Whatever goes wrong, the old file stays byte for byte, no temporary is left, and the reason is kept.
TEST(UserFile, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    const QByteArray old = "the user's own, kept byte for byte";
    const struct {
        const char* what;
        const char* reason;
        std::function<void(UserFile&)> write;
    } cases[] = {
        {"the disk fills up", "File too large",
         [](UserFile& file) {
             // With the 4096-byte limit in place, the 64 KiB write cannot complete, and the kept
             // reason is File too large.
             const FileSizeLimit limit(4096);
             file.device().write(QByteArray(64 * 1024, 'x'));
             file.commit();
         }},
        {"the disk fills up under a writer that fails for it", "File too large",
         [](UserFile& file) {
             const FileSizeLimit limit(4096);
             file.device().write(QByteArray(512 * 1024, 'x'));
             // The writer's later failure does not replace the write error that came first, as the
             // expected reason shows.
             file.fail(QStringLiteral("The pages could not be drawn."));
             file.commit();
         }},
        {"a write of the writer's own is refused", "No space left on device",
         [](UserFile& file) {
             // failWrite records its reason first, so the fail message after it is not the one
             // kept.
             file.failWrite(QStringLiteral("No space left on device"));
             file.fail(QStringLiteral("The document's information could not be added."));
             file.commit();
         }},
        {"the writer's own part fails", "The pages could not be drawn.",
         [](UserFile& file) {
             file.device().write("half");
             file.fail(QStringLiteral("The pages could not be drawn."));
             file.commit();
         }},
        {"nobody commits", "", [](UserFile& file) { file.device().write("dropped"); }},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("keep.PDF"));
        put(path, old);
        {
            UserFile file(path);
            ASSERT_TRUE(file.open()) << c.what;
            c.write(file);
            // The reason is read before the UserFile goes out of scope; the checks after the block
            // show it left only the old file.
            EXPECT_EQ(file.reason().toStdString(), c.reason) << c.what;
        }
        EXPECT_EQ(contents(path), old) << c.what;
        EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("keep.PDF")}) << c.what;
    }
}

// A folder of the name is never replaced, and a folder that is not there takes nothing.
TEST(UserFile, AFolderOrAMissingFolderIsRefusedAtOnce) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("blocked.PDF")));
    UserFile blocked(dir.filePath(QStringLiteral("blocked.PDF")));
    // Both are refused at open with the system's error text, and nothing is left in the folder or
    // inside the blocked folder.
    EXPECT_FALSE(blocked.open());
    EXPECT_EQ(blocked.reason(), QStringLiteral("Is a directory"));
    UserFile nowhere(dir.filePath(QStringLiteral("missing/report.PDF")));
    EXPECT_FALSE(nowhere.open());
    EXPECT_EQ(nowhere.reason(), QStringLiteral("No such file or directory"));
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("blocked.PDF")});
    EXPECT_TRUE(entries(dir.filePath(QStringLiteral("blocked.PDF"))).isEmpty());
}

// The permission bits, or 0 when stat fails, so a missing file never matches an expected mode.
unsigned permissionsOf(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// A file its owner made read-only, in a folder they may write, is refused before anything is written,
// however the writer writes it; the user is told which file and why, and the file stays as it was.
TEST(UserFile, AReadOnlyFileIsRefusedAndKept) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.png"));
    put(path, "the user's own");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    // The work runs as an unprivileged user given the folder and the file; an empty result means
    // no such user could be taken.
    const std::optional<std::string> said = testing::asOrdinaryUser({dir.path(), path}, [&] {
        std::string seen;
        const struct {
            const char* how;
            UserFile::Target target;
            std::function<bool(UserFile&)> start;
        } writers[] = {
            {"through the device", UserFile::Target::Replaces, [](UserFile& file) { return file.open(); }},
            {"by name", UserFile::Target::Replaces, [](UserFile& file) { return file.create(); }},
            {"under a name of its own", UserFile::Target::NewName,
             [](UserFile& file) { return file.create(); }},
        };
        // Replaces is refused for both open and create, while NewName starts; the entry check at
        // the end shows it left nothing behind.
        for (const auto& w : writers) {
            UserFile file(path, w.target);
            seen +=
                std::string(w.how) + ": " + (w.start(file) ? "started" : file.reason().toStdString()) + "\n";
        }
        // Saved as a chart's Save As saves it.
        testing::ScriptedBoxes boxes;
        // ScriptedBoxes collects the text tellNotWritten would show, and the previous service is
        // put back afterwards.
        MessageBoxService* previous = setMessageBoxService(&boxes);
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::white);
        // The message is built from the kind of document, the path and the reason writePictureFile
        // gave, as the expected text spells out.
        if (const Written written = writePictureFile(picture, path, "PNG"); !written)
            tellNotWritten("Save As...", QStringLiteral("chart"), path, written.reason);
        setMessageBoxService(previous);
        for (const MessageBoxRequest& box : boxes.shown)
            seen += box.text;
        return seen;
    });
    if (!said) GTEST_SKIP() << "no user but root can be taken here";
    EXPECT_EQ(*said, "through the device: The file is read-only.\n"
                     "by name: The file is read-only.\n"
                     "under a name of its own: started\n"
                     "The chart could not be written to " +
                         path.toStdString() + ".\nThe file is read-only.");
    EXPECT_EQ(contents(path), "the user's own");
    // The refusal changed neither the bytes nor the 0444 mode.
    EXPECT_EQ(permissionsOf(path), 0444u);
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("chart.png")}) << "no temporary was made";
}

// The system lets root write any file: a read-only file is replaced, and keeps its permissions.
TEST(UserFile, RootStillReplacesAReadOnlyFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may write a read-only file";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.PDF"));
    put(path, "the user's own");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    UserFile file(path);
    ASSERT_TRUE(file.open()) << file.reason().toStdString();
    file.device().write("the new report");
    ASSERT_TRUE(file.commit()) << file.reason().toStdString();
    EXPECT_EQ(contents(path), "the new report");
    EXPECT_EQ(permissionsOf(path), 0444u);
}

// A file written by name (as the spreadsheet library writes) takes a new name that is never replaced.
TEST(UserFile, ANewNameIsNeverReplaced) {
    QTemporaryDir dir;
    const QString taken = dir.filePath(QStringLiteral("book.xlsx"));
    put(taken, "someone's");
    UserFile file(taken, UserFile::Target::NewName);
    // create gives a temporary whose path the test fills directly, as a library writing by name
    // would.
    ASSERT_TRUE(file.create());
    put(file.temporaryPath(), "workbook");
    // A taken name is refused without losing the temporary, so the next free name can still be
    // tried, and it becomes path().
    EXPECT_EQ(file.commitNew(taken), UserFile::Placed::Taken);
    const QString free = dir.filePath(QStringLiteral("book (2).xlsx"));
    EXPECT_EQ(file.commitNew(free), UserFile::Placed::Done);
    EXPECT_EQ(file.path(), free);
    EXPECT_EQ(contents(taken), "someone's");
    EXPECT_EQ(contents(free), "workbook");
    // Only the two named files remain, so the temporary is gone once placed.
    EXPECT_EQ(entries(dir.path()).size(), 2);
}

} // namespace
} // namespace karvento
