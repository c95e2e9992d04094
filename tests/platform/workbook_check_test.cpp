#include "platform/workbook_check.h"
#include "platform/xlsx_sheet_writer.h"
#include "support/file_size_limit.h"
#include "support/folder_entries.h"
#include "support/small_disk.h"
#include "support/xlsx_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace karvento {
namespace {

using testing::entries;

// `rows` rows of repairs, as an export writes them.
void fillRows(XlsxSheetWriter& sheet, int rows) {
    for (int row = 1; row <= rows; ++row) {
        ASSERT_EQ(sheet.writeText(row, 1, "Revisión general del motor " + std::to_string(row)),
                  CellWrite::Written);
        ASSERT_EQ(sheet.writeNumber(row, 2, Decimal(row)), CellWrite::Written);
    }
}

// A workbook of `rows` rows of repairs, as an export writes it.
void writeWorkbook(const QString& path, int rows) {
    XlsxSheetWriter sheet(path, QFileInfo(path).absolutePath());
    fillRows(sheet, rows);
    ASSERT_TRUE(sheet.close()) << sheet.error().toStdString();
}

void change(const QString& path, const std::function<void(QByteArray&)>& how) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    how(bytes);
    file.resize(0);
    file.seek(0);
    file.write(bytes);
}

// The read-back finds a workbook whole only when every part unpacks to its checksum and the sheet ends at
// the last row written.
TEST(WorkbookCheck, AWorkbookIsWholeOnlyToItsLastRow) {
    const struct {
        const char* what;
        int lastRow;
        std::function<void(QByteArray&)> damage;
        const char* reason; // a part of it; empty: whole
    } cases[] = {
        {"as written", 400, {}, ""},
        {"a row more was written", 401, {}, "stops short of row 401"},
        {"the file is cut short", 400, [](QByteArray& b) { b.chop(200); }, "cut short"},
        {"a byte of the sheet is changed", 400,
         [](QByteArray& b) {
             const qsizetype at = b.indexOf("xl/worksheets/sheet1.xml") + 200; // within its packed rows
             b[at] = char(b[at] ^ 0x55);
         },
         "damaged"},
        {"it is no package", 400, [](QByteArray& b) { b = "not a workbook"; }, "cut short"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("book.xlsx"));
        writeWorkbook(path, 400);
        if (c.damage) change(path, c.damage);
        const QString reason = checkWorkbook(path, c.lastRow);
        if (*c.reason == 0)
            EXPECT_TRUE(reason.isEmpty()) << c.what << ": " << reason.toStdString();
        else
            EXPECT_TRUE(reason.contains(QString::fromUtf8(c.reason)))
                << c.what << ": " << reason.toStdString();
    }
}

// The library writes its rows to a scratch file and does not report a failed write there: the writer
// finds it and fails, instead of packing a sheet that stops mid-row.
TEST(WorkbookCheck, AScratchFileCutShortFailsTheWorkbook) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    XlsxSheetWriter sheet(path, dir.path());
    bool failed = false;
    {
        const FileSizeLimit limit(16 * 1024);
        for (int row = 1; row <= 2000 && !failed; ++row)
            failed = sheet.writeText(row, 1, "Revisión general del motor") == CellWrite::Failed;
        failed = !sheet.close() || failed;
    }
    EXPECT_TRUE(failed);
    EXPECT_EQ(sheet.error(),
              QStringLiteral("The rows could not all be written to the scratch file: File too large"));
}

// Packing writes the sheet once more, whole, and the library says nothing when that write fails: a disk
// with room for the rows but not for the sheet as packed is told in the system's words, and nothing is left.
TEST(WorkbookCheck, NoRoomToPackIsToldInTheSystemsWords) {
    QTemporaryDir dir;
    const QString whole = dir.filePath(QStringLiteral("whole.xlsx"));
    writeWorkbook(whole, 2000);
    const std::optional<ReadSheet> packed = readWorkbook(whole);
    ASSERT_TRUE(packed);
    ASSERT_TRUE(QFile::remove(whole));

    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    XlsxSheetWriter sheet(path, dir.path());
    fillRows(sheet, 2000);
    bool closed = true;
    {
        const FileSizeLimit limit(rlim_t(packed->sheetXml.size()) - 1);
        closed = sheet.close();
    }
    EXPECT_FALSE(closed);
    EXPECT_EQ(sheet.error(), QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// On a disk that really fills up, the room the rows leave is too little to pack them: told in the system's
// words, and nothing is left.
TEST(WorkbookCheck, ASmallDiskWithoutRoomToPackIsToldInTheSystemsWords) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("disk")));
    const QString disk = dir.filePath(QStringLiteral("disk"));
    const std::optional<std::string> said = testing::onSmallDisk(disk, 256 * 1024, [&] {
        XlsxSheetWriter sheet(disk + QStringLiteral("/book.xlsx"), disk);
        for (int row = 1; row <= 1500; ++row) {
            if (sheet.writeText(row, 1, "Revisión general del motor " + std::to_string(row)) !=
                    CellWrite::Written ||
                sheet.writeNumber(row, 2, Decimal(row)) != CellWrite::Written)
                return "row " + std::to_string(row) + ": " + sheet.error().toStdString();
        }
        const bool closed = sheet.close();
        return std::string(closed ? "packed" : sheet.error().toStdString()) + "\n" +
               entries(disk).join(u',').toStdString();
    });
    if (!said) GTEST_SKIP() << "no file system of its own can be mounted here";
    EXPECT_EQ(*said, std::string(std::strerror(ENOSPC)) + "\n");
}

} // namespace
} // namespace karvento
