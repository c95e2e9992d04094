#pragma once

#include "common/browse_class.h"
#include "common/browse_settings.h"
#include "common/window_manager.h"

#include <QColor>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace karvento {

class RelationManager;

// A value of a list's highlighted row shown with it: a prompt, and a field through its picture.
struct ListDisplay {
    QString prompt;
    const Field* field = nullptr;
    std::string picture;
    bool right = false; // aligned to the right of its place
    // Beside the list: a read-only box of several lines (a memo), out of the Tab order, under its prompt
    // and down to the list's foot.
    bool memo = false;
};

// A tab of a list window that holds a list of its own: the texts and the displays of its page.
struct ListPage {
    QString text;
    QString name;                      // the list's object name ("BRW2")
    std::vector<ListDisplay> displays; // values of its highlighted row, above it
};

// A button of a list window that may stand in the row over the sheet's foot.
enum class ListButton { Select, View, Insert, Change, Delete };

// The controls of the usual list window, in their design order: the list, the buttons of the row over the
// sheet's foot (Insert, Change and Delete unless said otherwise), the sheet with its tabs (the list lies
// over it), then at the window's foot a View button when the list has one outside the row, Select when it
// stands outside the row, and Close. A read-only list has neither the edit buttons nor Select. The
// locator's entry and the displays lie above the list. When the window has pages (tabs holding lists of
// their own), the list, the row and what lies above the list are on the first tab's page instead, and
// each further tab holds its displays and its list.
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
    QString locator;                   // the prompt of an entry showing the incremental locator's text
    int locatorChars = 20;             // how many characters that entry shows
    std::vector<ListDisplay> displays; // values of the highlighted row, two to a row
    // Values of the highlighted row in a column right of the list, one to a row; the list is then
    // `listWidth` units wide and its buttons stand under it.
    std::vector<ListDisplay> beside;
    int listWidth = 0;
    std::vector<ListPage> pages;                 // tabs after the list's own, each holding a list
    ControlRole first = ControlRole::BrowseList; // the control that has the focus when the window opens
    QSize below;                                 // dialog units of a list under the list; empty: none
    bool print = false;                          // a Print button at the foot, left of Close (no tip)
    QString printText = QStringLiteral("&Print");
};

struct ListWindowControls {
    int list = 0, insert = 0, change = 0, remove = 0, sheet = 0, view = 0, select = 0, close = 0;
    int below = 0, print = 0; // the list under the list, the Print button
    int locator = 0;          // the locator's entry
    std::vector<int> tabs;
    std::vector<int> pageLists; // the list of each page

    // Where the list lies and its buttons (and the locator's entry of an incremental order without one),
    // into the list's settings.
    void applyTo(BrowseSettings& settings) const;
};

// A list window over one table: its relation is open while the window is (as a form's primary is), and
// so are the further tables its pages list.
class ListWindow : public WindowManager {
public:
    ListWindow(WindowSettings settings, RelationManager& primary);
    void useTable(RelationManager& table);

protected:
    int openFiles() override;
    void closeFiles() override;

private:
    RelationManager& primary_;
    std::vector<RelationManager*> used_;
    std::size_t opened_ = 0;
};

// Adds those controls to the window (call from its buildControls()) and makes the list the first field.
ListWindowControls addListWindowControls(WindowManager& window, const ListWindowLayout& layout);

// A tab of a list window holding a list of another table whose order is ranged on a field of the window's
// list (`BrowseOrder::rangedOn`): it shows the records of the highlighted row, read when its tab is shown.
// It has no buttons and no form; displays show values of its own highlighted row.
struct ChildListTab {
    QString text;
    RelationManager* table = nullptr;
    BrowseSettings browse; // orders, columns, joins, colours, header sorting
    std::vector<ListDisplay> displays;
    QString name; // the list's object name ("BRW2")
};

// A list of another table under the window's list, on the same page, at its left: its order is ranged on a
// field of the window's list (`BrowseOrder::rangedOn`), so it shows the records of the highlighted row and
// follows every move of the highlight. It has no buttons and no form.
struct ChildListBelow {
    RelationManager* table = nullptr;
    BrowseSettings browse; // orders, columns, joins, colours, header sorting, pop-up items
    QString name;          // the list's object name ("BRW5")
    QSize size;            // dialog units
};

// What the window's Print button and the "&Imprime" item of a list's pop-up menu call with the request to
// process the highlighted row (ProcessRecord): the procedure, and the list whose row it prints (empty: the
// window's own list, or the name of the list below it).
struct ListPrint {
    std::function<void()> procedure;
    QString list;
};

// A usual list window as data: the window, its table, its controls and the list's settings (where the list,
// its sheet and its buttons lie comes from the layout), the form it calls for insert, change, delete
// and view as its procedure 1, tabs holding child lists after the list's own, a child list under the list,
// and the procedure that prints a row (the next number).
struct ListDeclaration {
    WindowSettings window;
    RelationManager* primary = nullptr;
    ListWindowLayout layout;
    BrowseSettings browse;
    std::function<void()> form;
    std::vector<ChildListTab> childTabs;
    std::optional<ChildListBelow> below;
    ListPrint print;
};

// The list window of a declaration (`BRW1` its list, `BRW2`... those of its child tabs). A list with logic
// of its own derives from it and overrides makeList to give a BrowseClass of its own.
class DeclaredList : public ListWindow {
public:
    explicit DeclaredList(ListDeclaration declaration);
    ~DeclaredList() override;
    BrowseClass& list() const { return *BRW1; }
    const ListWindowControls& listControls() const { return controls_; }
    // The list of a child tab, or the list below the list, by its name; null for none.
    BrowseClass* childList(const QString& name) const;
    int Kill() override;

protected:
    void buildControls() override;
    int openFiles() override;
    virtual std::unique_ptr<BrowseClass> makeList(BrowseSettings settings);

private:
    ListDeclaration declaration_;
    ListWindowControls controls_;
    std::unique_ptr<BrowseClass> BRW1;
    std::vector<std::unique_ptr<BrowseClass>> children_;
    std::unique_ptr<BrowseClass> below_;
    std::vector<std::pair<Record*, RecordImage>> tabBuffers_; // as the child tabs found them
};

// Runs a list window that has no logic of its own; answers its response.
std::uint8_t runList(ListDeclaration declaration);

} // namespace karvento
