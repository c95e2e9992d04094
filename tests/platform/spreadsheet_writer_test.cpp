/*
 * Drives a RecordingSheet through the writer's cell rules. Texts and numbers land by row and
 * column, text that looks like a formula stays text, and an empty text writes nothing. A number
 * the decimal cannot hold shows #, and a write past the last row is refused without failing. A
 * write to a row above one already written, or outside the sheet, fails the workbook so it is
 * never finished. Also checks what close answers when called twice, and that RecordingExports
 * keeps each export's sheet and its scripted failures.
 */
#include "platform/spreadsheet_writer.h"
#include "support/recording_sheet.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace karvento {
namespace {

// The highest row the writer accepts; one more is answered PastLastRow.
constexpr int last = SpreadsheetWriter::lastRow;

struct Write {
    char kind; // 't' text, 'n' number ("overflow": past the decimal's capacity)
    int row;
    int column;
    std::string value;
    // The answer expected for this write; most writes succeed.
    CellWrite answer = CellWrite::Written;
};

struct Case {
    const char* name;
    std::vector<Write> writes;
    // The cells expected once all writes are done, keyed by row and column.
    SheetCells cells;
    bool closes = true; // close() answers true
};

// "overflow" becomes infinity, past the decimal's capacity; any other text must parse, or value()
// throws.
Decimal number(const std::string& text) {
    return text == "overflow" ? Decimal::fromDouble(INFINITY, 0) : Decimal::parse(text).value();
}

TEST(SpreadsheetWriter, CellsLandByRowAndColumnAsTheirKind) {
    // In the first case 1250.50 is recorded as 1250.5, so numbers are compared by value, not by
    // the text given.
    const std::vector<Case> cases = {
        {"texts and numbers by row and column",
         {{'t', 1, 1, "Reparaciones por unidad"},
          {'t', 3, 2, "7/3/2007"},
          {'n', 9, 7, "1250.50"},
          {'n', 9, 9, "-0.05"},
          {'n', 9, 1, "10"}},
         {{{1, 1}, textCell("Reparaciones por unidad")},
          {{3, 2}, textCell("7/3/2007")},
          {{9, 1}, numberCell("10")},
          {{9, 7}, numberCell("1250.5")},
          {{9, 9}, numberCell("-0.05")}}},
        {"rows past 9999 land where they belong",
         {{'t', 9999, 1, "a"}, {'t', 10000, 1, "b"}, {'n', 123456, 26, "1"}, {'t', 123456, 27, "c"}},
         {{{9999, 1}, textCell("a")},
          {{10000, 1}, textCell("b")},
          {{123456, 26}, numberCell("1")},
          {{123456, 27}, textCell("c")}}},
        {"texts that look like formulas stay texts, blanks kept",
         {{'t', 1, 1, "=SUM(A1:A9)"},
          {'t', 1, 2, "+1"},
          {'t', 1, 3, "-5"},
          {'t', 1, 4, "@x"},
          {'t', 1, 5, "ABC       "},
          {'t', 1, 6, "   "}},
         {{{1, 1}, textCell("=SUM(A1:A9)")},
          {{1, 2}, textCell("+1")},
          {{1, 3}, textCell("-5")},
          {{1, 4}, textCell("@x")},
          {{1, 5}, textCell("ABC       ")},
          {{1, 6}, textCell("   ")}}},
        {"an empty text leaves its cell empty",
         {{'t', 2, 1, ""}, {'t', 2, 2, "x"}},
         {{{2, 2}, textCell("x")}}},
        {"a value past the decimal's capacity shows #", {{'n', 1, 1, "overflow"}}, {{{1, 1}, textCell("#")}}},
        {"the last row is written, the one below is refused without failing",
         {{'t', last, 1, "last"}, {'t', last + 1, 1, "x", CellWrite::PastLastRow}, {'n', last, 2, "2"}},
         {{{last, 1}, textCell("last")}, {{last, 2}, numberCell("2")}}},
        {"a row above one written fails, and so does everything after it",
         {{'t', 8, 1, "x"}, {'t', 7, 1, "y", CellWrite::Failed}, {'t', 9, 1, "z", CellWrite::Failed}},
         {{{8, 1}, textCell("x")}},
         false},
        {"a cell outside the sheet fails", {{'t', 0, 1, "row 0", CellWrite::Failed}}, {}, false},
        {"column 0 fails", {{'t', 1, 0, "x", CellWrite::Failed}}, {}, false},
        {"column past XFD fails",
         {{'t', 1, SpreadsheetWriter::lastColumn, "XFD"},
          {'t', 1, SpreadsheetWriter::lastColumn + 1, "x", CellWrite::Failed}},
         {{{1, SpreadsheetWriter::lastColumn}, textCell("XFD")}},
         false},
    };
    // Each case gets a fresh sheet, so a failure in one cannot carry into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSheet sheet;
        for (const Write& w : c.writes) {
            const CellWrite answer = w.kind == 't' ? sheet.writeText(w.row, w.column, w.value)
                                                   : sheet.writeNumber(w.row, w.column, number(w.value));
            EXPECT_EQ(answer, w.answer) << w.row << "," << w.column << " " << w.value;
        }
        EXPECT_EQ(sheet.cells, c.cells);
        // closes, finished and an empty error move together: any failed write leaves close false,
        // the workbook unfinished and an error kept.
        EXPECT_EQ(sheet.close(), c.closes);
        EXPECT_EQ(sheet.finished, c.closes) << "a failed workbook is never completed";
        EXPECT_EQ(sheet.error().isEmpty(), c.closes) << sheet.error().toStdString();
    }
}

