/*
 * Tests the report preview window and its save-as flow. PreviewTest runs the sample report to its
 * end, then opens a PreviewWindow whose Run returns only when the window closes; the test side
 * pumps events meanwhile, and the preview pointer is valid only while that Run lasts. The save
 * tests swap in scripted file-dialog and message-box services, put the previous ones back, and
 * then check dialog titles, the names written, the replace question and the failure messages.
 * SaveFiles checks filter texts and extension rules with no window.
 */
#include "dictionary/storage_fixture.h"
#include "platform/ini_file.h"
#include "report_fibers.h"
#include "reports/engine/preview_window.h"
#include "reports/engine/report_run.h"
#include "reports/engine/window_geometry.h"
#include "sample_report.h"
#include "support/answered_dialogs.h"
#include "support/file_size_limit.h"
#include "support/folder_entries.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace karvento::reports {
namespace {

using namespace testing;
using karvento::testing::entries;

// Writes the bytes to path, failing the test if the file cannot be opened for writing; it is used
// to plant a file that already has the target name.
void put(const QString& path, const std::string& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), qint64(bytes.size()));
}

// The preview of the sample report, run to its end as the progress window's timer would, on a thread of its
// own as the report's thread runs it.
class PreviewTest : public ReportThreadTest {
protected:
    void SetUp() override {
        ReportThreadTest::SetUp();
        // The report is read to its end with a zero clock and finished before the preview gets the
        // document, so the window only ever sees a complete document.
        ASSERT_TRUE(run.open());
        while (run.takeEvent([] { return 0LL; }) == ReportRun::State::Looping) {
        }
        ASSERT_TRUE(run.finish());
        s.start([this] {
            // The window lives in this callable's frame; preview points at it only while Run lasts
            // and is reset once it returns, and closings counts the returns so a test can tell the
            // window closed exactly once.
            PreviewWindow window(run.document());
            preview = &window;
            window.Run();
            preview = nullptr;
            ++closings;
        });
        // Waits until the window exists and is shown; dispatchPending then handles the events
        // still queued, so the tests start from a settled window.
        ASSERT_TRUE(pumpUntil([this] { return preview && preview->outer()->isVisible(); }));
        dispatchPending();
    }
    void TearDown() override {
        // Only a preview that is still open is closed here, since a test may already have closed
        // it through close().
        if (preview) close();
        ReportThreadTest::TearDown();
    }
    void close() {
        // Closing the outer window ends Run; waiting for preview to turn null makes sure the
        // callable has finished before the fixture's members are destroyed.
        preview->outer()->close();
        ASSERT_TRUE(pumpUntil([this] { return preview == nullptr; }));
    }

    ReportLayout layout = sampleLayout();
    MemoryValues globals = sampleGlobals();
    MemoryRecordSource records = sampleRecords();
    ReportRun run{layout, records, globals, "CAR:UNIDAD"};
    PreviewWindow* preview = nullptr;
    int closings = 0;
};

TEST_F(PreviewTest, OpensOnPageOneAtZoom100AndKeepsItsPlace) {
    EXPECT_EQ(preview->outer()->windowTitle(), QStringLiteral("Report Preview"));
    EXPECT_TRUE(preview->outer()->isVisible());
    EXPECT_TRUE(preview->outer()->isMaximized());
    EXPECT_EQ(preview->currentPage(), 1);
    EXPECT_EQ(preview->zoom(), 100);
    // The twelve sample records fill two pages.
    EXPECT_EQ(preview->pageCount(), 2);
    close();
    EXPECT_EQ(closings, 1);
    // Closing a maximized preview stores Maximize=Yes in the preview section of the ini file.
    EXPECT_EQ(INIMgr().fetch(kPreviewSection, QStringLiteral("Maximize")), QStringLiteral("Yes"));
}

TEST_F(PreviewTest, PagesAndZooms) {
    const QSize atHundred = preview->pageImage().size();
    // showPage clamps: 5, past the last page, lands on page 2, and 0 lands on page 1.
    preview->showPage(5);
    EXPECT_EQ(preview->currentPage(), 2);
    preview->showPage(0);
    EXPECT_EQ(preview->currentPage(), 1);
    preview->setZoom(50);
    // The image width follows the zoom: at 50 it is half the width at 100.
    EXPECT_EQ(preview->pageImage().width(), atHundred.width() / 2);
    QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QCoreApplication::sendEvent(preview->outer(), &pageDown);
    // The key reaches the window as an event, so the test waits for the page change instead of
    // checking at once.
    ASSERT_TRUE(pumpUntil([this] { return preview->currentPage() == 2; }));
}

