#include "platform/file_dialog.h"
#include "platform/thread_windows.h"
#include "runtime/logical_thread.h"
#include "support/dispatch.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace karvento {
namespace {

QFileDialog* shownDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) return d;
    return nullptr;
}

// The program's dialog waits only in its thread, with that thread's window disabled, and leaves the
// current directory as it found it.
TEST(FileDialogs, TheProgramsDialogWaitsInItsThreadAndKeepsTheCurrentDirectory) {
    installFiberDispatch();
    Scheduler& s = Scheduler::instance();
    QTemporaryDir dir;
    const QString kept = QDir::currentPath();
    QWidget window;
    std::optional<QString> answer = QStringLiteral("unanswered");
    bool ended = false;
    s.start([&] {
        pushThreadWindow(currentThreadKey(), &window);
        answer = fileDialogs().openFile({"Select A File", "All Files (*.*)"});
        removeThreadWindow(currentThreadKey(), &window);
        ended = true;
    });
    dispatchPending();
    QFileDialog* dialog = shownDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(ended);
    EXPECT_EQ(dialog->windowTitle(), "Select A File");
    EXPECT_EQ(dialog->nameFilters(), QStringList{"All Files (*.*)"});
    EXPECT_EQ(dialog->windowModality(), Qt::NonModal);
    EXPECT_FALSE(window.isEnabled());
    QDir::setCurrent(dir.path()); // as a dialog that moves the directory would
    dialog->reject();
    dispatchPending();
    EXPECT_TRUE(ended);
    EXPECT_EQ(answer, std::nullopt) << "cancelled";
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(QDir::currentPath(), kept);
}

// A save dialog answers the type chosen in its filter list with the name, however the name was typed.
TEST(FileDialogs, TheSaveDialogAnswersTheChosenType) {
    installFiberDispatch();
    QTemporaryDir dir;
    QWidget window;
    std::optional<ChosenFile> answer;
    bool ended = false;
    Scheduler::instance().start([&] {
        pushThreadWindow(currentThreadKey(), &window);
        answer = fileDialogs().saveFile(
            {"Save As...", "PNG picture (*.png);;JPEG picture (*.jpg);;Bitmap picture (*.bmp)", dir.path()});
        removeThreadWindow(currentThreadKey(), &window);
        ended = true;
    });
    dispatchPending();
    QFileDialog* dialog = shownDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->selectNameFilter(QStringLiteral("JPEG picture (*.jpg)"));
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(QStringLiteral("pie")); // typed without an extension
    static_cast<QDialog*>(dialog)->accept(); // as the dialog's Save button does
    dispatchPending();
    ASSERT_TRUE(ended);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->path, dir.filePath(QStringLiteral("pie")));
    EXPECT_EQ(answer->type, 1);
}

// The name gets the extension of the type chosen unless it already ends in one of that type's.
TEST(FileDialogs, TheNameGetsTheChosenTypesExtension) {
    const QStringList jpeg{QStringLiteral("jpg"), QStringLiteral("jpeg")};
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {{"pie", "pie.jpg"},           {"pie.JPG", "pie.JPG"},
                 {"pie.jpeg", "pie.jpeg"},     {"pie.png", "pie.png.jpg"},
                 {"/a.b/pie", "/a.b/pie.jpg"}, {"pie.jpg.txt", "pie.jpg.txt.jpg"}};
    for (const auto& c : cases)
        EXPECT_EQ(withTypeExtension(QString::fromUtf8(c.typed), jpeg), QString::fromUtf8(c.written))
            << c.typed;
}

// A fixed answer stands in for the dialogs while it lives, whatever is asked, and puts back the service
// that was there before.
TEST(FileDialogs, AFixedAnswerWhileItLives) {
    FileDialogService& before = fileDialogs();
    {
        FixedFileAnswer answer(QStringLiteral("/tmp/out/report.pdf"));
        EXPECT_EQ(&fileDialogs(), &answer);
        EXPECT_EQ(fileDialogs().saveFile({"Save As", "PDF (*.pdf)"})->path,
                  QStringLiteral("/tmp/out/report.pdf"));
        EXPECT_EQ(fileDialogs().openFile({"Select A File", "All Files (*.*)"}),
                  QStringLiteral("/tmp/out/report.pdf"));
    }
    EXPECT_EQ(&fileDialogs(), &before);
}

} // namespace
} // namespace karvento
