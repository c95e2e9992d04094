/*
 * Lays out the controls of the usual list window and runs a list window described as data.
 * addListWindowControls places everything in dialog units: the locator entry and the displays
 * above the list, the values beside it, a second list under it, the row of buttons, the sheet with
 * its tabs and the buttons at the foot. It answers the control numbers in a ListWindowControls,
 * which applyTo copies into a list's settings. ListWindow opens its primary relation and then each
 * table given to useTable, and closes them in reverse. DeclaredList builds a layout from its
 * declaration and makes one BrowseClass for the main list, one for each child tab and one for the
 * list below; it saves the child tabs' record buffers when files open and restores them in Kill.
 */
#include "common/list_window.h"

#include "common/accessibility.h"
#include "common/browse_box.h"
#include "common/control_metrics.h"
#include "dictionary/file_manager.h"
#include "dictionary/relation_manager.h"
#include "platform/images.h"
#include "runtime/field_picture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>

namespace karvento {

namespace {

// Sizes in dialog units; a button's pitch along a row is ButtonW + 2, so a 2-unit gap follows each
// button.
constexpr int ButtonW = 45, ButtonH = 14;
constexpr int InfoPitch = 12; // from one row above a list to the next
constexpr int InfoHeight = 10;
constexpr int PromptGap = 4;

// Where a button of the row is kept among the controls, and the part it plays (View plays none of the
// standard ones: it keeps its own text).
struct RowButton {
    ListButton button;
    int ListWindowControls::*number;
    ControlRole role;
};
constexpr RowButton rowButtons[] = {
    {ListButton::Select, &ListWindowControls::select, ControlRole::Select},
    {ListButton::View, &ListWindowControls::view, ControlRole::None},
    {ListButton::Insert, &ListWindowControls::insert, ControlRole::Insert},
    {ListButton::Change, &ListWindowControls::change, ControlRole::Change},
    {ListButton::Delete, &ListWindowControls::remove, ControlRole::Delete},
};

// Where a list starts under what lies above it in `area`: the locator's entry on a row of its own, then
// the displays two to a row.
int listInfoBottom(const QRect& area, const QString& locator, const std::vector<ListDisplay>& displays) {
    // The locator takes one row and the displays take half their count rounded up, e.g. a locator
    // and 3 displays give 1 + 4/2 = 3 rows, so the list starts 3*12 + 2 = 38 below area.y(); with
    // neither, rows is 0 and the list starts at area.y() with no extra gap.
    const int rows = (locator.isEmpty() ? 0 : 1) + int(displays.size() + 1) / 2;
    return area.y() + rows * InfoPitch + (rows ? 2 : 0);
}

// How many characters a display's value takes.
int displayChars(const ListDisplay& d) {
    // A picture that parses gives the width; otherwise the field's own size is used.
    const std::optional<Picture> picture = Picture::parse(d.picture);
    return picture ? picture->width() : d.field->size();
}

// A display's value at `place`, shown through its picture each time the window shows its fields; named
// after its field.
void addDisplayValue(WindowManager& window, int container, const QRect& place, const ListDisplay& d) {
    auto* value = new QLabel;
    value->setObjectName(QString::fromStdString(d.field->def().label));
    markAsShownValue(value, spokenName(d.prompt));
    if (d.right) value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int shown = window.addControl(value, ControlKind::String, place, container);
    const std::optional<Picture> picture = Picture::parse(d.picture);
    const Field* field = d.field;
    // The picture is parsed once, here, and the getter keeps a copy of it along with the field
    // pointer, so each refresh only formats the field's current value.
    window.bind(shown, {[field, picture] {
                            return QString::fromStdString(showField(*field, picture, ShownIn::Display));
                        },
                        {}});
}

// Lays what lies above a list, each value behind its prompt; the locator's entry is named "?Locator".
void addListInfo(WindowManager& window, int container, const QRect& area, const QString& locator,
                 int locatorChars, const std::vector<ListDisplay>& displays, int& locatorEntry) {
    const ControlMetrics metrics(window.settings().font);
    const int half = area.width() / 2;
    const int firstRow = locator.isEmpty() ? 0 : 1;
    // Column 0 is sized for the locator's prompt as well, since the locator sits there on row 0;
    // displays at even indexes go to column 0 and those at odd indexes to column 1.
    int promptWidth[2] = {locator.isEmpty() ? 0 : metrics.textWidth(locator), 0};
    for (std::size_t i = 0; i < displays.size(); ++i)
        promptWidth[i % 2] = std::max(promptWidth[i % 2], metrics.textWidth(displays[i].prompt));
    auto prompt = [&](const QString& text, int column, int row, const QString& name) {
        auto* label = new QLabel(text);
        label->setObjectName(name + QStringLiteral(":Prompt"));
        window.addControl(
            label, ControlKind::Prompt,
            QRect(area.x() + column * half, area.y() + row * InfoPitch, promptWidth[column], InfoHeight),
            container);
        return label;
    };
    auto valueRect = [&](int column, int row, int chars) {
        // E.g. area.x() 4 and width 300 give half 150; in column 1 with a 40-unit prompt, x = 4 +
        // 150 + 40 + 4 = 198 and room = 4 + 300 - 198 - 4 = 102.
        const int x = area.x() + column * half + promptWidth[column] + PromptGap;
        const int room = area.x() + (column + 1) * half - x - PromptGap;
        return QRect(x, area.y() + row * InfoPitch,
                     std::max(20, std::min(ControlMetrics::entryWidth(chars), room)), InfoHeight);
    };
    // locatorEntry is written only when there is a locator; otherwise the caller's value stays as
    // it was (0 in ListWindowControls).
    if (!locator.isEmpty()) {
        QLabel* label = prompt(locator, 0, 0, QStringLiteral("?Locator"));
        auto* entry = new QLineEdit;
        entry->setObjectName(QStringLiteral("?Locator"));
        label->setBuddy(entry);
        locatorEntry = window.addControl(entry, ControlKind::Entry, valueRect(0, 0, locatorChars), container);
    }
    for (std::size_t i = 0; i < displays.size(); ++i) {
        const ListDisplay& d = displays[i];
        // Display rows start under the locator's row when there is one.
        const int column = int(i % 2), row = firstRow + int(i / 2);
        const QString name = QString::fromStdString(d.field->def().label);
        prompt(d.prompt, column, row, QStringLiteral("?") + name);
        addDisplayValue(window, container, valueRect(column, row, displayChars(d)), d);
    }
}

// Lays the values beside a list in `area`, one to a row behind a prompt column; a memo lies under its
// prompt, across the area and down to its foot.
void addListSide(WindowManager& window, const QRect& area, const std::vector<ListDisplay>& displays) {
    const ControlMetrics metrics(window.settings().font);
    int promptWidth = 0;
    // Memo prompts are left out of the prompt column, because a memo's prompt spans the whole
    // width of the area.
    for (const ListDisplay& d : displays)
        if (!d.memo) promptWidth = std::max(promptWidth, metrics.textWidth(d.prompt));
    int y = area.y();
    for (const ListDisplay& d : displays) {
        const QString name = QString::fromStdString(d.field->def().label);
        auto* label = new QLabel(d.prompt);
        label->setObjectName(QStringLiteral("?") + name + QStringLiteral(":Prompt"));
        if (d.memo) {
            window.addControl(label, ControlKind::Prompt, QRect(area.x(), y, area.width(), InfoHeight));
            auto* text = new QPlainTextEdit;
            text->setObjectName(name);
            text->setReadOnly(true);
            text->setFocusPolicy(Qt::ClickFocus); // out of the Tab order
            label->setBuddy(text);
            const int top = y + InfoPitch;
            const int shown = window.addControl(text, ControlKind::Text,
                                                QRect(area.x(), top, area.width(), area.bottom() + 1 - top));
            const Field* field = d.field;
            window.bind(shown, {[field] { return QString::fromStdString(field->text()); }, {}});
            // The memo fills the area down to its foot; continue skips the one-row advance that
            // ordinary values get.
            y = area.bottom() + 1;
            continue;
        }
        window.addControl(label, ControlKind::Prompt, QRect(area.x(), y, promptWidth, InfoHeight));
        const int x = area.x() + promptWidth + PromptGap;
        const int width = std::min(ControlMetrics::entryWidth(displayChars(d)), area.right() + 1 - x);
        // Container 0: the side values lie on the window itself and not on a tab.
        addDisplayValue(window, 0, QRect(x, y, std::max(20, width), InfoHeight), d);
        y += InfoPitch;
    }
}

// Where the row of buttons over the sheet's foot starts, ending at `right`.
int rowLeft(int right, std::size_t buttons) {
    // E.g. right 350 and 3 buttons give 350 - 3*47 = 209.
    return right - static_cast<int>(buttons) * (ButtonW + 2);
}

// A list under the list, at the left: beside the row of buttons when it leaves them room, else above the
// row; empty when there is none.
QRect belowPlace(QSize size, int left, int rowLeft, int rowTop, int bottom, bool hasRow) {
    // An empty size means there is no list below; the caller keeps its list bottom.
    if (size.isEmpty()) return {};
    // E.g. left 4, width 150 and rowLeft 209: 4 + 150 + 4 = 158 does not pass 209, so the list
    // sits down at `bottom` beside the row; if it were 200 wide (208 > 209 is still false) it
    // would still fit, and at 210 wide it moves up to 4 above the row's top.
    const int lowest = hasRow && left + size.width() + 4 > rowLeft ? rowTop - 4 : bottom;
    return QRect(left, lowest - size.height(), size.width(), size.height());
}

} // namespace

ListWindowControls addListWindowControls(WindowManager& window, const ListWindowLayout& layout) {
    const int w = layout.design.width(), h = layout.design.height();
    // Leaves room for the foot buttons, e.g. h 256 gives 256 - 14 - 10 = 232.
    const int sheetBottom = h - ButtonH - 10;
    const bool paged = !layout.pages.empty();
    ListWindowControls c;
    // Every role other than None gets a bare button that carries the role; only View is ever made
    // with None, and it gets its own text, object name and icon.
    auto button = [&](ControlRole role, int x, int y, int container = 0) {
        const QRect place(x, y, ButtonW, ButtonH);
        if (role != ControlRole::None)
            return window.addControl(new QPushButton, ControlKind::Button, place, container, role);
        auto* view = new QPushButton(layout.viewText);
        view->setObjectName(QStringLiteral("?View"));
        view->setIcon(programIcon(QStringLiteral("WAView.ico")));
        return window.addControl(view, ControlKind::Button, place, container);
    };
    std::vector<ListButton> row;
    for (ListButton b : layout.row) {
        // A layout button joins the row only when the list has it: View through `view`, Select
        // through `select`, and Insert, Change and Delete through `edit`; the order of layout.row
        // is kept.
        const bool has = b == ListButton::View     ? layout.view
                         : b == ListButton::Select ? layout.select
                                                   : layout.edit;
        if (has) row.push_back(b);
    }
    const auto inRow = [&row](ListButton b) { return std::find(row.begin(), row.end(), b) != row.end(); };
    // The row's buttons, ending at `right`; answers their numbers.
    auto addRow = [&](int right, int y, int container) {
        std::vector<int> numbers;
        for (std::size_t i = 0; i < row.size(); ++i) {
            // The find always succeeds, because all five ListButton values appear in rowButtons.
            const RowButton& b = *std::find_if(std::begin(rowButtons), std::end(rowButtons),
                                               [&](const RowButton& r) { return r.button == row[i]; });
            // The last button ends 2 units before `right`, e.g. with right 350 and 3 buttons the x
            // positions are 209, 256 and 303.
            const int x = right - static_cast<int>(row.size() - i) * (ButtonW + 2);
            // The member pointer stores the number in the matching field of c (select, view,
            // insert, change or remove).
            c.*b.number = button(b.role, x, y, container);
            numbers.push_back(c.*b.number);
        }
        return numbers;
    };
    auto addSheet = [&] {
        auto* sheet = new QTabWidget;
        sheet->setObjectName(QStringLiteral("?CurrentTab"));
        c.sheet = window.addControl(sheet, ControlKind::Sheet, QRect(4, 4, w - 8, sheetBottom - 4));
        // The list's own tabs come first and the pages' tabs after them, so page i has tab index
        // layout.tabs.size() + i.
        std::vector<QString> texts = layout.tabs;
        for (const ListPage& page : layout.pages)
            texts.push_back(page.text);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            c.tabs.push_back(window.addTab(c.sheet, texts[i],
                                           i < layout.tabColours.size() ? layout.tabColours[i] : QColor()));
            window.widget(c.tabs.back())
                ->setObjectName(QStringLiteral("?Tab:") + QString(texts[i]).remove('&'));
        }
        return texts;
    };