// Moving to another page shows that page from its top, however far down the last one was read; the user's
// sideways place is kept.
TEST_F(PreviewTest, AnotherPageShowsFromItsTop) {
    // At 300 the page is taller than the view, so the vertical bar has a range to test against, as
    // checked next.
    preview->setZoom(300);
    auto* scroll = preview->outer()->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    QScrollBar* down = scroll->verticalScrollBar();
    ASSERT_GT(down->maximum(), 0);
    // Two ways to change page: showPage(2) moves on, then Page Up goes back, so expected is 2 for
    // the first move and 1 for the second.
    const auto moves = {std::function<void()>([this] { preview->showPage(2); }),
                        std::function<void()>([this] {
                            QKeyEvent pageUp(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
                            QCoreApplication::sendEvent(preview->outer(), &pageUp);
                        })};
    int expected = 2;
    for (const auto& move : moves) {
        // Before each move the view is scrolled halfway down and fully right, and the sideways
        // place is kept to compare afterwards.
        down->setValue(down->maximum() / 2);
        scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
        const int across = scroll->horizontalScrollBar()->value();
        move();
        ASSERT_TRUE(pumpUntil([&] { return preview->currentPage() == expected; }));
        EXPECT_EQ(down->value(), 0) << "page " << expected;
        EXPECT_EQ(scroll->horizontalScrollBar()->value(), across);
        expected = 1;
    }
}

TEST_F(PreviewTest, SaveAsAddsTheExtensionAndKeepsThePreviewOpen) {
    QTemporaryDir dir;
    const QString answer = dir.filePath(QStringLiteral("fuel"));
    AnsweredDialogs dialogs;
    dialogs.answers = {answer, answer, answer}; // the fourth is cancelled in the dialog
    FileDialogService* previous = setFileDialogService(&dialogs);
    std::vector<std::pair<QString, bool>> saved;
    preview->setSavedHandler([&](const QString& name, bool written) { saved.emplace_back(name, written); });
    preview->saveAs(ReportOutput::Pdf);
    preview->saveAs(ReportOutput::Html);
    preview->saveAs(ReportOutput::Text);
    // This fourth save finds no answer left, so the dialog counts as cancelled and nothing is
    // written or reported.
    preview->saveAs(ReportOutput::Pdf);
    setFileDialogService(previous);

    std::vector<QString> titles;
    for (const FileDialogRequest& request : dialogs.asked)
        titles.push_back(request.title);

    EXPECT_EQ(titles,
              (std::vector<QString>{QStringLiteral("Save PDF File"), QStringLiteral("Save as HTML File"),
                                    QStringLiteral("Save as TXT File"), QStringLiteral("Save PDF File")}));
    ASSERT_EQ(saved.size(), 3u);
    // The bare name "fuel" gets each output's upper-case extension: PDF, HTM and TXT.
    EXPECT_EQ(saved[0].first, dir.filePath(QStringLiteral("fuel.PDF")));
    EXPECT_EQ(saved[1].first, dir.filePath(QStringLiteral("fuel.HTM")));
    EXPECT_EQ(saved[2].first, dir.filePath(QStringLiteral("fuel.TXT")));
    for (const auto& [name, written] : saved) {
        EXPECT_TRUE(written) << name.toStdString();
        EXPECT_TRUE(QFileInfo::exists(name)) << name.toStdString();
    }
    EXPECT_TRUE(preview->outer()->isVisible());
    EXPECT_EQ(closings, 0);
}

// The dialog confirmed "keep"; "keep.PDF", which the extension makes of it, is replaced only after Yes:
// No keeps it byte for byte.
TEST_F(PreviewTest, SaveAsOntoAnExistingNameAsksFirst) {
    QTemporaryDir dir;
    const QString kept = dir.filePath(QStringLiteral("keep.PDF"));
    // The planted file stands in the place the first save would write to.
    put(kept, "the user's own report");
    AnsweredDialogs dialogs;
    dialogs.answers = {dir.filePath(QStringLiteral("keep")), dir.filePath(QStringLiteral("keep"))};
    FileDialogService* previous = setFileDialogService(&dialogs);
    karvento::testing::ScriptedBoxes boxes;
    // The first replace question is answered No and the second Yes.
    boxes.answers = {ButtonNo, ButtonYes};
    MessageBoxService* previousBoxes = setMessageBoxService(&boxes);
    std::vector<bool> saved;
    preview->setSavedHandler([&](const QString&, bool written) { saved.push_back(written); });
    preview->saveAs(ReportOutput::Pdf);
    // After No the old file keeps every byte and the saved handler is not called.
    EXPECT_EQ(karvento::testing::bytesOf(kept.toStdString()), "the user's own report");
    EXPECT_TRUE(saved.empty()) << "nothing written after No";
    preview->saveAs(ReportOutput::Pdf);
    setMessageBoxService(previousBoxes);
    setFileDialogService(previous);

    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].title, "Save PDF File");
    EXPECT_EQ(boxes.shown[0].text, kept.toStdString() + " already exists.\nDo you want to replace it?");
    // The replace question offers No as its default button.
    EXPECT_EQ(boxes.shown[0].defaultButton, ButtonNo);
    EXPECT_EQ(saved, std::vector<bool>{true});
    // After Yes the file starts with the PDF signature, and the folder holds only keep.PDF, with
    // no temporary beside it.
    EXPECT_EQ(karvento::testing::bytesOf(kept.toStdString()).substr(0, 5), "%PDF-") << "replaced after Yes";
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("keep.PDF")});
}

