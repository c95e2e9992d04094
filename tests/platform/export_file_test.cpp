/*
 * Tests of FolderExportFiles, which turns a title and the clock's day and time into a spreadsheet
 * file in one folder. A start fixes the name from the moment it is called, writing goes to a
 * single unfinished file in the folder while the final name stays absent, and finish moves the
 * work under the final name, taking the next free copy number when the name is taken and never
 * replacing a file already there. Any failure keeps the intended path, gives a non-empty reason
 * and leaves no file behind, as does dropping an export without finishing it. Each test runs with
 * a fixed clock installed in SetUp and removed in TearDown.
 */
#include "platform/export_file.h"
#include "runtime/clock_time.h"
#include "runtime/date.h"
#include "support/xlsx_reader.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace karvento {
namespace {

// A clock whose day and time are plain fields, so a test can move them between calls; the defaults
// give the "2026-03-07 14-05-09" seen in the expected names.
struct FixedClock : Clock {
    std::int32_t day = dayNumber(2026, 3, 7);
    std::int32_t time = timeOfDay(14, 5, 9);
    std::int32_t today() const override { return day; }
    std::int32_t now() const override { return time; }
};

// Each test gets its own temporary folder, and the fixed clock stays installed until TearDown puts
// back the program's own by passing nullptr.
class ExportFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // If the temporary folder could not be made, the assertion stops the test before any
        // export is tried.
        ASSERT_TRUE(dir.isValid());
        setClock(&fixed);
    }
    void TearDown() override { setClock(nullptr); }

    // Every entry of the folder, hidden ones too.
    QStringList entries(const QString& folder) const {
        // Hidden and System are included so the unfinished file counts as an entry, and sorting by
        // name lets a whole list be compared.
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
    }

    // Whatever an export left anywhere in the test's folder, unfinished files included.
    QStringList exportsLeft() const {
        QStringList found;
        // Failure cases build folders under the test's folder, so the search goes down through
        // every level.
        QDirIterator it(dir.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Every failure case exports the title "Reparaciones por unidad", while the files made
            // to block a folder are named otherwise and are not counted.
            if (path.contains("Reparaciones")) found << path;
        }
        return found;
    }

    // An export of one title cell, finished.
    std::unique_ptr<ExportFile> exported(FolderExportFiles& files, const QString& title) {
        std::unique_ptr<ExportFile> file = files.start(title);
        // EXPECT rather than ASSERT, so the helper still returns the file for the caller to look
        // at when a step fails.
        EXPECT_EQ(file->sheet().writeText(1, 1, title.toStdString()), CellWrite::Written);
        EXPECT_TRUE(file->finish()) << file->reason().toStdString();
        return file;
    }

    QTemporaryDir dir;
    FixedClock fixed;
};

TEST_F(ExportFiles, NamesTellTheTitleAndTheMoment) {
    struct Name {
        QString title;
        std::int32_t day;
        std::int32_t time;
        int copy;
        QString expected;
    };
    // A copy number of 1 adds nothing, 2 and above add " (n)"; the "/" of "Km/litro" becomes "-",
    // and the fourth part given to timeOfDay for 23:59:59 does not show in the name.
    const std::vector<Name> names = {
        {"Reparaciones por unidad", dayNumber(2026, 3, 7), timeOfDay(14, 5, 9), 1,
         "Reparaciones por unidad 2026-03-07 14-05-09.xlsx"},
        {"Vijes por unidad", dayNumber(2026, 12, 31), timeOfDay(23, 59, 59, 99), 2,
         "Vijes por unidad 2026-12-31 23-59-59 (2).xlsx"},
        {"Servicios pendientes", dayNumber(1999, 1, 2), timeOfDay(0, 0, 0), 13,
         "Servicios pendientes 1999-01-02 00-00-00 (13).xlsx"},
        {"Km/litro", dayNumber(2026, 3, 7), timeOfDay(8, 0, 0), 1, "Km-litro 2026-03-07 08-00-00.xlsx"},
    };
    for (const Name& n : names)
        EXPECT_EQ(FolderExportFiles::fileName(n.title, n.day, n.time, n.copy), n.expected);
}

