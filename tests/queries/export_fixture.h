#pragma once

#include "dictionary/storage_fixture.h"
#include "platform/export_file.h"
#include "platform/shell_open.h"
#include "reports/report_fibers.h"
#include "runtime/date.h"
#include "runtime/text.h"
#include "support/recording_sheet.h"

#include <QLineEdit>
#include <string>
#include <vector>

namespace karvento::queries::testing {

// Records the documents handed to the desktop; answers as told.
struct RecordingShell final : ShellService {
    std::vector<QString> opened;
    bool answer = true;
    void open(const QString& path, QWidget*, std::function<void()> notOpened) override {
        opened.push_back(path);
        if (!answer) notOpened();
    }
};

// Export windows on logical threads over the test's tables, their workbooks recorded, their messages and
// the documents they open answered by doubles.
class ExportTest : public reports::testing::ReportThreadTest {
protected:
    void SetUp() override {
        ReportThreadTest::SetUp();
        previousExports = setExportFileService(&exports);
        previousShell = setShellService(&shell);
        previousBoxes = setMessageBoxService(&boxes);
    }
    void TearDown() override {
        setMessageBoxService(previousBoxes);
        setShellService(previousShell);
        setExportFileService(previousExports);
        ReportThreadTest::TearDown();
    }

    // Opens an export's window on a thread of its own, as the export menu does.
    QWidget* open(void (*procedure)()) {
        s.start([this, procedure] {
            procedure();
            ++closedWindows;
        });
        dispatchPending();
        return windowTitled(QStringLiteral("Export filter"));
    }
    static QLineEdit* entry(QWidget* window, const char* name) {
        return window ? window->findChild<QLineEdit*>(QString::fromUtf8(name)) : nullptr;
    }
    // Types into an entry as the user does; the window takes it when "Save" is pressed.
    static void type(QWidget* window, const char* name, const QString& text) {
        QLineEdit* edit = entry(window, name);
        ASSERT_NE(edit, nullptr) << name;
        edit->setText(text);
    }
    // Presses "Save" and lets the export run to its end.
    void save(QWidget* window) {
        QPushButton* button = buttonIn(window, QStringLiteral("Save"));
        ASSERT_NE(button, nullptr);
        const std::size_t before = exports.workbooks.size() + boxes.shown.size() + shell.opened.size();
        button->click();
        ASSERT_TRUE(pumpUntil([&] {
            return window->isEnabled() &&
                   exports.workbooks.size() + boxes.shown.size() + shell.opened.size() > before;
        }));
    }
    void close(QWidget* window) {
        const int closed = closedWindows;
        window->close();
        ASSERT_TRUE(pumpUntil([&] { return closedWindows > closed; }));
    }

    // The cells one press of "Save" writes for the vehicle range, the dates left as they are.
    SheetCells exported(void (*procedure)(), const QString& first, const QString& last) {
        QWidget* window = open(procedure);
        EXPECT_NE(window, nullptr);
        if (!window) return {};
        type(window, "GLO:CLAVE1", first);
        type(window, "GLO:CLAVE2", last);
        save(window);
        close(window);
        if (exports.workbooks.empty()) return {};
        EXPECT_TRUE(exports.workbooks.back().sheet->finished);
        return exports.workbooks.back().sheet->cells;
    }

    RecordingExports exports;
    RecordingShell shell;
    karvento::testing::ScriptedBoxes boxes;
    int closedWindows = 0;

private:
    ExportFileService* previousExports = nullptr;
    ShellService* previousShell = nullptr;
    MessageBoxService* previousBoxes = nullptr;
};

} // namespace karvento::queries::testing
