#pragma once

#include "common/browse_settings.h"
#include "common/form_settings.h"
#include "common/window_settings.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

namespace karvento {

class FileManager;
class RelationManager;

// A code entry's lookup: the table's key on the code, the field shown beside the entry (read again at every
// refresh), the selection list a code of no record (or the magnifier button) opens, and further fields the
// picked record copies back into the form.
struct LookupOf {
    const Key* key = nullptr;
    const Field* shows = nullptr; // null: nothing beside the entry
    std::function<void()> list;
    std::vector<std::pair<const Field*, Field*>> copyBack;
    bool button = true;
    QString buttonText;   // the button shows this text ("...") instead of the magnifier
    bool below = false;   // what it shows lies under the entry instead of beside it
    int refreshOrder = 0; // where its record is read again at every refresh among the form's lookups
};

// What a drop combo lists: a column of a table, in alphabetical or record order, and what a typed text that
// the table lacks does.
struct ComboOf {
    Field* shown = nullptr;
    Field* copied = nullptr; // null: the shown column
    bool recordOrder = false;
    bool greenBar = false;
    DropAdd add = DropAdd::Refuse;
    std::function<void()> addForm; // DropAdd::ThroughForm: called with the insert request
    QString heading;               // over the dropped rows; empty: none
    int dropRows = 0;              // rows shown when dropped; 0: the style's
};

// A list of the records of another table inside a form: ranged on a field of the form's record, with its own
// buttons calling its own form.
struct ChildListOf {
    FileManager* table = nullptr;
    BrowseSettings browse; // orders, columns, joins, colours...; the list, sheet and buttons are laid out
    std::vector<ControlRole> buttons{ControlRole::Insert, ControlRole::Change, ControlRole::Delete};
    std::function<void()> form;   // called with the buttons' requests
    bool view = false;            // a "&View" button on the left of the row ("?View:BRW2"): the view request
    int rows = 6;                 // height in rows of the list
    QString name;                 // "BRW2": the list's object name; its buttons are "?Insert:BRW2" ...
    bool enterPresses = false;    // Enter on one of its buttons presses it, as on OK and Cancel
    QString heading;              // shown in bold above the list ("?Heading:BRW2"); empty: none
    const Field* total = nullptr; // shown right-aligned beside the buttons (its label), through totalPicture
    std::string totalPicture;
};

// A column of a grid of entries: its heading and the field of each row, all shown through one picture.
struct GridColumn {
    QString heading;
    std::vector<Field*> fields;
    std::string picture;
};

// One row of a form's description, in the order the form shows its controls. Made by the functions below;
// the modifiers change one thing each.
struct FormRow {
    enum class Kind {
        Entry,
        Lookup,
        File,
        Date,
        Options,
        Check,
        DropList,
        DropCombo,
        Spin,
        Memo,
        Picture,
        Display,
        Child,
        Group,
        Grid
    };
    Kind kind = Kind::Entry;
    QString prompt; // the prompt; a check box's text; an option group's title
    Field* field = nullptr;
    std::string picture;
    LookupOf lookup;
    ComboOf combo;
    ChildListOf child;
    std::vector<GridColumn> grid;
    QStringList choices;
    std::function<QString()> shown; // a display string's own value
    int spinLow = 0, spinHigh = 0, spinStep = 1;
    // A spin box over the values the field holds, shown through the picture.
    bool spinOverField = false;
    int lines = 0;       // memo: rows of text; picture box: rows of height; group: rows it frames
    QRect place;         // window units, from the window's description; empty: laid out in order
    int width = 0;       // window units of the entry; 0: from the picture
    bool history = true; // the history key restores it
    bool isRequired = false;
    bool isCode = false;     // the code entry: disabled on change when the form says so
    bool isFirst = false;    // the first field
    bool readOnly = false;   // shown, never edited (a memo beside a list)
    bool newColumn = false;  // starts a column of its own to the right of the rows before it
    bool newBand = false;    // starts again at the left, under the rows of every column before it
    bool tabSkipped = false; // Tab passes it by; the mouse still reaches it
    bool followsPath = true; // a picture: shown again whenever its path changes, not only when chosen
    bool sameLine = false;   // stands on the line of the row before it, right of that row's control and text
    QString after;           // a text right after the control ("days before"); empty: none
    QString name;            // object name; empty: the field's label
    QString spoken;          // what a screen reader calls the control; empty: its prompt
    QString calendarIcon = QStringLiteral("CALENDAR.ICO"); // a date entry's button

