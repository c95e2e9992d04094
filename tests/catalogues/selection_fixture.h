#pragma once

// What the catalogues that other forms look codes up in share in their tests: a calling form that looks a
// code up through a catalogue's selection list, the rows of a list edited in place, and the records as a
// second connection reads them.

#include "catalogue_fixture.h"
#include "common/declared_form.h"
#include "common/requests.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <functional>
#include <string>
#include <vector>

namespace karvento {

class SelectionTest : public CatalogueTest {
protected:
    const QString callerTitle = "New record";

    // Opens the data tables the test writes and reads beside the catalogue fixture's.
    void openData(std::initializer_list<FileManager*> tables) {
        for (FileManager* f : tables)
            f->Open();
    }

    // A form of another table with one code entry looked up in a catalogue, as the vehicle, fuel-load and
    // repair forms look theirs up; started on a thread of its own to insert a record.
    void openCaller(std::function<RelationManager&()> table, std::function<Field&()> code,
                    std::function<const Key&()> key, void (*list)()) {
        s.start([=] {
            Session& t = session();
            table().access().buffer().clear();
            t.GlobalRequest = InsertRecord;
            FormDeclaration form{WindowSettings::form("TestCaller", "Caller"), FormSettings::of(table())};
            form.form.cancel = CancelConfirmation::Silent;
            form.tabs = {{"", {lookup("&Code:", code(), "@s10", {.key = &key(), .list = list})}}};
            runForm(std::move(form));
        });
        dispatchPending();
        ASSERT_NE(window(callerTitle), nullptr);
    }

    // ---- controls by their names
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
    // Shows the tab that holds the control, then types into it and leaves it with Tab.
    void typeIn(const QString& title, const QString& name, const QString& typed) {
        QWidget* w = named<QWidget>(title, name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        showTabOf(title, w);
        focus(w);
        ASSERT_TRUE(hasFocus(w)) << name.toStdString();
        if (auto* combo = qobject_cast<QComboBox*>(w)) w = combo->lineEdit();
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
        key(Qt::Key_Delete);
        for (QChar c : typed)
            key(0, Qt::NoModifier, QString(c));
        key(Qt::Key_Tab);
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
    // Shows the tab that holds the button, then clicks it.
    void press(const QString& title, const QString& name) {
        auto* b = named<QPushButton>(title, name);
        ASSERT_NE(b, nullptr) << name.toStdString();
        showTabOf(title, b);
        b->click();
        dispatchPending();
    }

    // ---- lists edited in place
    static QLineEdit* editor() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }
    // Types the texts into the row's entries from the focused one on, Tab between them, and ends with
    // the key given (Enter saves, Esc drops, Tab out of the last one asks).
    void typeRow(const std::vector<QString>& texts, int end = Qt::Key_Return) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            ASSERT_NE(editor(), nullptr) << texts[i].toStdString();
            editor()->setText(texts[i]);
            key(i + 1 < texts.size() ? Qt::Key_Tab : end);
        }
    }
    // The titles of the message boxes shown so far.
    std::vector<std::string> titles() const { return boxes.titles(); }
};

} // namespace karvento
