/*
 * Drives the frame's toolbar export button and the menu it opens, with the recording export and
 * shell services installed. The test checks the menu's button texts and initial focus, and which
 * workbook each button's export window saves. It also checks that the frame, the menu and each
 * export window belong to different logical threads. SetUp installs the services after the frame
 * fixture, and TearDown clears them before it.
 */
#include "app/frame_fixture.h"
#include "export_fixture.h"

#include <QMdiSubWindow>
#include <QPushButton>
#include <set>

namespace karvento {
namespace {

class MenuExcelTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        setExportFileService(&exports);
        setShellService(&shell);
    }
    void TearDown() override {
        setShellService(nullptr);
        setExportFileService(nullptr);
        FrameTest::TearDown();
    }
    // Counts only visible sub-windows, so a menu closed by Cancel drops out of the count.
    std::vector<QMdiSubWindow*> menus() const {
        std::vector<QMdiSubWindow*> found;
        for (QMdiSubWindow* sub : area()->subWindowList())
            if (sub->isVisible() && sub->windowTitle() == "Export to Excel") found.push_back(sub);
        return found;
    }
    // Export windows are top-level widgets rather than MDI children, so they are found through
    // QApplication.
    static std::vector<QWidget*> exportWindows() {
        std::vector<QWidget*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == "Export filter") found.push_back(w);
        return found;
    }
    // The logical thread whose top window that is.
    static ThreadKey threadOf(QWidget* window) {
        // Only keys 0 to 99 are scanned; -1 means no thread has the window on top.
        for (ThreadKey key = 0; key < 100; ++key)
            if (topThreadWindow(key) == window) return key;
        return ThreadKey(-1);
    }
    RecordingExports exports;
    queries::testing::RecordingShell shell;
};

// The toolbar's export button opens the menu inside the frame, once more at each press; each of its
// buttons opens one more export window on a thread of its own, and the menu stays until "&Cancel".
TEST_F(MenuExcelTest, EachButtonOpensItsExportOnAThreadOfItsOwn) {
    openFrame();
    pick(-107);
    // Each press adds one more menu, so two presses give two.
    pick(-107);
    ASSERT_EQ(menus().size(), 2u) << "the menu does not register";
    QMdiSubWindow* menu = menus()[0];
    std::vector<QString> texts;
    QPushButton* cancel = nullptr;
    for (QPushButton* b : menu->findChildren<QPushButton*>()) {
        if (b->objectName() == "?Cancel")
            cancel = b;
        else
            texts.push_back(b->text());
    }
    EXPECT_EQ(texts,
              (std::vector<QString>{"&MPG", "&Pending services", "&Repairs by vehicle",
                                    "&Fuel fill by vehicle", "&Orders by vehicle", "&Travels by vehicle"}));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "&Cancel");
    QWidget* focused = QApplication::focusWidget();
    EXPECT_TRUE(focused && focused->objectName() == "?Button1") << "the first button has the focus";

    // Which export each button opens, seen through the title of the workbook its Save makes.
    std::vector<QString> titles;
    for (QPushButton* b : menu->findChildren<QPushButton*>()) {
        if (b == cancel) continue;
        b->click();
        // Queued events are processed so the export window exists before it is searched for.
        dispatchPending();
        const std::vector<QWidget*> open = exportWindows();
        ASSERT_EQ(open.size(), 1u) << b->text().toStdString();
        for (QPushButton* save : open[0]->findChildren<QPushButton*>())
            if (save->text() == "Save") save->click();
        dispatchPending();
        titles.push_back(exports.workbooks.back().title);
        open[0]->close();
        dispatchPending();
        // Closing an export window leaves its menu open.
        EXPECT_TRUE(menu->isVisible());
    }
    EXPECT_EQ(titles, (std::vector<QString>{"Rendimientos de combustible", "Servicios pendientes",
                                            "Reparaciones por unidad", "Cargas de combustible por unidad",
                                            "Pedidos por unidad", "Vijes por unidad"}));

    QPushButton* repairs = menu->findChild<QPushButton*>("?Button3");
    ASSERT_NE(repairs, nullptr);
    repairs->click();
    repairs->click();
    dispatchPending();
    ASSERT_EQ(exportWindows().size(), 2u) << "a second press opens a second window";
    // Key 0 stands for the frame. Four distinct keys mean the frame, the menu and both export
    // windows each have a thread of their own.
    const std::set<ThreadKey> threads = {0, threadOf(menu), threadOf(exportWindows()[0]),
                                         threadOf(exportWindows()[1])};
    EXPECT_EQ(threads.size(), 4u) << "the frame, the menu and each export window on a thread of its own";
    EXPECT_EQ(threads.count(ThreadKey(-1)), 0u);
    for (QWidget* w : exportWindows()) {
        w->close();
        dispatchPending();
    }

    cancel->click();
    dispatchPending();
    // Cancel closes only the first menu, so the menu from the second press remains.
    EXPECT_EQ(menus().size(), 1u);
}

} // namespace
} // namespace karvento
