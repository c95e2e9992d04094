#pragma once

#include "runtime/record.h"

#include <QString>
#include <Qt>
#include <utility>
#include <vector>

namespace karvento {

class RelationManager;
class FileManager;

// What Cancel (or closing the window) asks when the record was changed.
enum class CancelConfirmation {
    Silent,   // closes without a question
    Abandon,  // message 10: Yes closes, No returns to the first field
    AskToSave // message 38: Yes presses OK, No closes, Cancel returns to the first field
};

// How a form deletes: asks message 11 and never opens, or opens and deletes when OK is pressed.
enum class DeleteConfirmation { AskNeverOpen, OpenOkDeletes };

enum class ViewMode { Editable, ReadOnly };

// What a drop combo does with a typed text that its table lacks.
enum class DropAdd { Refuse, Silently, ThroughForm };

// The history key: Ctrl+' (734) or Ctrl+H (584).
inline constexpr int HistoryApostrophe = static_cast<int>(Qt::ControlModifier) | Qt::Key_Apostrophe;
inline constexpr int HistoryCtrlH = static_cast<int>(Qt::ControlModifier) | Qt::Key_H;

// A form's settings. The defaults are those most forms have.
struct FormSettings {
    RelationManager* primary = nullptr; // the table the form writes; its buffer holds the record
    // ActionMessage by request: the words most forms have.
    QString viewWord = QStringLiteral("View Record"), insertWord = QStringLiteral("New"),
            changeWord = QStringLiteral("Change"), deleteWord;
    bool codeEntryDisabledOnChange = false; // the entry in CodeEntry
    int historyKey = HistoryApostrophe;
    CancelConfirmation cancel = CancelConfirmation::AskToSave;
    DeleteConfirmation deleteAction = DeleteConfirmation::AskNeverOpen;
    ViewMode view = ViewMode::Editable;

    static FormSettings of(RelationManager& primary) {
        FormSettings s;
        s.primary = &primary;
        return s;
    }
};

// A code entry that names a record of another table.
struct Lookup {
    int entry = 0;              // the code entry
    int button = 0;             // its lookup button; 0: none
    const Key* key = nullptr;   // the lookup table's key on its code
    Field* formField = nullptr; // the form's field the entry edits; null: the field bound to the entry
    int selectionList = 0;      // the procedure number called with the select request
    // Further fields copied back from the picked record: (from the lookup table, into the form).
    std::vector<std::pair<const Field*, Field*>> copyBack;
    bool showsRecord = true; // a refresh re-reads the record so the names beside the code follow it
    int refreshOrder = 0;    // the re-reads go in this order (design order among equals)

    static Lookup on(int entry, const Key& key, int selectionList) {
        Lookup l;
        l.entry = entry;
        l.key = &key;
        l.selectionList = selectionList;
        return l;
    }
};

// A drop combo filled from a table.
struct DropCombo {
    int combo = 0;              // the drop combo control (an editable QComboBox)
    Field* formField = nullptr; // the form's field it edits
    Field* shown = nullptr;     // the lookup table's column shown in the rows
    Field* copied = nullptr;    // what a row copies into the form field; null: the shown column
    bool recordOrder = false;   // rows in the table's order instead of alphabetical
    bool greenBar = false;      // odd rows on the green of the lists (00E7F2D5h)
    DropAdd add = DropAdd::Refuse;
    int addForm = 0;  // DropAdd::ThroughForm: the procedure number called with the insert request
    QString heading;  // over the dropped rows; empty: none
    int dropRows = 0; // rows shown when dropped; 0: the style's

    static DropCombo on(int combo, Field& formField, Field& shown) {
        DropCombo d;
        d.combo = combo;
        d.formField = &formField;
        d.shown = &shown;
        return d;
    }
};

} // namespace karvento
