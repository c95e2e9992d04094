#pragma once

#include "platform/file_dialog.h"
#include "report_fibers.h"
#include "reports/engine/preview_window.h"
#include "reports/report_numbers.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <functional>
#include <map>
#include <vector>

namespace karvento::reports::testing {

// Filter windows opened on threads of their own, as the frame opens them, with the numbered reports put
// back as they were afterwards.
class FilterWindowTest : public ReportThreadTest {
protected:
    void TearDown() override {
        reportNumbers() = kept;
        ReportThreadTest::TearDown();
    }
    static NumberedReport& numbered(ReportFilter filter, int number) {
        return reportNumbers()[{filter, number}];
    }

    // Runs the procedure on a new thread and answers its window once it is on screen; `closed` holds once
    // the procedure has returned.
    QWidget* open(std::function<void()> procedure, const QString& title) {
        closed = false;
        s.start([this, procedure = std::move(procedure)] {
            procedure();
            closed = true;
        });
        dispatchPending();
        return windowTitled(title);
    }
    void close(QWidget* window) {
        window->close();
        ASSERT_TRUE(pumpUntil([this] { return closed; }));
    }
    static std::vector<QLineEdit*> entries(QWidget* window) {
        std::vector<QLineEdit*> found;
        for (QLineEdit* entry : window->findChildren<QLineEdit*>())
            found.push_back(entry);
        return found;
    }
    static QLineEdit* entry(QWidget* window, const char* name) {
        return window->findChild<QLineEdit*>(QString::fromUtf8(name));
    }
    // Types into the entries in order, the last one still being edited, and presses "Save".
    void save(QWidget* window, const std::vector<QString>& typed) {
        const auto edits = entries(window);
        ASSERT_EQ(edits.size(), typed.size());
        for (std::size_t i = 0; i < typed.size(); ++i)
            edits[i]->setText(typed[i]);
        edits.back()->setFocus();
        QPushButton* button = buttonIn(window, QStringLiteral("Save"));
        ASSERT_NE(button, nullptr);
        button->click();
        dispatchPending();
    }
    static void pressEnter(QWidget* target) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        dispatchPending();
    }

    // Waits for the preview of the report that the window's Save started, saves it as PDF under that name
    // and leaves it; returns once the window is usable again.
    void previewToPdf(QWidget* window, const QString& pdf) {
        ASSERT_TRUE(pumpUntil([] { return windowTitled(QStringLiteral("Report Preview")) != nullptr; }));
        PreviewWindow* preview = PreviewWindow::of(windowTitled(QStringLiteral("Report Preview")));
        ASSERT_NE(preview, nullptr);
        {
            const FixedFileAnswer answer(pdf);
            preview->saveAs(ReportOutput::Pdf);
        }
        preview->outer()->close();
        ASSERT_TRUE(pumpUntil([window] { return window->isEnabled(); }));
    }

    bool closed = false;
    const std::map<std::pair<ReportFilter, int>, NumberedReport> kept = reportNumbers();
};

} // namespace karvento::reports::testing
