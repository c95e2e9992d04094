#include "export_fixture.h"
#include "export_records.h"
#include "platform/ini_file.h"
#include "queries/export_window.h"
#include "queries/exports.h"
#include "support/file_size_limit.h"
#include "support/folder_entries.h"
#include "support/stand_in_opener.h"
#include "support/xlsx_reader.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <sqlite3.h>

namespace karvento::queries {
namespace {

using namespace testing;
using karvento::testing::entries;

std::int32_t day(int d, int m, int y) {
    return dayNumber(y, m, d);
}

// Record rows of a repairs sheet: those with a total in column I.
std::size_t recordsIn(const SheetCells& cells) {
    std::size_t rows = 0;
    for (const auto& [at, cell] : cells)
        rows += at.row > 6 && at.column == 9;
    return rows;
}

class ExportWindowTest : public ExportTest {
protected:
    // One repair of vehicle U1 whose texts would read as formulas if a spreadsheet were told to.
    void formulaLikeRepair() {
        vehicle(*tables, "U1", "Truck");
        workshop(*tables, "T1", "@Taller");
        repair(*tables, {"U1", day(7, 3, 2007), "-3", "=1+1", "T1", day(5, 3, 2007), 0, "1250.50", "200.08",
                         "1450.58"});
    }
    // Vehicle U1 filled up once a day from the first of January 2007, `count` times.
    void dailyLoads(int count) {
        vehicle(*tables, "U1", "Truck");
        station(*tables, "E1", "Gas del Norte");
        for (int i = 0; i < count; ++i)
            load(*tables, {"U1", day(1, 1, 2007) + i, "F-1", "E1", "Magna", "40.5", "22.10", "895.05",
                           "120000", "8.5"});
    }
    QWidget* openWithRange(void (*procedure)(), const char* first, const char* last) {
        QWidget* window = open(procedure);
        if (window) {
            type(window, "GLO:CLAVE1", first);
            type(window, "GLO:CLAVE2", last);
        }
        return window;
    }
    std::string lastMessage() const { return boxes.shown.empty() ? std::string() : boxes.shown.back().text; }
};

// Save writes a real workbook into the exports folder, named after its title, and hands it to the desktop;
// a spreadsheet reads literal texts and numbers from it, never a formula. Each Save makes another file.
TEST_F(ExportWindowTest, SaveWritesANewWorkbookAndOpensIt) {
    formulaLikeRepair();
    const QString folder = dir.filePath("Documents/Karvento exports");
    FolderExportFiles files(folder);
    setExportFileService(&files);
    GLO.FECHA1 = day(1, 3, 2007);
    GLO.FECHA2 = 0;
    QWidget* window = openWithRange(ExcelReparaciones, "U1", "U1");
    ASSERT_NE(window, nullptr);
    save(window);
    ASSERT_EQ(shell.opened.size(), 1u) << lastMessage();
    const QString path = shell.opened[0];
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(folder).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith("Reparaciones por unidad 2")) << path.toStdString();
    EXPECT_TRUE(path.endsWith(".xlsx"));
    const std::optional<ReadSheet> read = readWorkbook(path);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->wellFormed);
    EXPECT_FALSE(read->hasFormula);
    EXPECT_EQ(read->cells.at(CellAt{3, 2}), textCell("1/3/2007"));
    EXPECT_EQ(read->cells.at(CellAt{4, 2}), textCell("0/0/0"));
    EXPECT_EQ(read->cells.at(CellAt{9, 2}), padded("-3", 20));
    EXPECT_EQ(read->cells.at(CellAt{9, 3}), padded("=1+1", 40));
    EXPECT_EQ(read->cells.at(CellAt{9, 4}), padded("@Taller", 40));
    EXPECT_EQ(read->cells.at(CellAt{9, 6}), textCell("0/0/0"));
    EXPECT_EQ(read->cells.at(CellAt{9, 7}), numberCell("1250.5"));
    EXPECT_EQ(read->cells.at(CellAt{9, 9}), numberCell("1450.58"));
    EXPECT_EQ(read->cells.size(), 1u + 4u + 9u + 1u + 9u);
    // It opens readable: each column as wide as what it holds, amounts with their cents and thousands.
    const std::map<int, double> widths = read->widths;
    ASSERT_EQ(widths.size(), 9u);
    for (const auto& [column, characters] : {std::pair{1, 10}, {2, 20}, {3, 40}, {4, 40}, {5, 10}, {6, 10}})
        EXPECT_EQ(std::floor(widths.at(column)), characters) << "column " << column;
    for (const int amount : {7, 8, 9}) {
        EXPECT_GE(widths.at(amount), QString("-99,999.99").size()) << "column " << amount;
        EXPECT_EQ(read->numberFormats.at(CellAt{9, amount}), "#,##0.00") << "column " << amount;
    }
    EXPECT_EQ(read->title, "Reparaciones por unidad");
    EXPECT_EQ(read->application, "Karvento");

