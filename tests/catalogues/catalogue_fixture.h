/*
 * Base fixture for the catalogue tests. SetUp puts scripted message boxes and answered file
 * dialogs in place of the real services, opens a second Session on the data directory with the
 * insurers, drivers and departments tables, and then opens the frame; TearDown runs the base
 * TearDown before dropping the Session and restoring both services. The add helpers write through
 * that Session, and stored reads a table back in key order. The window helpers find visible MDI
 * sub-windows by title and their controls by text, object name or prompt label. Each user action
 * sends its events and then runs dispatchPending, so windows react before the next check.
 */
#pragma once

// The catalogue windows as a user meets them: the frame on its first thread, the lists opened from its
// menu, message boxes and file dialogs answered by doubles, the tables written and read through a second
// connection.

#include "app/frame_fixture.h"
#include "common/browse_box.h"
#include "dictionary/session.h"
#include "dictionary/storage_fixture.h"
#include "platform/file_dialog.h"
#include "support/answered_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <memory>
#include <optional>
#include <vector>

namespace karvento {

// The menu items of the catalogues.
inline constexpr int InsurersItem = -3, DriversItem = -5, DepartmentsItem = -11;

class CatalogueTest : public FrameTest {
protected:
    testing::ScriptedBoxes boxes;
    AnsweredDialogs dialogs;
    // The services in place before SetUp, put back in TearDown.
    MessageBoxService* previousBoxes = nullptr;
    FileDialogService* previousDialogs = nullptr;
    // A connection apart from the frame's own, so cases seed and read tables independently of the
    // windows.
    std::unique_ptr<Session> data;

    void SetUp() override {
        FrameTest::SetUp();
        // The doubles go in before the frame opens, so any box or dialog shown while opening is
        // answered by them too.
        previousBoxes = setMessageBoxService(&boxes);
        previousDialogs = setFileDialogService(&dialogs);
        data = std::make_unique<Session>(dataDirectory());
        for (FileManager* f :
             {&data->Access.ASEGURADORAS, &data->Access.CHOFERES, &data->Access.DEPARTAMENTOS})
            f->Open();
        openFrame();
    }
    void TearDown() override {
        FrameTest::TearDown();
        data.reset();
        setFileDialogService(previousDialogs);
        setMessageBoxService(previousBoxes);
    }

