/*
 * Checks what keeps one copy of the program per directory. A braced name is derived from the
 * program name and the directory. The /ForceRun switch is looked for in the command line. A lock
 * under XDG_RUNTIME_DIR cannot be taken by a second holder until the first releases it.
 */
#include "platform/single_instance.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace karvento {
namespace {

TEST(InstanceName, IsDerivedFromTheNameAndTheDirectory) {
    struct Case {
        const char* directory;
        const char* name;
    };
    // Case and trailing blanks in the directory leave the name unchanged, as the first three rows
    // share one result; an empty directory still gives a name.
    const Case cases[] = {
        {"D:\\AUTOS", "{40E05705-DD47-D22E-3123-456789ABCDE0}"},
        {"d:\\autos", "{40E05705-DD47-D22E-3123-456789ABCDE0}"},
        {"D:\\AUTOS   ", "{40E05705-DD47-D22E-3123-456789ABCDE0}"},
        {"/TMP", "{40E05705-D8E8-CDE0-0123-456789ABCDE0}"},
        {"", "{40E05705-D9AB-CDE0-0123-456789ABCDE0}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(instanceName(QStringLiteral("Tolmarine"), QString::fromLatin1(c.directory)), c.name)
            << c.directory;
}

TEST(InstanceName, OnlyTheFirst32CharactersCount) {
    // "TOLMARINE" takes 9 of the 32: directories that differ from their 24th character on share a name.
    const QString a = QStringLiteral("/home/fleet/records/2026/north");
    const QString b = QStringLiteral("/home/fleet/records/2026/south");
    EXPECT_EQ(instanceName("Tolmarine", a), instanceName("Tolmarine", b));
    EXPECT_NE(instanceName("Tolmarine", "/home/fleet/a"), instanceName("Tolmarine", "/home/fleet/b"));
    // 36 characters sit between the braces, and the braces make 38.
    EXPECT_EQ(instanceName("Tolmarine", a).size(), 38);
}

TEST(InstanceName, ADirectoryReachedThroughALinkGivesTheSameName) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    ASSERT_TRUE(QFile::link(dir.filePath("real"), dir.filePath("link")));
    // directoryShortForm resolves links and .. segments, so both ways of reaching the folder give
    // the same form.
    EXPECT_EQ(directoryShortForm(dir.filePath("link")), directoryShortForm(dir.filePath("real")));
    EXPECT_EQ(directoryShortForm(dir.filePath("real/../real")), directoryShortForm(dir.filePath("real")));
}

TEST(ForceRun, FollowsTheWordRules) {
    struct Case {
        const char* tail;
        bool given;
    };
    const Case cases[] = {
        {"/ForceRun", true},        {"/forcerun", true},   {"/FORCERUN", true}, {"/ForceRunNow", true},
        {"ForceRun", false},        {"x/ForceRun", true}, // a "/" after other characters starts a new word
        {"a,/ForceRun", true},                            // commas separate words
        {"a\t/ForceRun", true},                           // so do control characters
        {"\"/ForceRun\"", true},                          // quotes are not part of the word
        {"\"x /ForceRun\"", false},                       // a quoted blank does not separate
        {"\"x/ForceRun\"", false},                        // nor a quoted slash
        {"\"\"/ForceRun", true},    {"/Force Run", false}, {"", false},
    };
    // The switch only has to begin a word, in any case, so /ForceRunNow counts, while a word that
    // starts with anything else does not.
    for (const Case& c : cases)
        EXPECT_EQ(forceRunGiven(QString::fromLatin1(c.tail)), c.given) << c.tail;
}

TEST(ForceRun, ReadsTheArgumentsAfterTheProgramName) {
    // The first element is the program name and is not searched, so a lone /ForceRun there is not
    // found. A blank inside one argument does not start a new word, as "a /ForceRun" shows.
    EXPECT_FALSE(forceRunGiven(QStringList{"/ForceRun"}));
    EXPECT_TRUE(forceRunGiven(QStringList{"karvento", "-x", "/forcerunagain"}));
    EXPECT_TRUE(forceRunGiven(QStringList{"karvento", "/ForceRun with blanks"}));
    EXPECT_FALSE(forceRunGiven(QStringList{"karvento", "a /ForceRun"}));
}

TEST(InstanceLock, RefusesASecondHolderUntilReleased) {
    QTemporaryDir runtime;
    // XDG_RUNTIME_DIR is pointed at a temporary directory with owner-only permissions and is unset
    // at the end.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString name = instanceName("Tolmarine", runtime.path());
    InstanceLock first;
    InstanceLock second;
    EXPECT_EQ(first.acquire(name), InstanceLock::Result::Held);
    EXPECT_TRUE(QFile::exists(runtime.filePath(name)));
    // Two InstanceLock objects in the same process conflict just as two copies of the program
    // would.
    EXPECT_EQ(second.acquire(name), InstanceLock::Result::AlreadyRunning);
    first.release();
    EXPECT_EQ(second.acquire(name), InstanceLock::Result::Held);
    qunsetenv("XDG_RUNTIME_DIR");
}

} // namespace
} // namespace karvento
