#pragma once

#include "runtime/record.h"
#include "runtime/storage/table_file.h"

#include <QColor>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace karvento {

class FileManager;

// A filter of a list's view: an SQL fragment written by the list's own code (columns through
// storage::columnSql, values only as bound '?').
struct ViewFilter {
    std::string sql;
    std::vector<storage::SqlValue> values;
};

enum class LocatorKind { Step, Incremental, None };

// What a child list's Insert does while its parent's value is not settled: says why, or stays disabled.
enum class PendingInsert { Explains, Disabled };

// One order of a list: a key of the primary table, its locator and what limits the view while it is current.
struct BrowseOrder {
    const Key* key = nullptr;
    LocatorKind locator = LocatorKind::Step;
    int locatorEntry = 0; // incremental locator: the window's entry that shows the search text
    // Child list: the parent's field that the key's field must equal.
    const Field* rangeParent = nullptr;
    // Child list: while it answers a reason, the parent's linking value is not settled (a new parent
    // without its code yet): the list shows no rows and Insert shows the reason instead.
    std::function<QString()> parentPending;
    PendingInsert pendingInsert = PendingInsert::Explains;
    std::function<ViewFilter()> filter; // read at every reload

    static BrowseOrder by(const Key& key, LocatorKind locator = LocatorKind::Step, int locatorEntry = 0) {
        BrowseOrder o;
        o.key = &key;
        o.locator = locator;
        o.locatorEntry = locatorEntry;
        return o;
    }
    BrowseOrder& rangedOn(const Field& parent) {
        rangeParent = &parent;
        return *this;
    }
    BrowseOrder& pendingWhile(std::function<QString()> reason,
                              PendingInsert insert = PendingInsert::Explains) {
        parentPending = std::move(reason);
        pendingInsert = insert;
        return *this;
    }
    BrowseOrder& filteredBy(std::function<ViewFilter()> f) {
        filter = std::move(f);
        return *this;
    }
};

// A column of the list: a field of the view (primary or joined table) or a value of the list's own logic.
struct BrowseColumn {
    QString heading;
    std::string picture;                   // "@s20", "@n10.2", "@d6"
    const Field* field = nullptr;          // a field of the view
    std::function<std::string()> computed; // or a value computed per row (buffers hold the row); "": blank
    bool coloured = true;                  // takes the row colours
    bool editable = false;                 // edit in place: an entry laid over the row
    bool required = false;                 // edit in place: a blank value is never stored
    int width = 0;                         // dialog units; 0: the picture's width in characters
    bool right = false;                    // aligned to the right
    bool full = false;                     // a number its picture cannot hold shows whole, not as '#'
    const Field* sortField = nullptr;      // a computed column: the field a header click sorts by
    bool sortReversed = false;             // ... the other way round (the value falls as the field rises)

    static BrowseColumn of(QString heading, std::string picture, const Field& field) {
        BrowseColumn c;
        c.heading = std::move(heading);
        c.picture = std::move(picture);
        c.field = &field;
        return c;
    }
    static BrowseColumn computedBy(QString heading, std::string picture, std::function<std::string()> value) {
        BrowseColumn c;
        c.heading = std::move(heading);
        c.picture = std::move(picture);
        c.computed = std::move(value);
        return c;
    }
    BrowseColumn& editing() {
        editable = true;
        return *this;
    }
    // Left blank, the row is not stored: it stays in edit, the entry focused, until filled or dropped.
    BrowseColumn& requiredInEdit() {
        required = true;
        return *this;
    }
    BrowseColumn& sized(int dialogUnits) {
        width = dialogUnits;
        return *this;
    }
    BrowseColumn& alignedRight() {
        right = true;
        return *this;
    }
    BrowseColumn& uncoloured() {
        coloured = false;
        return *this;
    }
    BrowseColumn& inFull() {
        full = true;
        return *this;
    }
    BrowseColumn& sortedAs(const Field& f, bool reversed = false) {
        sortField = &f;
        sortReversed = reversed;
        return *this;
    }
};

// A lookup table read per row: its key's field takes the primary field's value; no match shows blank.
struct BrowseJoin {
    FileManager* table = nullptr;
    const Key* key = nullptr;
    const Field* from = nullptr;
};

// GreenBar: rows by their place in the page, 00E7F2D5h and white. Own: the list's own colours in the
// same pattern (another pair of backgrounds, and text and highlight colours if it states them).
enum class RowColours { GreenBar, Own, None };

inline constexpr std::uint32_t SystemColour = 0xFFFFFFFF; // the system's colour is kept

// Colours written 00BBGGRRh, as the windows state them.
struct OwnColours {
    std::uint32_t text = SystemColour;
    std::uint32_t oddBackground = 0x00E7F2D5; // rows 1, 3, 5... of the page
    std::uint32_t evenBackground = 0x00FFFFFF;
    std::uint32_t selectedText = SystemColour;
    std::uint32_t selectedBackground = SystemColour;
};

// A sum over the whole view, added up exactly: stored into a decimal field (often a field of the parent
// record), rounded to its places, or held whole in a window's own variable. A sum the field can't hold
// leaves it as it was (BrowseClass::totalTooLarge tells).
struct BrowseTotal {
    const Field* summed = nullptr;
    Field* target = nullptr;
    Decimal* variable = nullptr; // instead of a field

    static BrowseTotal into(const Field& summed, Decimal& variable) {
        BrowseTotal t;
        t.summed = &summed;
        t.variable = &variable;
        return t;
    }
};

// The controls of the window that are the list's buttons; 0 where the list has none.
struct BrowseButtons {
    int insert = 0, change = 0, remove = 0, view = 0, select = 0;
    int print = 0; // calls the print procedure for the highlighted row
};

// Everything a list states besides its columns' own logic.
struct BrowseSettings {
    int list = 0;                    // the window's BrowseBox control
    int sheet = 0;                   // the tab sheet whose tabs choose the order; 0: none
    std::vector<BrowseOrder> orders; // by tab; the last one when no tab chooses another
    std::vector<BrowseColumn> columns;
    // The columns a tab shows once the user has turned to it (by tab; none or empty: they stay).
    std::vector<std::vector<BrowseColumn>> columnsByTab;
    std::vector<BrowseJoin> joins;
    RowColours colours = RowColours::GreenBar;
    OwnColours own;
    bool headerSort = true;
    bool popupEditItems = true;
    bool selectVisible = false; // a Select button shown outside select mode (closes the list)
    int form = 0;               // procedure number the list calls through Run(number, request)
    int print = 0;              // procedure number the print control calls with ProcessRecord
    bool editInPlace = false;
    // Edit in place: Down out of a row just added saves it and starts another; false: it goes on editing
    // the row below, as from any other row.
    bool downAddsAfterInsert = true;
    // A child list of a form: the rows it adds belong to the form's record; they follow its linking value
    // once settled, and go when a new record is abandoned (BrowseClass::abandonAdded).
    bool keepsAdded = false;
    std::vector<BrowseTotal> totals;
    BrowseButtons buttons;
    // What a screen reader calls the list where its window holds more than one; empty: its heading, or
    // its window's title.
    QString spoken;
};

} // namespace karvento
