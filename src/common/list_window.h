#pragma once

#include "common/browse_class.h"
#include "common/browse_settings.h"
#include "common/window_manager.h"

#include <QColor>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace karvento {

class RelationManager;

// A button of a list window that may stand in the row over the sheet's foot.
enum class ListButton { Select, View, Insert, Change, Delete };

// The controls of the usual list window, in their design order: the list, the buttons of the row over the
// sheet's foot (Insert, Change and Delete unless said otherwise), the sheet with its tabs (the list lies
// over it), then at the window's foot a View button when the list has one outside the row, Select when it
// stands outside the row, and Close. A read-only list has neither the edit buttons nor Select.
struct ListWindowLayout {
    QSize design{358, 256};         // dialog units
    std::vector<QString> tabs;      // their texts, in order
    std::vector<QColor> tabColours; // by tab; invalid or missing: the window's colour
    bool view = false;              // a View button (no tip)
    bool edit = true;               // Insert, Change and Delete
    bool select = true;             // a Select button
    QString viewText = QStringLiteral("&View");
    // Left to right, ending at the window's right margin; a button stands in it only when the list has it.
    std::vector<ListButton> row{ListButton::Insert, ListButton::Change, ListButton::Delete};
};

struct ListWindowControls {
    int list = 0, insert = 0, change = 0, remove = 0, sheet = 0, view = 0, select = 0, close = 0;
    std::vector<int> tabs;

    // Where the list lies and its buttons, into the list's settings.
    void applyTo(BrowseSettings& settings) const;
};

// A list window over one table: its relation is open while the window is (as a form's primary is).
class ListWindow : public WindowManager {
public:
    ListWindow(WindowSettings settings, RelationManager& primary);

protected:
    int openFiles() override;
    void closeFiles() override;

private:
    RelationManager& primary_;
};

// Adds those controls to the window (call from its buildControls()) and makes the list the first field.
ListWindowControls addListWindowControls(WindowManager& window, const ListWindowLayout& layout);

// A usual list window as data: the window, its table, its controls and the list's settings (where the list,
// its sheet and its buttons lie comes from the layout), and the form it calls for insert, change, delete
// and view as its procedure 1.
struct ListDeclaration {
    WindowSettings window;
    RelationManager* primary = nullptr;
    ListWindowLayout layout;
    BrowseSettings browse;
    std::function<void()> form;
};

// The list window of a declaration (`BRW1` its list). A list with logic of its own derives from it and
// overrides makeList to give a BrowseClass of its own.
class DeclaredList : public ListWindow {
public:
    explicit DeclaredList(ListDeclaration declaration);
    BrowseClass& list() const { return *BRW1; }
    const ListWindowControls& listControls() const { return controls_; }

protected:
    void buildControls() override;
    virtual std::unique_ptr<BrowseClass> makeList(BrowseSettings settings);

private:
    ListDeclaration declaration_;
    ListWindowControls controls_;
    std::unique_ptr<BrowseClass> BRW1;
};

// Runs a list window that has no logic of its own; answers its response.
std::uint8_t runList(ListDeclaration declaration);

} // namespace karvento
