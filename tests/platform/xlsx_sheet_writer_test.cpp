/*
 * Tests the XLSX sheet writer by writing cells, reading the package back with the test reader, and
 * comparing each cell with what a spreadsheet program would read. A shared table of values, one
 * per row, drives both writeValues and expectValues, so the two must be given the same first row
 * for row n of the write to line up with row n of the check. Other tests cover a thread locale
 * with a decimal comma, a write refused partway through, a writer destroyed without close, and an
 * output folder that does not exist; in each failing case the test checks that no workbook is left
 * at the path.
 */
#include "platform/xlsx_sheet_writer.h"
#include "support/xlsx_reader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <locale.h>

namespace karvento {
namespace {

// Rows past this one are refused with PastLastRow instead of being written.
constexpr int last = SpreadsheetWriter::lastRow;

// Every kind of value an export writes, one row each, read back as a spreadsheet program reads them.
struct Value {
    // Labels the failure messages, so a broken row is named instead of numbered.
    const char* name;
    // Chooses writeNumber, with `written` parsed as a Decimal, over writeText.
    bool isNumber;
    std::string written;
    // The cell expected back, which may differ from `written`: the stray byte 0xF3 is expected as
    // "ó".
    RecordedCell read;
};

const std::vector<Value>& values() {
    // A function-local static, built once, so every caller walks the values in the same order.
    static const std::vector<Value> v = {
        {"a plain text", false, "Reparaciones por unidad", textCell("Reparaciones por unidad")},
        {"a text padded to its field", false, "CAM-01    ", textCell("CAM-01    ")},
        {"a formula stays text", false, "=HYPERLINK(\"http://x\",\"y\")",
         textCell("=HYPERLINK(\"http://x\",\"y\")")},
        {"a leading plus stays text", false, "+52 55 1234", textCell("+52 55 1234")},
        {"a leading minus stays text", false, "-1+1", textCell("-1+1")},
        {"a leading at stays text", false, "@SUM(A1)", textCell("@SUM(A1)")},
        {"a date text stays text", false, "7/3/2007", textCell("7/3/2007")},
        {"markup characters", false, "<b>A & B</b> \"q\" 'a'", textCell("<b>A & B</b> \"q\" 'a'")},
        {"accents", false, "Camión Ñandú, 1°", textCell("Camión Ñandú, 1°")},
        {"control characters", false,
         std::string("a\x01"
                     "b\tc\nd\x1f"),
         textCell(std::string("a\x01"
                              "b\tc\nd\x1f"))},
        {"a NUL character", false, std::string("a\0b", 3), textCell(std::string("a\0b", 3))},
        {"text that looks like an escape", false, "_x0041_ and _X004a_", textCell("_x0041_ and _X004a_")},
        {"an escape after an underscore", false, "__x0041__", textCell("__x0041__")},
        {"a stray byte is read as Latin-1", false, "Cami\xF3n", textCell("Camión")},
        {"characters XML cannot carry", false,
         "a\xEF\xBF\xBE"
         "b\xEF\xBF\xBF",
         textCell("a\xEF\xBF\xBE"
                  "b\xEF\xBF\xBF")},
        {"an amount", true, "1250.50", numberCell("1250.5")},
        {"a negative amount", true, "-0.05", numberCell("-0.05")},
        {"an odometer reading", true, "99999999999", numberCell("99999999999")},
        {"an amount with all its digits", true, "9999999.99", numberCell("9999999.99")},
        {"a tenth", true, "0.1", numberCell("0.1")},
        {"zero", true, "0", numberCell("0")},
        {"an order number", true, "2147483647", numberCell("2147483647")},
    };
    return v;
}

void writeValues(SpreadsheetWriter& sheet, int firstRow) {
    int row = firstRow;
    for (const Value& v : values()) {
        // value() assumes every number text in the table parses; a text that did not would throw
        // here.
        const CellWrite answer = v.isNumber ? sheet.writeNumber(row, 2, Decimal::parse(v.written).value())
                                            : sheet.writeText(row, 2, v.written);
        EXPECT_EQ(answer, CellWrite::Written) << v.name;
        ++row;
    }
}

void expectValues(const SheetCells& cells, int firstRow) {
    int row = firstRow;
    for (const Value& v : values()) {
        // find rather than at, so a missing cell is reported under the value's name instead of
        // throwing.
        const auto found = cells.find(CellAt{row, 2});
        if (found == cells.end())
            ADD_FAILURE() << v.name << ": no cell";
        else
            EXPECT_EQ(found->second, v.read) << v.name;
        ++row;
    }
}

TEST(XlsxSheetWriter, CellsReadBackAsWrittenAndNoneIsAFormula) {
    QTemporaryDir dir;
    const QString path = dir.filePath("export.xlsx");
    {
        XlsxSheetWriter sheet(path, dir.path());
        EXPECT_EQ(sheet.writeText(1, 1, "Reparaciones por unidad"), CellWrite::Written);
        writeValues(sheet, 3);
        // Rows far apart check that cells land by their number, up to the sheet's last row.
        EXPECT_EQ(sheet.writeText(10000, 1, "row 10000"), CellWrite::Written);
        EXPECT_EQ(sheet.writeNumber(123456, 9, Decimal(7)), CellWrite::Written);
        EXPECT_EQ(sheet.writeText(last, 1, "last row"), CellWrite::Written);
        EXPECT_EQ(sheet.writeText(last + 1, 1, "below"), CellWrite::PastLastRow);
        ASSERT_TRUE(sheet.close()) << sheet.error().toStdString();
    }
    const std::optional<ReadSheet> read = readWorkbook(path);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->wellFormed);
    EXPECT_FALSE(read->hasFormula);
    expectValues(read->cells, 3);
    EXPECT_EQ(read->cells.at(CellAt{1, 1}), textCell("Reparaciones por unidad"));
    EXPECT_EQ(read->cells.at(CellAt{10000, 1}), textCell("row 10000"));
    EXPECT_EQ(read->cells.at(CellAt{123456, 9}), numberCell("7"));
    EXPECT_EQ(read->cells.at(CellAt{last, 1}), textCell("last row"));
    // The table plus the four single cells at rows 1, 10000, 123456 and last; the refused "below"
    // cell adds nothing.
    EXPECT_EQ(read->cells.size(), values().size() + 4);
    // Checks the raw sheet XML for any formula element, beyond what the reader reports as cells.
    EXPECT_EQ(read->sheetXml.find("<f>"), std::string::npos);
}

// glibc reads locales from LOCPATH at each lookup: one with a decimal comma is built for the test.
locale_t decimalCommaLocale(const QString& folder) {
    // An installed locale is used as it is; only when none exists is one built into `folder`.
    if (locale_t found = newlocale(LC_ALL_MASK, "es_ES.UTF-8", locale_t(nullptr))) return found;
    const std::string command =
        "localedef -i es_ES -f UTF-8 '" + folder.toStdString() + "/es_ES.UTF-8' >/dev/null 2>&1";
    // Without localedef, or when it fails, the null locale makes the test skip.
    if (std::system(command.c_str()) != 0) return locale_t(nullptr);
    const QByteArray previous = qgetenv("LOCPATH");
    qputenv("LOCPATH", folder.toLocal8Bit());
    locale_t made = newlocale(LC_ALL_MASK, "es_ES.UTF-8", locale_t(nullptr));
    // LOCPATH goes back to how it was, unset if it was unset, so later locale lookups see the
    // usual paths.
    if (previous.isNull())
        qunsetenv("LOCPATH");
    else
        qputenv("LOCPATH", previous);
    return made;
}

TEST(XlsxSheetWriter, NumbersKeepTheirPointUnderALocaleWithADecimalComma) {
    QTemporaryDir dir;
    const locale_t comma = decimalCommaLocale(dir.path());
    if (!comma) GTEST_SKIP() << "no locale with a decimal comma can be made here";
    const QString path = dir.filePath("export.xlsx");
    const locale_t previous = uselocale(comma);
    char probe[16];
    // Formatted under the comma locale, so the probe shows whether that locale really writes a
    // decimal comma.
    std::snprintf(probe, sizeof probe, "%.2f", 12.5);
    {
        XlsxSheetWriter sheet(path, dir.path());
        writeValues(sheet, 1);
        EXPECT_TRUE(sheet.close()) << sheet.error().toStdString();
    }
    // The old locale is restored before any ASSERT can return from the test and leave the thread
    // on the freed locale.
    uselocale(previous);
    freelocale(comma);
    ASSERT_STREQ(probe, "12,50") << "the locale in use writes a decimal comma";
    const std::optional<ReadSheet> read = readWorkbook(path);
    ASSERT_TRUE(read);
    expectValues(read->cells, 1);
    // Page margins written through the locale would show a comma, as in "0,7".
    EXPECT_EQ(read->sheetXml.find("0,7"), std::string::npos) << "page margins are numbers too";
}

TEST(XlsxSheetWriter, AFailedWriteLeavesNoFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("export.xlsx");
    XlsxSheetWriter sheet(path, dir.path());
    EXPECT_EQ(sheet.writeText(1, 1, "fine"), CellWrite::Written);
    // After one refused cell the writer stays failed: later cells are refused and close returns
    // false.
    EXPECT_EQ(sheet.writeText(2, 1, std::string(40000, 'x')), CellWrite::Failed)
        << "past a cell's 32,767 characters";
    EXPECT_FALSE(sheet.error().isEmpty());
    EXPECT_EQ(sheet.writeText(3, 1, "after"), CellWrite::Failed);
    EXPECT_FALSE(sheet.close());
    EXPECT_FALSE(QFile::exists(path));
}

// A writer destroyed without close leaves the folder empty, with neither the workbook nor its
// scratch file.
TEST(XlsxSheetWriter, ADroppedWorkbookWritesNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath("export.xlsx");
    {
        XlsxSheetWriter sheet(path, dir.path());
        for (int row = 1; row <= 1000; ++row)
            sheet.writeText(row, 1, "row");
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST(XlsxSheetWriter, AFileThatCannotBeMadeIsAFailedClose) {
    QTemporaryDir dir;
    // The parent folder does not exist, yet cells are still accepted; the failure comes at close,
    // with the system's ENOENT text in the error.
    const QString path = dir.filePath("missing/export.xlsx");
    XlsxSheetWriter sheet(path, dir.path());
    EXPECT_EQ(sheet.writeText(1, 1, "x"), CellWrite::Written);
    EXPECT_FALSE(sheet.close());
    EXPECT_TRUE(sheet.error().contains(QString::fromLocal8Bit(std::strerror(ENOENT))))
        << sheet.error().toStdString();
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
} // namespace karvento
