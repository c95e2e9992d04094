#pragma once

// What the catalogues that other forms look codes up in share in their tests: a calling form that looks a
// code up through a catalogue's selection list, the rows of a list edited in place, and the records as a
// second connection reads them.

#include "catalogue_fixture.h"
#include "common/declared_form.h"
#include "common/requests.h"

#include <QLineEdit>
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