    save(window);
    ASSERT_EQ(shell.opened.size(), 2u) << lastMessage();
    EXPECT_NE(shell.opened[1], path);
    EXPECT_TRUE(QFile::exists(path)) << "an existing workbook is never replaced";
    EXPECT_EQ(readWorkbook(shell.opened[1])->cells, read->cells);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no unfinished file is left";
    EXPECT_TRUE(boxes.shown.empty()) << lastMessage();
    EXPECT_TRUE(window->isVisible()) << "the window stays open";
    close(window);
    setExportFileService(&exports);
}

// A folder that cannot be made is told with the file's path and the reason; nothing is opened.
TEST_F(ExportWindowTest, AFolderThatCannotTakeTheWorkbookIsTold) {
    formulaLikeRepair();
    QFile blocker(dir.filePath("Documents"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    FolderExportFiles files(dir.filePath("Documents/Karvento exports"));
    setExportFileService(&files);
    QWidget* window = openWithRange(ExcelReparaciones, "U1", "U1");
    ASSERT_NE(window, nullptr);
    save(window);
    setExportFileService(&exports);
    EXPECT_TRUE(shell.opened.empty());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Reparaciones por unidad");
    EXPECT_NE(lastMessage().find("Documents/Karvento exports/Reparaciones por unidad 2"), std::string::npos)
        << lastMessage();
    EXPECT_NE(lastMessage().find("could not be made"), std::string::npos) << lastMessage();
    EXPECT_TRUE(window->isVisible());
    close(window);
}

// Under a per-file size limit the fuel-loads sheet cannot be written whole: the export says so with the
// path and the reason, hands nothing to the desktop and leaves no file, not even a temporary one.
TEST_F(ExportWindowTest, AFileSizeLimitGivesTheMessageAndNoFile) {
    dailyLoads(100);
    const QString folder = dir.filePath("Documents/Karvento exports");
    FolderExportFiles files(folder);
    setExportFileService(&files);
    QWidget* window = openWithRange(ExcelCargasUnidad, "U1", "U1");
    ASSERT_NE(window, nullptr);
    {
        const FileSizeLimit limit(16 * 1024);
        save(window);
    }
    setExportFileService(&exports);
    EXPECT_TRUE(shell.opened.empty());
    ASSERT_EQ(boxes.shown.size(), 1u);
    const std::string start = "The workbook could not be written to " + folder.toStdString() + "/Cargas";
    EXPECT_EQ(lastMessage().rfind(start, 0), 0u) << lastMessage();
    EXPECT_NE(lastMessage().find("File too large"), std::string::npos) << lastMessage();
    EXPECT_EQ(entries(folder), QStringList());
    close(window);
}

// The program's exports, each finished under a file-size limit: the disk fills up while the workbook is
// packed, after its rows are all written.
struct FullWhilePacking final : ExportFileService {
    struct File final : ExportFile {
        std::unique_ptr<ExportFile> written;
        rlim_t room = 0;
        SpreadsheetWriter& sheet() override { return written->sheet(); }
        bool finish() override {
            const FileSizeLimit limit(room);
            return written->finish();
        }
        QString path() const override { return written->path(); }
        QString reason() const override { return written->reason(); }
    };
    explicit FullWhilePacking(const QString& folder)
        : files(folder) {}
    std::unique_ptr<ExportFile> start(const QString& title) override {
        auto file = std::make_unique<File>();
        file->written = files.start(title);
        file->room = room;
        return file;
    }
    FolderExportFiles files;
    rlim_t room = 0;
};

// A disk with room for the rows but not for the sheet as packed: the message gives the system's reason,
// not the workbook's failure to read back whole, and no file is left.
TEST_F(ExportWindowTest, ADiskFullWhilePackingGivesTheSystemsReason) {
    dailyLoads(300);
    const QString folder = dir.filePath("Documents/Karvento exports");
    FullWhilePacking files(folder);
    files.room = RLIM_INFINITY;
    setExportFileService(&files);
    QWidget* window = openWithRange(ExcelCargasUnidad, "U1", "U1");
    ASSERT_NE(window, nullptr);
    save(window);
    ASSERT_EQ(shell.opened.size(), 1u) << lastMessage();
    const std::optional<ReadSheet> whole = readWorkbook(shell.opened[0]);
    ASSERT_TRUE(whole);
    ASSERT_TRUE(QFile::remove(shell.opened[0]));

    files.room = rlim_t(whole->sheetXml.size()) - 1;
    save(window);
    setExportFileService(&exports);
    EXPECT_EQ(shell.opened.size(), 1u) << "nothing more handed to the desktop";
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(
        QString::fromStdString(lastMessage()).startsWith("The workbook could not be written to " + folder))
        << lastMessage();
    EXPECT_TRUE(QString::fromStdString(lastMessage())
                    .endsWith(".xlsx.\n" + QString::fromLocal8Bit(std::strerror(EFBIG))))
        << lastMessage();
    EXPECT_EQ(entries(folder), QStringList());
    close(window);
}

// A workbook that cannot be completed, or that no program opens, is never passed off as done.
TEST_F(ExportWindowTest, FailuresAreToldWithThePath) {
    formulaLikeRepair();
    exports.failFinish = "No space left on device";
    QWidget* window = openWithRange(ExcelReparaciones, "U1", "U1");
    ASSERT_NE(window, nullptr);
    save(window);
    EXPECT_TRUE(shell.opened.empty());
    EXPECT_EQ(lastMessage(), "The workbook could not be written to /exports/Reparaciones por "
                             "unidad.xlsx.\nNo space left on device");

    exports.failFinish.clear();
    shell.answer = false;
    save(window);
    EXPECT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(lastMessage(), "No program on this computer opened the workbook. It is saved as "
                             "/exports/Reparaciones por unidad.xlsx.");
    EXPECT_EQ(boxes.shown.size(), 2u);
    close(window);
}

// A desktop opener that gives up only after the program stopped waiting for it: the export window goes on
// meanwhile, and the workbook no program opened is told with its full path when the opener fails.
TEST_F(ExportWindowTest, AWorkbookNoProgramOpenedIsToldWhenTheOpenerGivesUpLate) {
    formulaLikeRepair();
    QTemporaryDir openers;
    using karvento::testing::StandInOpener;
    const StandInOpener opener(openers.path(), QStringLiteral("xdg-open"), StandInOpener::exitWhenLetGo(3));
    OpenerShell desktop(opener.path, 200);
    setShellService(&desktop);
    QWidget* window = openWithRange(ExcelReparaciones, "U1", "U1");
    ASSERT_NE(window, nullptr);
    save(window);
    ASSERT_TRUE(pumpUntil([&] { return !opener.given().isEmpty(); }));
    close(window);
    EXPECT_TRUE(boxes.shown.empty()) << "nothing is told while the opener tries: " << lastMessage();
    opener.letGo();
    ASSERT_TRUE(pumpUntil([&] { return !boxes.shown.empty(); }));
    setShellService(&shell);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Reparaciones por unidad");
    EXPECT_EQ(lastMessage(), "No program on this computer opened the workbook. It is saved as "
                             "/exports/Reparaciones por unidad.xlsx.");
    EXPECT_EQ(opener.given(), "/exports/Reparaciones por unidad.xlsx");
}

// Records that cannot be read make no workbook: what was written is dropped and nothing is opened.
TEST_F(ExportWindowTest, RecordsThatCannotBeReadMakeNoWorkbook) {
    formulaLikeRepair();
    QWidget* window = openWithRange(ExcelReparaciones, "U1", "U1");
    ASSERT_NE(window, nullptr);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dir.filePath("REPARACI.DTK").toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    save(window);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_EQ(exports.workbooks.size(), 1u);
    EXPECT_FALSE(exports.workbooks[0].sheet->finished);
    EXPECT_TRUE(shell.opened.empty());
    ASSERT_EQ(boxes.shown.size(), 2u) << "the table's own message, then the export's";
    EXPECT_EQ(lastMessage(), "The records could not all be read, so no workbook was made.");
    close(window);
}

// The range is taken when Save is pressed, and the export runs on the window's thread, letting the other
// threads run between its records while its own window answers nothing.
TEST_F(ExportWindowTest, EachSaveTakesTheRangeAndOtherWindowsStayLive) {
    vehicle(*tables, "U1", "Truck");
    vehicle(*tables, "U2", "Van");
    for (int i = 0; i < 150; ++i)
        repair(*tables, {i % 2 ? "U2" : "U1", day(1, 1, 2007) + i, "R", "Revision", "", 0, 0, "1", "0", "1"});
    QWidget* window = openWithRange(ExcelReparaciones, "U1", "U1");
    ASSERT_NE(window, nullptr);

    int ticks = 0;
    bool done = false;
    s.start([&] {
        while (!done) {
            ++ticks;
            yieldSlice();
        }
    });
    struct TickingShell final : ShellService {
        int* ticks;
        std::vector<int> seen;
        std::vector<bool> windowEnabled;
        void open(const QString&, QWidget* owner, std::function<void()>) override {
            seen.push_back(*ticks);
            windowEnabled.push_back(owner && owner->isEnabled());
        }
    } ticking;
    ticking.ticks = &ticks;
    setShellService(&ticking);
    save(window);
    const int before = ticks;
    type(window, "GLO:CLAVE2", "U2");
    save(window);
    done = true;
    setShellService(&shell);

    ASSERT_EQ(exports.workbooks.size(), 2u);
    EXPECT_EQ(recordsIn(exports.workbooks[0].sheet->cells), 75u);
    EXPECT_EQ(recordsIn(exports.workbooks[1].sheet->cells), 150u);
    ASSERT_EQ(ticking.seen.size(), 2u);
    EXPECT_GE(ticking.seen[0], 75) << "the other thread ran between the records";
    EXPECT_GE(ticking.seen[1] - before, 150);
    EXPECT_EQ(ticking.windowEnabled, (std::vector<bool>{true, true}));
    close(window);
}

// An export that reaches the sheet's last row stops there, says how many records it wrote, and still gives
// the workbook.
TEST_F(ExportWindowTest, AFullSheetStopsAndTellsHowManyRecordsWereWritten) {
    vehicle(*tables, "U1", "Truck");
    for (const char* reference : {"R-1", "R-2", "R-3", "R-4", "R-5"})
        repair(*tables, {"U1", day(1, 3, 2007), reference});
    s.start([this] {
        Session& t = session();
        ExportSheet sheet = groupedByVehicle(t, "Reparaciones por unidad", t.REP.KEYUNIDAD);
        sheet.rowsBefore = SpreadsheetWriter::lastRow - 4;
        sheet.columns = {textColumn("Referencia", t.REP.REFERENCIA)};
        runExport({"ExcelReparaciones"}, std::move(sheet));
        ++closedWindows;
    });
    dispatchPending();
    QWidget* window = windowTitled("Export filter");
    ASSERT_NE(window, nullptr);
    type(window, "GLO:CLAVE1", "U1");
    type(window, "GLO:CLAVE2", "U1");
    save(window);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(lastMessage(), "The sheet has no room for more rows: only the first 3 records were written to "
                             "/exports/Reparaciones por unidad.xlsx.");
    EXPECT_EQ(shell.opened.size(), 1u);
    ASSERT_EQ(exports.workbooks.size(), 1u);
    EXPECT_TRUE(exports.workbooks[0].sheet->finished);
    const SheetCells& cells = exports.workbooks[0].sheet->cells;
    EXPECT_EQ(cells.at(CellAt{SpreadsheetWriter::lastRow, 1}), padded("R-3", 20));
    close(window);
}

// Enter moves on from the entries and presses "Save" on the button; the window keeps its place under the
// procedure's name.
TEST_F(ExportWindowTest, EnterPressesSaveOnlyOnTheButtonAndThePlaceIsKept) {
    QWidget* window = openWithRange(ExcelCargasUnidad, "U1", "U1");
    ASSERT_NE(window, nullptr);
    const auto enter = [](QWidget* target) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        dispatchPending();
    };
    QLineEdit* first = entry(window, "GLO:CLAVE1");
    first->setFocus();
    dispatchPending();
    enter(first);
    EXPECT_TRUE(exports.workbooks.empty());
    EXPECT_EQ(QApplication::focusWidget(), entry(window, "GLO:CLAVE2"));
    enter(buttonIn(window, "Save"));
    ASSERT_TRUE(pumpUntil([&] { return shell.opened.size() == 1; }));
    EXPECT_EQ(exports.workbooks.size(), 1u);
    close(window);
    EXPECT_TRUE(INIMgr().fetch("ExcelCargasUnidad", "XPos").has_value());
}

} // namespace
} // namespace karvento::queries
