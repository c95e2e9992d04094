#include "dictionary/storage_fixture.h"
#include "export_records.h"
#include "queries/export_sheet.h"
#include "support/recording_sheet.h"

#include <QTemporaryDir>

namespace karvento::queries {
namespace {

using namespace testing;

// The export pattern on its own: a repairs sheet written straight into a recording sheet.
class ExportSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousBoxes = setMessageBoxService(&boxes);
        for (FileManager* table : {&t.Access.REPARACIONES, &t.Access.UNIDADES})
            table->Open();
        vehicle(t, "U1", "Truck");
        vehicle(t, "U2", "Van");
    }
    void TearDown() override {
        for (FileManager* table : {&t.Access.REPARACIONES, &t.Access.UNIDADES})
            table->Close();
        setMessageBoxService(previousBoxes);
    }

    ExportSheet repairs(int rowsBefore) {
        ExportSheet sheet = groupedByVehicle(t, "Reparaciones por unidad", t.REP.KEYUNIDAD);
        sheet.rowsBefore = rowsBefore;
        sheet.columns = {textColumn("Referencia", t.REP.REFERENCIA)};
        return sheet;
    }
    // The cells from `row` down.
    static SheetCells from(const SheetCells& cells, int row) {
        SheetCells below;
        for (const auto& [at, cell] : cells)
            if (at.row >= row) below[at] = cell;
        return below;
    }

    QTemporaryDir dir;
    Session t{dir.path().toStdString()};
    karvento::testing::ScriptedBoxes boxes;
    MessageBoxService* previousBoxes = nullptr;
};

// Cells are addressed by number: the rows after 9999 follow on instead of overwriting earlier ones.
TEST_F(ExportSheetTest, RowsPastTheFourDigitsLandWhereTheyBelong) {
    for (const char* unit : {"U1", "U1", "U2"})
        repair(t, {unit, 0, unit});
    RecordingSheet sheet;
    const ExportOutcome outcome = writeExportSheet(t, repairs(9996), {0, 0, "U1", "U2"}, sheet);
    EXPECT_EQ(outcome.end, ExportOutcome::End::Complete);
    EXPECT_EQ(outcome.records, 3);
    EXPECT_EQ(from(sheet.cells, 7), (SheetCells{{{9997, 1}, padded("Truck", 40)},
                                                {{9998, 1}, padded("U1", 20)},
                                                {{9999, 1}, padded("U1", 20)},
                                                {{10000, 1}, padded("Van", 40)},
                                                {{10001, 1}, padded("U2", 20)}}));
}

// At the sheet's last row the export stops with the records that fit; a vehicle whose heading would fit
// but not its first record is left out whole.
TEST_F(ExportSheetTest, TheSheetsLastRowEndsTheExport) {
    for (const char* unit : {"U1", "U2", "U2"})
        repair(t, {unit, 0, unit});
    constexpr int last = SpreadsheetWriter::lastRow;
    RecordingSheet sheet;
    const ExportOutcome outcome = writeExportSheet(t, repairs(last - 3), {0, 0, "U1", "U2"}, sheet);
    EXPECT_EQ(outcome.end, ExportOutcome::End::SheetFull);
    EXPECT_EQ(outcome.records, 1);
    EXPECT_EQ(from(sheet.cells, 7),
              (SheetCells{{{last - 2, 1}, padded("Truck", 40)}, {{last - 1, 1}, padded("U1", 20)}}));
    EXPECT_TRUE(sheet.error().isEmpty());
}

// A sheet that refuses a cell ends the export at once.
TEST_F(ExportSheetTest, ARefusedCellEndsTheExport) {
    repair(t, {"U1", 0, "R-1"});
    RecordingSheet sheet;
    sheet.refuse("The disk is full.");
    const ExportOutcome outcome = writeExportSheet(t, repairs(7), {0, 0, "U1", "U2"}, sheet);
    EXPECT_EQ(outcome.end, ExportOutcome::End::SheetFailed);
    EXPECT_EQ(outcome.records, 0);
    EXPECT_TRUE(sheet.cells.empty());
}

} // namespace
} // namespace karvento::queries
