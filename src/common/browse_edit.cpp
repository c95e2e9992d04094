// A list that is its own form: a row edited in place, one entry per editable column.
#include "common/browse_class.h"
#include "common/requests.h"
#include "dictionary/file_manager.h"
#include "dictionary/global_errors.h"
#include "dictionary/relation_manager.h"
#include "dictionary/session.h"
#include "runtime/field_picture.h"

#include <algorithm>

namespace karvento {

namespace {

// A column with no field takes its shown text from columnText; a field column is shown through its
// picture as an entry shows it, so the editor opens on what the row holds.
QString entryText(const BrowseColumn& column) {
    if (!column.field) return columnText(column);
    return QString::fromStdString(showField(*column.field, Picture::parse(column.picture), ShownIn::Entry));
}

} // namespace

// The buffer image and rowid taken after prime() are what editSave compares against, so a new row
// left untouched adds nothing. Without any editable column, editDrop gives back a pending number
// and reloads the page.
void BrowseClass::editInsert() {
    if (!box_ || !prime()) return;
    edit_ = Edit{};
    edit_.active = true;
    edit_.inserting = true;
    edit_.before = primary_.buffer().image();
    edit_.rowid = primary_.rowid();
    for (int c = 0; c < static_cast<int>(settings_.columns.size()); ++c)
        if (settings_.columns[c].editable) edit_.columns.push_back(c);
    if (edit_.columns.empty()) {
        editDrop();
        return;
    }
    // The blank row goes just below the highlighted one: with current_ at 3 it opens at 4, and on
    // an empty page it opens at 0.
    const int at = view_.rows.empty() ? 0 : current_ + 1;
    box_->insertBlankRow(at);
    std::vector<QString> texts;
    for (int c : edit_.columns)
        texts.push_back(entryText(settings_.columns[c]));
    edit_.column = edit_.columns.front();
    box_->startEdit(at, edit_.columns, texts, edit_.column);
}

// The row is read again and watched, so that a later Update can tell whether another workstation
// changed it. A click on a column that can't be edited focuses the first editable one. With no
// editable columns the edit is cleared without reloading.
void BrowseClass::editChange(int column) {
    if (!box_ || view_.rows.empty() || !refetchCurrent()) return;
    primary_.watch();
    edit_ = Edit{};
    edit_.active = true;
    edit_.before = primary_.buffer().image();
    edit_.rowid = view_.rows[current_].rowid;
    for (int c = 0; c < static_cast<int>(settings_.columns.size()); ++c)
        if (settings_.columns[c].editable) edit_.columns.push_back(c);
    if (edit_.columns.empty()) {
        edit_ = Edit{};
        return;
    }
    const bool clickedEditable =
        std::find(edit_.columns.begin(), edit_.columns.end(), column) != edit_.columns.end();
    edit_.column = clickedEditable ? column : edit_.columns.front();
    std::vector<QString> texts;
    for (int c : edit_.columns)
        texts.push_back(entryText(settings_.columns[c]));
    box_->startEdit(current_, edit_.columns, texts, edit_.column);
}

// After the delete, the page is reloaded at the same place and the totals are summed again over
// the view.
void BrowseClass::editDelete() {
    if (view_.rows.empty() || !refetchCurrent()) return;
    session().relate(primary_.def()).Delete(false);
    reloadHere();
    ResetFromView();
}

void BrowseClass::editStore() {
    for (int c : edit_.columns) {
        const BrowseColumn& column = settings_.columns[c];
        if (!column.field) continue;
        Field& field = primary_.buffer().field(column.field->index());
        const std::string typed = box_->editText(c).toStdString();
        storeTyped(field, Picture::parse(column.picture), typed);
    }
}

// Comparing images has a side effect: the typed entries are first stored into the primary buffer.
bool BrowseClass::editChanged() {
    editStore();
    return primary_.buffer().image() != edit_.before;
}

// Only columns that have a field can be found blank; computed columns never stop a save.
int BrowseClass::editBlankRequired() const {
    for (int c : edit_.columns) {
        const BrowseColumn& column = settings_.columns[c];
        if (column.required && column.field && primary_.buffer().field(column.field->index()).isBlank())
            return c;
    }
    return -1;
}

// The answer is true when no edit is active or the edit has ended, and false when the row must
// stay open.
bool BrowseClass::editSave() {
    if (!edit_.active) return true;
    const bool changed = editChanged();
    const bool inserting = edit_.inserting;
    if (inserting && !changed) {
        editDrop(); // a new row left as it was adds nothing
        return true;
    }
    // The blank check runs only on changed rows. An existing row opened and left as it was saves
    // even if a required column is blank.
    if (const int blank = changed ? editBlankRequired() : -1; blank >= 0) {
        box_->focusEditor(blank); // never stored blank: the row stays in edit until filled or dropped
        return false;
    }
    if (inserting) {
        if (primary_.Insert() != Level::Benign) {
            box_->focusEditor(edit_.column); // a duplicate stays in edit (message 15)
            return false;
        }
    } else if (changed) {
        // The record's position and its values as read were taken when editing began.
        const int stored = session().relate(primary_.def()).Update(false);
        // A lastError of 7 ends the edit and reloads the page instead of keeping the row open.
        if (stored != Level::Benign && globalErrors().lastError() == 7) {
            // Another workstation's values are shown now.
            editEnd();
            reloadHere();
            return true;
        }
        if (stored != Level::Benign) {
            box_->focusEditor(edit_.column); // refused (a duplicate, message 15): the row stays in edit
            return false;
        }
    }
    // The rowid is read before editEnd, because editEnd clears edit_.
    const std::int64_t rowid = inserting ? primary_.rowid() : edit_.rowid;
    editEnd();
    afterChange(inserting ? InsertRecord : ChangeRecord, RequestCompleted, rowid);
    return true;
}

// Closing the window leaves the list: the row is saved as far as it can be without asking; a new row that
// cannot be added gives its number back.
void BrowseClass::editKeepOnClose() {
    // No message is shown here. A row is stored only when it changed and no required column is
    // blank, and a failure is ignored.
    editStore();
    const bool storable = primary_.buffer().image() != edit_.before && editBlankRequired() < 0;
    if (edit_.inserting) {
        const bool added = storable && primary_.TryInsert() == Level::Benign;
        // A number taken for a new row that was not added is cancelled.
        if (!added && primary_.numberPending()) primary_.CancelAutoInc();
    } else if (storable) {
        session().relate(primary_.def()).Update(false);
    }
    if (box_) box_->endEdit();
    edit_ = Edit{};
}

void BrowseClass::editDrop() {
    if (edit_.inserting && primary_.numberPending()) primary_.CancelAutoInc();
    editEnd();
    reloadHere();
}

void BrowseClass::editEnd() {
    if (box_) box_->endEdit();
    edit_ = Edit{};
    // Focus goes back to the list control after each ended edit.
    window_.select(settings_.list);
}

void BrowseClass::takeEditKey(int key, int column) {
    if (!edit_.active) return;
    // Keys from a column that is not being edited are ignored.
    const auto at = std::find(edit_.columns.begin(), edit_.columns.end(), column);
    if (at == edit_.columns.end()) return;
    edit_.column = column;
    switch (key) {
    case Qt::Key_Tab: {
        if (at + 1 != edit_.columns.end()) {
            edit_.column = *(at + 1);
            box_->focusEditor(edit_.column);
            return;
        }
        // On Tab from the last column, an unchanged new row is dropped and an unchanged existing
        // row is saved. Otherwise message 38 asks whether to save, drop or keep editing.
        if (!editChanged()) {
            if (edit_.inserting)
                editDrop();
            else
                editSave();
            return;
        }
        const BoxButton answer = globalErrors().Message(38, ButtonYes | ButtonNo | ButtonCancel, ButtonYes);
        if (answer == ButtonYes)
            editSave();
        else if (answer == ButtonNo)
            editDrop();
        else
            box_->focusEditor(edit_.column);
        return;
    }
    case withModifier(Qt::Key_Tab, Qt::ShiftModifier):
        if (at != edit_.columns.begin()) {
            edit_.column = *(at - 1);
            box_->focusEditor(edit_.column);
        }
        return;
    case Qt::Key_Return:
        editSave();
        return;
    case Qt::Key_Escape:
        editDrop();
        return;
    case Qt::Key_Down:
    case Qt::Key_Up: {
        // These values are read before editSave, because it resets edit_.
        const bool inserting = edit_.inserting;
        const bool added = inserting && editChanged();
        const int keep = edit_.column;
        if (!editSave()) return;
        if (key == Qt::Key_Down && added && settings_.downAddsAfterInsert) {
            editInsert();
            return;
        }
        // A new row dropped unchanged lay below the highlighted one: Up edits that one.
        if (added || !inserting || key == Qt::Key_Down) moveBy(key == Qt::Key_Down ? 1 : -1);
        editChange(keep);
        return;
    }
    default:
        return;
    }
}

} // namespace karvento