    // ---- fixtures
    void addInsurer(const char* code, const char* name) {
        data->ASE.clear();
        data->ASE.CLAVE = code;
        data->ASE.NOMBRE = name;
        ASSERT_EQ(data->Access.ASEGURADORAS.Insert(), Level::Benign);
    }
    void addDriver(const char* code, const char* name, const char* insurer = "") {
        data->CHO.clear();
        data->CHO.CLAVE = code;
        data->CHO.NOMBRE = name;
        data->CHO.ASEGURADORA = insurer;
        ASSERT_EQ(data->Access.CHOFERES.Insert(), Level::Benign);
    }
    void addDepartment(const char* code, const char* name) {
        data->DEP.clear();
        data->DEP.CLAVE = code;
        data->DEP.DESCRIPCION = name;
        ASSERT_EQ(data->Access.DEPARTAMENTOS.Insert(), Level::Benign);
    }
    // Every record of the table in a key's order, as "field|field...".
    template <class... More>
    std::vector<std::string> stored(FileManager& table, const Key& key, const Field& first,
                                    const More&... more) {
        std::vector<std::string> rows;
        table.buffer().clear(); // from the first key value on
        table.Set(key);
        // Reading stops at the first Next that isn't Benign; an empty table gives an empty vector.
        while (table.Next() == Level::Benign)
            rows.push_back((first.text() + ... + ("|" + more.text())));
        return rows;
    }
    // A picture file of that colour in the test's folder.
    QString picturePath(const char* name, QColor colour = Qt::red) {
        // A 40 by 30 image filled with one colour and saved as PNG under dir; the path is returned
        // even if the save failed.
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    // ---- the windows
    // The newest open window with that title.
    QWidget* window(const QString& title) const {
        // Null while no frame is open. In creation order the last match is kept, so the newest
        // visible window wins when titles repeat, as with two dealer lists.
        if (!frameWindow()) return nullptr;
        QWidget* found = nullptr;
        for (QMdiSubWindow* sub : area()->subWindowList(QMdiArea::CreationOrder))
            if (sub->isVisible() && sub->windowTitle() == title) found = sub;
        return found;
    }
    int windowsTitled(const QString& title) const {
        int n = 0;
        // Only visible sub-windows are counted.
        for (QMdiSubWindow* sub : area()->subWindowList())
            n += sub->isVisible() && sub->windowTitle() == title;
        return n;
    }
    BrowseBox* list(const QString& title) const {
        QWidget* w = window(title);
        if (!w) return nullptr;
        for (QWidget* child : w->findChildren<QWidget*>()) // BrowseBox has no meta-object of its own
            if (auto* b = dynamic_cast<BrowseBox*>(child)) return b;
        return nullptr;
    }
    QPushButton* button(const QString& title, const QString& text) const {
        QWidget* w = window(title);
        if (!w) return nullptr;
        // Matches the whole text with its & mnemonic, e.g. "&Insert"; the first match wins.
        for (auto* b : w->findChildren<QPushButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }
    void click(const QString& title, const QString& text) {
        QPushButton* b = button(title, text);
        ASSERT_NE(b, nullptr) << title.toStdString() << ": " << text.toStdString();
        b->click();
        dispatchPending();
    }
    // The control of a window by its object name ("CHO:CLAVE", "?OK", "?CHO:FOTO:Picture").
    template <class W> W* named(const QString& title, const QString& name) const {
        QWidget* w = window(title);
        if (!w) return nullptr;
        // With a name, findChildren matches the object name exactly and searches recursively.
        for (QWidget* child : w->findChildren<QWidget*>(name))
            if (auto* found = dynamic_cast<W*>(child)) return found;
        return nullptr;
    }
    // The entry a prompt names.
    QWidget* entry(const QString& title, const QString& prompt) const {
        QWidget* w = window(title);
        if (!w) return nullptr;
        for (auto* label : w->findChildren<QLabel*>())
            if (label->text() == prompt) return label->buddy();
        return nullptr;
    }
    QString shown(const QString& title, const QString& prompt) const {
        auto* e = qobject_cast<QLineEdit*>(entry(title, prompt));
        // Trimmed so padding doesn't count; a missing entry, or one that isn't a QLineEdit, reads
        // "<no entry>", so a comparison fails with a readable value.
        return e ? e->text().trimmed() : QString("<no entry>");
    }
    void showTab(const QString& title, int index) {
        // Precondition: the window is open and holds a QTabWidget; the first one found is
        // switched.
        window(title)->findChild<QTabWidget*>()->setCurrentIndex(index);
        dispatchPending();
    }

    // ---- what a user does
    void focus(QWidget* w) {
        // The window is activated before setFocus, and events are dispatched after each step.
        w->window()->activateWindow();
        dispatchPending();
        w->setFocus();
        dispatchPending();
    }
    static void key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
        // Goes to whichever widget has focus, so callers focus first; sendEvent delivers it
        // synchronously.
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        dispatchPending();
    }
    // Types into the entry a prompt names, replacing what it showed, and leaves it with Tab.
    void type(const QString& title, const QString& prompt, const QString& text) {
        auto* e = qobject_cast<QLineEdit*>(entry(title, prompt));
        ASSERT_NE(e, nullptr) << prompt.toStdString();
        focus(e);
        ASSERT_EQ(QApplication::focusWidget(), e) << prompt.toStdString();
        // Select all then Delete clears the old text; each character then goes as a key event with
        // code 0 and the character as its text.
        e->selectAll();
        key(Qt::Key_Delete);
        for (QChar c : text)
            key(0, Qt::NoModifier, QString(c));
        // The closing Tab moves focus out of the entry, as a user leaving the field would.
        key(Qt::Key_Tab);
    }
    // Keys typed into a list.
    void typeInto(BrowseBox* b, const QString& text) {
        focus(b->table());
        for (QChar c : text)
            key(c.toUpper().unicode(), Qt::NoModifier, QString(c));
    }
    static std::vector<QString> column(BrowseBox* b, int c = 0) {
        std::vector<QString> texts;
        for (int r = 0; r < b->rowCount(); ++r)
            texts.push_back(b->cellText(r, c).trimmed());
        return texts;
    }
    static QString highlighted(BrowseBox* b, int c = 0) {
        // A negative current() means no row, which gives an empty string.
        const int r = b->current();
        return r >= 0 ? b->cellText(r, c).trimmed() : QString();
    }
    static void clickRow(BrowseBox* b, int row) {
        const QPoint at = b->table()->visualRect(b->table()->model()->index(row, 0)).center();
        // Press then release at the centre of the row's first cell; the release carries no held
        // buttons.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, b->table()->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(b->table()->viewport(), &e);
        }
        dispatchPending();
    }
    static void clickHeader(BrowseBox* b, int column) {
        QHeaderView* h = b->table()->horizontalHeader();
        const QPoint at(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
        // Only a release is sent, at the middle of the column's section.
        QMouseEvent release(QEvent::MouseButtonRelease, at, h->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(h->viewport(), &release);
        dispatchPending();
    }
};

} // namespace karvento
