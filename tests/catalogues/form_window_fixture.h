#pragma once

// Forms as a user fills them in: controls found by their names, typed into and left with Tab on whichever
// tab holds them, drop lists chosen from, buttons and check boxes pressed, and what the window shows.

#include "selection_fixture.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QStatusBar>

namespace karvento {

class FormWindowTest : public SelectionTest {
protected:
    QString label(const QString& title, const QString& name) const {
        auto* l = named<QLabel>(title, name);
        return l ? l->text().trimmed() : QString("<none>");
    }
    QLineEdit* field(const QString& title, const QString& name) const {
        return named<QLineEdit>(title, name);
    }
    QString text(const QString& title, const QString& name) const {
        QLineEdit* e = field(title, name);
        return e ? e->text().trimmed() : QString("<none>");
    }
    // Shows the tab that holds the control, then types into it (an entry, a drop combo's entry part, a
    // spin box, a memo), replacing what it showed, and leaves it with Tab (a memo keeps a Tab as text: it
    // is left as it is).
    void typeIn(const QString& title, const QString& name, const QString& typed) {
        QWidget* w = named<QWidget>(title, name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        showTabOf(title, w);
        focus(w);
        ASSERT_TRUE(hasFocus(w)) << name.toStdString();
        if (auto* combo = qobject_cast<QComboBox*>(w)) w = combo->lineEdit();
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) spin->selectAll();
        auto* memo = qobject_cast<QPlainTextEdit*>(w);
        if (memo) memo->selectAll();
        key(Qt::Key_Delete);
        for (QChar c : typed)
            key(0, Qt::NoModifier, QString(c));
        if (!memo) key(Qt::Key_Tab);
    }
    // The control has the focus (a drop combo, or its entry part).
    static bool hasFocus(QWidget* w) {
        QWidget* focused = QApplication::focusWidget();
        return focused && (focused == w || focused->parentWidget() == w);
    }
    void showTabOf(const QString& title, QWidget* w) {
        auto* tabs = named<QTabWidget>(title, "?CurrentTab");
        for (int i = 0; tabs && i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(w) && tabs->currentIndex() != i) showTab(title, i);
    }
    void choose(const QString& title, const QString& name, const QString& item) {
        auto* list = named<QComboBox>(title, name);
        ASSERT_NE(list, nullptr) << name.toStdString();
        showTabOf(title, list);
        const int index = list->findText(item);
        list->setCurrentIndex(index);
        emit list->activated(index); // as a click on the item
        dispatchPending();
    }
    // Presses a button or ticks a check box by its name.
    void press(const QString& title, const QString& name) {
        auto* b = named<QAbstractButton>(title, name);
        ASSERT_NE(b, nullptr) << name.toStdString();
        showTabOf(title, b);
        b->click();
        dispatchPending();
    }
    QString statusLine() const {
        return static_cast<QMainWindow*>(frameWindow())->statusBar()->currentMessage();
    }
};

} // namespace karvento
