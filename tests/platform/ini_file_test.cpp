/*
 * Exercises IniManager on a real file in a temporary directory. Sections and keys match without
 * regard to case, and the file on disk holds every change. Lines the manager did not write are
 * kept, and a second manager on the same path sees the first one's writes. The bookkeeping section
 * that lists sectors is checked too, including what kill() leaves behind and that a killed manager
 * reads nothing.
 */
#include "platform/ini_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace karvento {
namespace {

// Reads the whole file back as UTF-8, or gives an empty string when it cannot be opened, so
// contents are compared exactly.
QString contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void write(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(IniManager, WritesReadsAndRemovesKeysWithoutCase) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Tolmarine.INI");
    IniManager ini;
    ini.init(path);
    ini.update("UpdateChoferes", "XPos", "12");
    ini.apply({{"UpdateChoferes", "Maximize", QString("No")}, {"Main", "Width", QString("400")}});
    EXPECT_EQ(ini.fetch("updatechoferes", "XPOS"), QString("12"));
    EXPECT_EQ(ini.fetch("Main", "Width"), QString("400"));
    // The section and key are spelled differently here: the file keeps the section's first
    // spelling but takes the new spelling of the key, as the xpos line in the expected text shows.
    ini.update("UPDATECHOFERES", "xpos", "14");
    ini.remove("UpdateChoferes", "Maximize");
    EXPECT_EQ(ini.fetch("UpdateChoferes", "XPos"), QString("14"));
    EXPECT_EQ(ini.fetch("UpdateChoferes", "Maximize"), std::nullopt);
    EXPECT_EQ(contents(path), "[UpdateChoferes]\nxpos=14\n\n[Main]\nWidth=400\n");
}

TEST(IniManager, KeepsWhatItDoesNotKnowAndSeesChangesOfOtherCopies) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Tolmarine.INI");
    write(path, "; hand written\r\n[Other]\r\nKey=Value\r\n");
    IniManager first;
    IniManager second; // another copy of the program
    first.init(path);
    second.init(path);
    first.update("Main", "XPos", "1");
    second.update("Main", "YPos", "2");
    EXPECT_EQ(first.fetch("Main", "YPos"), QString("2"));
    // The comment and the CRLF lines written by hand come back with plain newlines, and both
    // copies' keys end up in one Main section.
    EXPECT_EQ(contents(path), "; hand written\n[Other]\nKey=Value\n\n[Main]\nXPos=1\nYPos=2\n");
}

TEST(IniManager, KeepsItsBookkeepingEntries) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Tolmarine.INI");
    IniManager ini;
    ini.init(path);
    EXPECT_TRUE(ini.sectors().isEmpty());
    ini.kill();
    EXPECT_EQ(contents(path), "[__Dont_Touch_Me__]\nSectors=0\n");

    // Sectors=2 limits the list to two names, so Sectors_3 is not read, and the rewritten file
    // starts with the two kept entries.
    write(path, "[__Dont_Touch_Me__]\nSectors=2\nSectors_1=A\nSectors_2=B\nSectors_3=stale\n");
    ini.init(path);
    EXPECT_EQ(ini.sectors(), (QStringList{"A", "B"}));
    ini.kill();
    EXPECT_EQ(ini.fetch("__Dont_Touch_Me__", "Sectors"), std::nullopt) << "a killed manager reads nothing";
    EXPECT_TRUE(contents(path).startsWith("[__Dont_Touch_Me__]\nSectors=2\nSectors_1=A\nSectors_2=B\n"));
}

TEST(IniManager, RemovingFromAMissingFileCreatesNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath("sub/Tolmarine.INI");
    IniManager ini;
    ini.init(path);
    ini.remove("Main", "XPos");
    EXPECT_FALSE(QFile::exists(path));
    ini.update("Main", "XPos", "3");
    EXPECT_TRUE(QFile::exists(path));
}

} // namespace
} // namespace karvento