    if (paged) {
        // The list and all of its own lie on the first page; each further page holds a list of its own.
        const std::vector<QString> texts = addSheet();
        const QSize chrome = sheetChrome(window.settings().font, QStringList(texts.begin(), texts.end()));
        // The inside of one tab page, in page coordinates: the sheet's size less the room the tab
        // bar and frame take.
        const QRect page(0, 0, w - 8 - chrome.width(), sheetBottom - 4 - chrome.height());
        // Height 0: listInfoBottom and addListInfo use only its x, y and width.
        const QRect across(4, 4, page.width() - 8, 0);
        const int own = c.tabs.front();
        // The row of buttons stands 4 units above the page's foot.
        const int rowY = page.bottom() + 1 - 4 - ButtonH;
        addRow(page.width() - 2, rowY, own);
        const int listTop = listInfoBottom(across, layout.locator, layout.displays);
        int listBottom = (row.empty() ? page.bottom() + 1 : rowY) - 4;
        const QRect below = belowPlace(layout.below, across.x(), rowLeft(page.width() - 2, row.size()), rowY,
                                       page.bottom() + 1 - 4, !row.empty());
        // A list below moves the main list's foot to 6 units above it.
        if (!below.isEmpty()) listBottom = below.y() - 6;
        c.list = window.addControl(new BrowseBox, ControlKind::List,
                                   QRect(across.x(), listTop, across.width(), listBottom - listTop), own,
                                   ControlRole::BrowseList);
        if (!below.isEmpty())
            c.below =
                window.addControl(new BrowseBox, ControlKind::List, below, own, ControlRole::BrowseList);
        addListInfo(window, own, across, layout.locator, layout.locatorChars, layout.displays, c.locator);
        for (std::size_t i = 0; i < layout.pages.size(); ++i) {
            const ListPage& p = layout.pages[i];
            const int tab = c.tabs[layout.tabs.size() + i];
            // Pages have no locator, so their lists start under their displays alone.
            const int top = listInfoBottom(across, {}, p.displays);
            auto* box = new BrowseBox;
            box->setObjectName(p.name);
            c.pageLists.push_back(window.addControl(
                box, ControlKind::List, QRect(across.x(), top, across.width(), page.bottom() + 1 - 4 - top),
                tab, ControlRole::BrowseList));
            // Receives no value, since no locator is passed; it exists only to fill the parameter.
            int noLocator = 0;
            addListInfo(window, tab, across, {}, 0, p.displays, noLocator);
        }
    } else {
        // Without buttons in its row the list takes the row too; values beside it leave it its own width.
        int listBottom = row.empty() ? sheetBottom - 6 : sheetBottom - ButtonH - 8;
        // Values beside the list narrow it to listWidth; otherwise it spans the window less 8-unit
        // margins.
        const int listRight = layout.beside.empty() ? w - 8 : 8 + layout.listWidth;
        const QRect across(8, 20, listRight - 8, 0);
        const int listTop = listInfoBottom(across, layout.locator, layout.displays);
        const QRect below = belowPlace(layout.below, across.x(), rowLeft(listRight, row.size()),
                                       sheetBottom - ButtonH - 4, sheetBottom - 6, !row.empty());
        if (!below.isEmpty()) listBottom = below.y() - 6;
        c.list = window.addControl(new BrowseBox, ControlKind::List,
                                   QRect(across.x(), listTop, across.width(), listBottom - listTop), 0,
                                   ControlRole::BrowseList);
        std::vector<int> lying{c.list};
        if (!below.isEmpty()) {
            c.below = window.addControl(new BrowseBox, ControlKind::List, below, 0, ControlRole::BrowseList);
            lying.push_back(c.below);
        }
        // The number the next control will get; the code relies on a control's number being 1 +
        // its index in controls().
        const int firstInfo = int(window.controls().size()) + 1;
        addListInfo(window, 0, across, layout.locator, layout.locatorChars, layout.displays, c.locator);
        if (!layout.beside.empty())
            addListSide(window, QRect(listRight + 8, listTop, w - 16 - listRight, listBottom - listTop),
                        layout.beside);
        // Gathers every control that the two info calls added, so they can be raised over the
        // sheet.
        for (int number = firstInfo; number <= int(window.controls().size()); ++number)
            lying.push_back(number);
        for (int number : addRow(listRight, sheetBottom - ButtonH - 4, 0))
            lying.push_back(number);
        addSheet();
        // The list, what lies above it and its buttons lie over the sheet that was laid after them.
        for (int number : lying)
            window.widget(number)->raise();
    }
    // The foot buttons stand 4 units above the window's bottom, 6 below the sheet's foot.
    const int bottomY = h - ButtonH - 4;
    // At the foot, right to left: Close, Print, Select.
    const auto footX = [w](int slot) { return w - 8 - slot * (ButtonW + 2); };
    // At the foot, slot 1 sits at w - 8; with w 358 the slots fall at 350, 303 and 256. View has
    // no slot and goes to the left edge; Select takes slot 3 when Print holds slot 2, and slot 2
    // otherwise.
    if (layout.view && !inRow(ListButton::View)) c.view = button(ControlRole::None, 4, bottomY);
    if (layout.select && !inRow(ListButton::Select))
        c.select = button(ControlRole::Select, footX(layout.print ? 3 : 2), bottomY);
    if (layout.print) {
        auto* print = new QPushButton(layout.printText);
        print->setObjectName(QStringLiteral("?Print"));
        print->setIcon(programIcon(QStringLiteral("PRINT.ICO")));
        c.print = window.addControl(print, ControlKind::Button, QRect(footX(2), bottomY, ButtonW, ButtonH));
    }
    c.close = button(ControlRole::Close, footX(1), bottomY);
    // Insert gets the first focus only when it was asked for and an Insert button exists
    // (nonzero); otherwise the list gets it.
    window.FirstField = layout.first == ControlRole::Insert && c.insert ? c.insert : c.list;
    return c;
}