TEST(SpreadsheetWriter, ClosingAnswersOnceAndEndsTheWorkbook) {
    RecordingSheet sheet;
    EXPECT_EQ(sheet.writeText(1, 1, "x"), CellWrite::Written);
    EXPECT_TRUE(sheet.close());
    // A second close gives the same answer, and a write after close fails and leaves an error.
    EXPECT_TRUE(sheet.close());
    EXPECT_EQ(sheet.writeText(2, 1, "late"), CellWrite::Failed);
    EXPECT_FALSE(sheet.error().isEmpty());

    RecordingSheet refused;
    refused.failOnClose = "Disk full";
    EXPECT_FALSE(refused.close());
    EXPECT_EQ(refused.error(), "Disk full");
    // A refused close stays refused on the next call.
    EXPECT_FALSE(refused.close());
}

// The double that export tests install keeps each export's sheet and passes on the failures they script.
TEST(RecordingExports, KeepsEachExportsSheetAndItsFailures) {
    RecordingExports exports;
    // Installs the recording service and keeps the one it replaced, which is put back before the
    // checks below.
    ExportFileService* previous = setExportFileService(&exports);
    {
        std::unique_ptr<ExportFile> file = exportFiles().start("Pedidos por unidad");
        file->sheet().writeText(1, 1, "Pedidos por unidad");
        file->sheet().writeNumber(9, 1, 1203);
        EXPECT_TRUE(file->finish());
        EXPECT_EQ(file->path(), "/exports/Pedidos por unidad.xlsx");
    }
    exports.refuseStart = "The folder cannot be written";
    // With refuseStart set, start still returns a file, but its writes fail and finish reports the
    // start's reason.
    std::unique_ptr<ExportFile> refused = exportFiles().start("Vijes por unidad");
    EXPECT_EQ(refused->sheet().writeText(1, 1, "Vijes por unidad"), CellWrite::Failed);
    EXPECT_FALSE(refused->finish());
    EXPECT_EQ(refused->reason(), "The folder cannot be written");
    exports.refuseStart.clear();
    exports.failFinish = "Disk full";
    std::unique_ptr<ExportFile> failed = exportFiles().start("Servicios pendientes");
    EXPECT_FALSE(failed->finish());
    EXPECT_EQ(failed->reason(), "Disk full");
    setExportFileService(previous);

    // All three starts are kept, the refused one included; the third, whose finish failed, is not
    // marked finished.
    ASSERT_EQ(exports.workbooks.size(), 3u);
    EXPECT_EQ(exports.workbooks[0].title, "Pedidos por unidad");
    EXPECT_EQ(exports.workbooks[0].sheet->cells,
              (SheetCells{{{1, 1}, textCell("Pedidos por unidad")}, {{9, 1}, numberCell("1203")}}));
    EXPECT_TRUE(exports.workbooks[0].sheet->finished);
    EXPECT_FALSE(exports.workbooks[2].sheet->finished);
}

} // namespace
} // namespace karvento