    FormRow& required() {
        isRequired = true;
        return *this;
    }
    FormRow& code() {
        isCode = true;
        return *this;
    }
    FormRow& first() {
        isFirst = true;
        return *this;
    }
    FormRow& noHistory() {
        history = false;
        return *this;
    }
    FormRow& at(QRect windowUnits) {
        place = windowUnits;
        return *this;
    }
    FormRow& wide(int windowUnits) {
        width = windowUnits;
        return *this;
    }
    FormRow& locked() {
        readOnly = true;
        return *this;
    }
    FormRow& named(QString objectName) {
        name = std::move(objectName);
        return *this;
    }
    FormRow& inNextColumn() {
        newColumn = true;
        return *this;
    }
    FormRow& belowColumns() {
        newBand = true;
        return *this;
    }
    FormRow& skippedByTab() {
        tabSkipped = true;
        return *this;
    }
    FormRow& shownWhenChosen() {
        followsPath = false;
        return *this;
    }
    FormRow& onSameLine() {
        sameLine = true;
        return *this;
    }
    // Named for a screen reader where its prompt alone does not name it (no prompt, or half a sentence).
    FormRow& spokenAs(QString text) {
        spoken = std::move(text);
        return *this;
    }
    FormRow& followedBy(QString text) {
        after = std::move(text);
        return *this;
    }
    // A lookup's or a file entry's button shows this text ("...") instead of the magnifier.
    FormRow& buttonShows(QString text) {
        lookup.buttonText = std::move(text);
        return *this;
    }
    FormRow& calendarShows(QString icon) {
        calendarIcon = std::move(icon);
        return *this;
    }
};

// A prompt and an entry showing the field through the picture.
FormRow entry(QString prompt, Field& field, std::string picture);
// A code entry with its magnifier button and what the lookup shows beside it.
FormRow lookup(QString prompt, Field& field, std::string picture, LookupOf of);
// An entry holding a file's path, with the button that chooses the file ("Select A File"); a cancelled
// choice keeps the path.
FormRow fileEntry(QString prompt, Field& path, std::string picture);
// A date entry with the calendar button beside it: the button asks the date picker on the date shown,
// stores a chosen date and refreshes the form with force (common/date_entry.h).
FormRow dateEntry(QString prompt, Field& date, std::string picture = "@d6");
// The picture the path field names, fitted into its box; shown again whenever the path changes.
FormRow picture(Field& path, int rows = 12);
// An option group storing the chosen button's text.
FormRow options(QString title, Field& field, QStringList choices);
// A check box storing 1 or 0.
FormRow check(QString text, Field& field);
// A drop list of fixed choices storing the chosen text.
FormRow dropList(QString prompt, Field& field, QStringList choices);
// A drop combo filled from a table.
FormRow dropCombo(QString prompt, Field& field, std::string picture, ComboOf of);
// A spin box over a whole or decimal field.
FormRow spin(QString prompt, Field& field, std::string picture, int low, int high, int step = 1);
// A spin box over every value the field holds that its number picture shows (from zero up when the picture
// shows no sign), each shown through the picture, stepping by one; typed text is kept to them as in an entry.
FormRow spin(QString prompt, Field& field, std::string picture);
// A memo of that many rows of text.
FormRow memo(QString prompt, Field& field, int lines);
// A value shown, never edited: a field through its picture, or a value of the window's own.
FormRow display(QString prompt, const Field& field, std::string picture = {});
FormRow display(QString prompt, std::function<QString()> value);
// A child list with its buttons.
FormRow childList(ChildListOf of);
// A titled frame around the next `rows` rows of its column.
FormRow group(QString title, int rows);
// Entries in rows and columns under their headings: row i holds the i-th field of every column.
FormRow grid(std::vector<GridColumn> columns);
// A grid column over the elements of an array field.
template <int N> GridColumn gridColumn(QString heading, FieldArray<N>& fields, std::string picture) {
    GridColumn c{std::move(heading), {}, std::move(picture)};
    for (Field& f : fields)
        c.fields.push_back(&f);
    return c;
}

// One tab of the form's sheet and its rows. A form without tab texts has one tab without a sheet.
struct FormTab {
    QString text;
    std::vector<FormRow> rows;
    QColor colour; // invalid: the sheet's
};

// A whole form: the window, the common form behaviour's settings and the controls by tab. OK and Cancel
// close the window at its foot unless the buttons say otherwise.
struct FormDeclaration {
    WindowSettings window;
    FormSettings form;
    std::vector<FormTab> tabs;
    QColor sheetColour; // invalid: the window's
    std::vector<ControlRole> buttons{ControlRole::Ok, ControlRole::Cancel};
};

} // namespace karvento