void ListWindowControls::applyTo(BrowseSettings& settings) const {
    settings.list = list;
    settings.sheet = sheet;
    // The order of buttons is insert, change, remove, view, select, matching the fields of the
    // buttons' settings.
    settings.buttons = {insert, change, remove, view, select};
    // The window's locator entry fills only the incremental orders that have no entry of their
    // own.
    if (locator)
        for (BrowseOrder& o : settings.orders)
            if (o.locator == LocatorKind::Incremental && !o.locatorEntry) o.locatorEntry = locator;
}

ListWindow::ListWindow(WindowSettings settings, RelationManager& primary)
    : WindowManager(std::move(settings))
    , primary_(primary) {}

void ListWindow::useTable(RelationManager& table) {
    used_.push_back(&table);
}

int ListWindow::openFiles() {
    int level = primary_.Open();
    // The loop resets opened_ to 0. Used tables open in order only while each open stays Benign;
    // if the primary fails, none is tried.
    for (opened_ = 0; opened_ < used_.size() && level == Level::Benign;)
        level = used_[opened_++]->Open();
    return level;
}

void ListWindow::closeFiles() {
    // Tables close in reverse order of opening, and the primary closes last.
    while (opened_ > 0)
        used_[--opened_]->Close();
    primary_.Close();
}

} // namespace karvento