TEST_F(ExportFiles, AFinishedExportIsNamedInItsFolderMadeWhenMissing) {
    // Neither "Documents" nor the folder under it exists yet, so start and finish must make both.
    const QString folder = dir.filePath("Documents/Karvento exports");
    FolderExportFiles files(folder);
    std::unique_ptr<ExportFile> file = files.start("Reparaciones por unidad");
    const QString expected = folder + "/Reparaciones por unidad 2026-03-07 14-05-09.xlsx";
    EXPECT_EQ(file->path(), expected);
    EXPECT_TRUE(file->reason().isEmpty());
    // The clock moves on after start, yet the expected name keeps 14-05-09, which shows the name
    // is taken at start.
    fixed.time = timeOfDay(14, 6, 0); // the moment is the one of the start
    SpreadsheetWriter& sheet = file->sheet();
    EXPECT_EQ(sheet.writeText(1, 1, "Reparaciones por unidad"), CellWrite::Written);
    EXPECT_EQ(sheet.writeText(3, 1, "From:"), CellWrite::Written);
    // Written as 1250.50, it reads back as "1250.5".
    EXPECT_EQ(sheet.writeNumber(9, 7, *Decimal::parse("1250.50")), CellWrite::Written);
    EXPECT_EQ(entries(folder).size(), 1u) << "only the hidden unfinished file while it is written";
    EXPECT_FALSE(QFile::exists(expected));
    ASSERT_TRUE(file->finish()) << file->reason().toStdString();
    // A second finish repeats the first answer without doing the work again.
    EXPECT_TRUE(file->finish()) << "only the first call does anything";
    EXPECT_EQ(file->path(), expected);
    EXPECT_EQ(entries(folder), QStringList{"Reparaciones por unidad 2026-03-07 14-05-09.xlsx"});
    const std::optional<ReadSheet> read = readWorkbook(expected);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->cells, (SheetCells{{{1, 1}, textCell("Reparaciones por unidad")},
                                       {{3, 1}, textCell("From:")},
                                       {{9, 7}, numberCell("1250.5")}}));
}

TEST_F(ExportFiles, TakenNamesGetTheNextNumberAndAreNeverReplaced) {
    const QString folder = dir.path();
    const QString first = folder + "/Pedidos por unidad 2026-03-07 14-05-09.xlsx";
    {
        // The user's file takes the name with no copy number, so the export below must become (2).
        QFile mine(first);
        ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
        mine.write("the user's own file");
    }
    FolderExportFiles files(folder);
    EXPECT_EQ(exported(files, "Pedidos por unidad")->path(),
              folder + "/Pedidos por unidad 2026-03-07 14-05-09 (2).xlsx");
    // Two exports started in the same second, finished in turn.
    std::unique_ptr<ExportFile> a = files.start("Pedidos por unidad");
    std::unique_ptr<ExportFile> b = files.start("Pedidos por unidad");
    a->sheet().writeText(1, 1, "a");
    b->sheet().writeText(1, 1, "b");
    // b and a started in the same second; b finishes first and gets (3), a gets (4), so the number
    // is chosen when an export finishes.
    ASSERT_TRUE(b->finish());
    ASSERT_TRUE(a->finish());
    EXPECT_EQ(b->path(), folder + "/Pedidos por unidad 2026-03-07 14-05-09 (3).xlsx");
    EXPECT_EQ(a->path(), folder + "/Pedidos por unidad 2026-03-07 14-05-09 (4).xlsx");
    EXPECT_EQ(readWorkbook(a->path())->cells, (SheetCells{{{1, 1}, textCell("a")}}));
    EXPECT_EQ(readWorkbook(b->path())->cells, (SheetCells{{{1, 1}, textCell("b")}}));
    QFile mine(first);
    ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
    EXPECT_EQ(mine.readAll(), "the user's own file");
    // The user's file plus copies (2), (3) and (4).
    EXPECT_EQ(entries(folder).size(), 4u);
}