// A save that fails tells where and why, leaves the file that had the name as it was and no temporary;
// the preview stays open.
TEST_F(PreviewTest, AFailedSaveTellsAndKeepsTheOldFile) {
    // Each case plants either a folder or a 64-byte file at the name the save will use; the
    // failing save must leave that entry and the rest of the folder exactly as they were.
    const struct {
        const char* what;
        ReportOutput output;
        const char* typed;
        const char* written;
        const char* reason;
    } cases[] = {
        {"a folder has the name", ReportOutput::Pdf, "blocked", "blocked.PDF", "Is a directory"},
        {"the disk fills up", ReportOutput::Pdf, "keep", "keep.PDF", "File too large"},
        {"the disk fills up", ReportOutput::Text, "keep.txt", "keep.txt", "File too large"},
        {"the disk fills up", ReportOutput::Html, "keep", "keep.HTM", "File too large"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString target = dir.filePath(QString::fromUtf8(c.written));
        // A folder with the target's name makes the write fail with "Is a directory"; otherwise an
        // old file sits there.
        if (QString::fromUtf8(c.reason) == QStringLiteral("Is a directory"))
            ASSERT_TRUE(QDir().mkdir(target));
        else
            put(target, std::string(64, 'k')); // too short for any page
        const QStringList before = entries(dir.path());
        AnsweredDialogs dialogs;
        dialogs.answers = {dir.filePath(QString::fromUtf8(c.typed))};
        FileDialogService* previous = setFileDialogService(&dialogs);
        karvento::testing::ScriptedBoxes boxes;
        // Yes is answered to the replace question, so the save really tries to write over the old
        // file.
        boxes.answers = {ButtonYes};
        MessageBoxService* previousBoxes = setMessageBoxService(&boxes);
        std::vector<bool> saved;
        preview->setSavedHandler([&](const QString&, bool written) { saved.push_back(written); });
        {
            // The limit object is confined to this block, so it covers only the save call and ends
            // before the checks.
            const FileSizeLimit limit(1024);
            preview->saveAs(c.output);
        }
        setMessageBoxService(previousBoxes);
        setFileDialogService(previous);

        EXPECT_EQ(saved, std::vector<bool>{false}) << c.what;
        ASSERT_FALSE(boxes.shown.empty()) << c.what;
        // The warning names the target path and then, on its own line, the reason text.
        EXPECT_EQ(boxes.shown.back().text,
                  "The report could not be written to " + target.toStdString() + ".\n" + c.reason)
            << c.what;
        EXPECT_EQ(boxes.shown.back().icon, BoxIcon::Warning);
        // Bytes are compared only when the target is a file; in the folder case it is not.
        if (QFileInfo(target).isFile()) {
            EXPECT_EQ(karvento::testing::bytesOf(target.toStdString()), std::string(64, 'k')) << c.what;
        }
        EXPECT_EQ(entries(dir.path()), before) << c.what << ": nothing else is left";
    }
    EXPECT_TRUE(preview->outer()->isVisible());
}

TEST(SaveFiles, FiltersAndExtensions) {
    // PDF offers its own pattern and All; HTML offers HTM, HTML and All, in that order.
    EXPECT_EQ(dialogFilter(saveFileRequest(ReportOutput::Pdf).filter),
              QStringLiteral("PDF (*.PDF);;All (*.*)"));
    EXPECT_EQ(dialogFilter(saveFileRequest(ReportOutput::Html).filter),
              QStringLiteral("HTM (*.HTM);;HTML (*.HTML);;All (*.*)"));
    // The name gets the output's extension whatever was typed, the one of the filter chosen when it names
    // one; a name that already ends in one of the output's is kept.
    const struct {
        // Traced cases: the dot in "/a.b" belongs to a folder, so .PDF is still added; "report.v2"
        // and "report.txt" end in no PDF extension and get one; for HTML, type 1 picks HTML, while
        // type 2, the All filter, falls back to HTM; "report.Htm" is kept, since its extension
        // matches whatever its case.
        ReportOutput output;
        const char* typed;
        int type;
        const char* written;
    } cases[] = {
        {ReportOutput::Pdf, "/a.b/report", 0, "/a.b/report.PDF"},
        {ReportOutput::Pdf, "report.pdf", 0, "report.pdf"},
        {ReportOutput::Pdf, "report.v2", 0, "report.v2.PDF"},
        {ReportOutput::Pdf, "report.txt", 1, "report.txt.PDF"},
        {ReportOutput::Html, "report", 0, "report.HTM"},
        {ReportOutput::Html, "report", 1, "report.HTML"},
        {ReportOutput::Html, "report", 2, "report.HTM"},
        {ReportOutput::Html, "report.html", 0, "report.html"},
        {ReportOutput::Html, "report.Htm", 1, "report.Htm"},
        {ReportOutput::Text, "report.pdf", 0, "report.pdf.TXT"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withExtension(QString::fromUtf8(c.typed), saveFileRequest(c.output), c.type),
                  QString::fromUtf8(c.written))
            << c.typed << " " << c.type;
}

} // namespace
} // namespace karvento::reports