namespace karvento {

DeclaredList::DeclaredList(ListDeclaration declaration)
    : ListWindow(declaration.window, *declaration.primary)
    , declaration_(std::move(declaration)) {}

DeclaredList::~DeclaredList() = default;

void DeclaredList::buildControls() {
    ListWindowLayout layout = declaration_.layout;
    // The locator entry is sized by the key field of the first incremental order that has a key;
    // otherwise the layout's value stays.
    for (const BrowseOrder& o : declaration_.browse.orders)
        if (o.locator == LocatorKind::Incremental && o.key) {
            layout.locatorChars = o.key->field().size();
            break;
        }
    for (const ChildListTab& tab : declaration_.childTabs) {
        layout.pages.push_back({tab.text, tab.name, tab.displays});
        // Each child table goes to useTable, so the window's openFiles opens and closes it too.
        useTable(*tab.table);
    }
    if (declaration_.below) {
        layout.below = declaration_.below->size;
        useTable(*declaration_.below->table);
    }
    // A print procedure alone is enough to give the window a Print button.
    layout.print = layout.print || bool(declaration_.print.procedure);
    controls_ = addListWindowControls(*this, layout);
    BrowseSettings settings = declaration_.browse;
    controls_.applyTo(settings);
    if (declaration_.form) settings.form = addCall(declaration_.form);
    // 0 stands for no print procedure and leaves the print wiring out below.
    const int print = declaration_.print.procedure ? addCall(declaration_.print.procedure) : 0;
    // When the print list is named after the list below, the Print button and procedure go to that
    // list instead of the main one.
    const bool printsBelow = declaration_.below && !declaration_.print.list.isEmpty() &&
                             declaration_.print.list == declaration_.below->name;
    if (print && !printsBelow) {
        settings.print = print;
        settings.buttons.print = controls_.print;
    }
    // Goes through the virtual makeList, so a derived window can supply its own BrowseClass.
    BRW1 = makeList(std::move(settings));
    for (std::size_t i = 0; i < declaration_.childTabs.size(); ++i) {
        BrowseSettings child = declaration_.childTabs[i].browse;
        // pageLists[i] matches childTabs[i], because the pages were pushed in the same order in
        // the loop above.
        child.list = controls_.pageLists[i];
        // Child lists have no sheet, no buttons and no form of their own.
        child.sheet = 0;
        child.buttons = {};
        child.form = 0;
        children_.push_back(std::make_unique<BrowseClass>(*this, declaration_.childTabs[i].table->access(),
                                                          std::move(child)));
    }
    if (declaration_.below) {
        const ChildListBelow& below = *declaration_.below;
        widget(controls_.below)->setObjectName(below.name);
        BrowseSettings child = below.browse;
        child.list = controls_.below;
        child.sheet = 0;
        child.buttons = {};
        child.form = 0;
        if (printsBelow) {
            child.print = print;
            child.buttons.print = controls_.print;
        }
        below_ = std::make_unique<BrowseClass>(*this, below.table->access(), std::move(child));
    }
}

// The lists of the tabs read their rows into the thread's buffers, which a form that called this list to
// select a record shares (the service form holds its record in the buffer the services tab reads): they are
// given back as they were, before the list's own give back the picked record.
int DeclaredList::openFiles() {
    tabBuffers_.clear();
    for (const ChildListTab& tab : declaration_.childTabs) {
        // Each pair keeps the buffer's address and an image of its contents at open time.
        tabBuffers_.emplace_back(&tab.table->access().buffer(), tab.table->access().buffer().image());
        for (const BrowseJoin& join : tab.browse.joins)
            tabBuffers_.emplace_back(&join.table->buffer(), join.table->buffer().image());
    }
    return ListWindow::openFiles();
}

int DeclaredList::Kill() {
    // Restoring in reverse means that a buffer saved twice (e.g. a join table that is also a tab's
    // table) ends with its first saved image.
    for (auto kept = tabBuffers_.rbegin(); kept != tabBuffers_.rend(); ++kept)
        kept->first->restore(kept->second);
    tabBuffers_.clear();
    // The buffers are given back before the base Kill runs.
    return ListWindow::Kill();
}

BrowseClass* DeclaredList::childList(const QString& name) const {
    // children_[i] belongs to childTabs[i]; tabs are searched before the list below, and the first
    // name that matches wins.
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (declaration_.childTabs[i].name == name) return children_[i].get();
    if (declaration_.below && declaration_.below->name == name) return below_.get();
    return nullptr;
}

std::unique_ptr<BrowseClass> DeclaredList::makeList(BrowseSettings settings) {
    // By default the main list is a plain BrowseClass over the primary table's access.
    return std::make_unique<BrowseClass>(*this, declaration_.primary->access(), std::move(settings));
}

std::uint8_t runList(ListDeclaration declaration) {
    DeclaredList ThisWindow(std::move(declaration));
    // The window lives only for this call; Run's response is returned once it ends.
    return ThisWindow.Run();
}

} // namespace karvento