// However an export fails, it answers where it was going and why, and leaves nothing behind.
TEST_F(ExportFiles, AFailureGivesThePathAndTheReasonAndLeavesNoFile) {
    // prepare sets up the failing condition and answers the folder to export to; during acts
    // between the first cell write and finish.
    struct Failure {
        const char* name;
        std::function<QString()> prepare; // answers the export folder
        std::function<void(ExportFile&)> during;
    };
    const auto nothing = [](ExportFile&) {};
    const std::vector<Failure> failures = {
        {"the folder's place holds a file",
         [&] {
             // Opening for writing makes an empty file where the folder would go; it is closed
             // when blocker leaves the lambda.
             QFile blocker(dir.filePath("Karvento exports"));
             EXPECT_TRUE(blocker.open(QIODevice::WriteOnly));
             return dir.filePath("Karvento exports");
         },
         nothing},
        {"a folder under a file",
         [&] {
             QFile blocker(dir.filePath("plain"));
             EXPECT_TRUE(blocker.open(QIODevice::WriteOnly));
             return dir.filePath("plain/Karvento exports");
         },
         nothing},
        {"the folder goes away while the export is written",
         [&] {
             // The folder exists when the export starts and is removed by during before finish.
             QDir(dir.path()).mkpath("gone");
             return dir.filePath("gone");
         },
         [&](ExportFile&) { QDir(dir.filePath("gone")).removeRecursively(); }},
        {"a cell cannot be written", [&] { return dir.filePath("cells"); },
         [](ExportFile& file) { file.sheet().writeText(2, 1, std::string(40000, 'x')); }},
        {"rows out of order", [&] { return dir.filePath("order"); },
         [](ExportFile& file) {
             // Row 4 after row 5: the rows must come in rising order, so this write fails the
             // export.
             file.sheet().writeText(5, 1, "x");
             file.sheet().writeText(4, 1, "y");
         }},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        const QString folder = f.prepare();
        FolderExportFiles files(folder);
        std::unique_ptr<ExportFile> file = files.start("Reparaciones por unidad");
        file->sheet().writeText(1, 1, "Reparaciones por unidad");
        f.during(*file);
        EXPECT_FALSE(file->finish());
        // A failed export keeps answering false.
        EXPECT_FALSE(file->finish());
        // Even after a failure, the path names the intended target with no copy number.
        EXPECT_EQ(file->path(), folder + "/Reparaciones por unidad 2026-03-07 14-05-09.xlsx");
        EXPECT_FALSE(file->reason().isEmpty());
        EXPECT_EQ(exportsLeft(), QStringList{}) << "nothing left behind";
    }
}

TEST_F(ExportFiles, AnUnwritableFolderGivesTheReason) {
    // Root ignores permission bits, so the folder would not stop the write.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not hold for root";
    const QString folder = dir.filePath("read-only");
    ASSERT_TRUE(QDir(dir.path()).mkpath("read-only"));
    // Owner read and enter only, so nothing can be made inside.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    FolderExportFiles files(folder);
    std::unique_ptr<ExportFile> file = files.start("Reparaciones por unidad");
    // The very first cell write fails, as the unfinished file cannot be made in the folder.
    EXPECT_EQ(file->sheet().writeText(1, 1, "x"), CellWrite::Failed);
    EXPECT_FALSE(file->finish());
    EXPECT_TRUE(file->reason().contains(folder)) << file->reason().toStdString();
    EXPECT_TRUE(entries(folder).isEmpty());
    // Write permission is put back so the temporary folder can be removed afterwards.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(ExportFiles, AnExportDroppedUnfinishedLeavesNothing) {
    FolderExportFiles files(dir.path());
    {
        // The export goes out of scope without finish, so its unfinished file must be removed.
        std::unique_ptr<ExportFile> file = files.start("Vijes por unidad");
        for (int row = 1; row <= 100; ++row)
            file->sheet().writeText(row, 1, "row");
    }
    EXPECT_TRUE(entries(dir.path()).isEmpty());
}

TEST_F(ExportFiles, TheProgramsExportsGoToTheDocumentsFolder) {
    // The program's own folder is "Karvento exports" under the platform's documents location.
    EXPECT_EQ(exportFolder(), QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                  .filePath("Karvento exports"));
    ExportFileService& program = exportFiles();
    EXPECT_NE(dynamic_cast<FolderExportFiles*>(&program), nullptr);
    FolderExportFiles other(dir.path());
    // setExportFileService answers the service it replaces, and nullptr puts back the program's
    // own.
    EXPECT_EQ(setExportFileService(&other), &program);
    EXPECT_EQ(&exportFiles(), &other);
    EXPECT_EQ(setExportFileService(nullptr), &other);
    EXPECT_EQ(&exportFiles(), &program);
}

} // namespace
} // namespace karvento
