#include "common/list_window.h"

#include "common/browse_box.h"
#include "dictionary/relation_manager.h"
#include "platform/images.h"

#include <QPushButton>
#include <QTabWidget>
#include <algorithm>

namespace karvento {

namespace {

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

} // namespace

ListWindowControls addListWindowControls(WindowManager& window, const ListWindowLayout& layout) {
    const int w = layout.design.width(), h = layout.design.height();
    const int buttonW = 45, buttonH = 14;
    const int sheetBottom = h - buttonH - 10;
    ListWindowControls c;
    auto button = [&](ControlRole role, int x, int y) {
        if (role != ControlRole::None)
            return window.addControl(new QPushButton, ControlKind::Button, QRect(x, y, buttonW, buttonH), 0,
                                     role);
        auto* view = new QPushButton(layout.viewText);
        view->setObjectName(QStringLiteral("?View"));
        view->setIcon(programIcon(QStringLiteral("WAView.ico")));
        return window.addControl(view, ControlKind::Button, QRect(x, y, buttonW, buttonH));
    };
    auto* box = new BrowseBox;
    std::vector<ListButton> row;
    for (ListButton b : layout.row) {
        const bool has = b == ListButton::View     ? layout.view
                         : b == ListButton::Select ? layout.select
                                                   : layout.edit;
        if (has) row.push_back(b);
    }
    const auto inRow = [&row](ListButton b) { return std::find(row.begin(), row.end(), b) != row.end(); };
    // Without buttons in its row the list takes the row too.
    const int listBottom = row.empty() ? sheetBottom - 6 : sheetBottom - buttonH - 8;
    c.list = window.addControl(box, ControlKind::List, QRect(8, 20, w - 16, listBottom - 20), 0,
                               ControlRole::BrowseList);
    const int rowY = sheetBottom - buttonH - 4;
    std::vector<int> lying{c.list};
    for (std::size_t i = 0; i < row.size(); ++i) {
        const RowButton& b = *std::find_if(std::begin(rowButtons), std::end(rowButtons),
                                           [&](const RowButton& r) { return r.button == row[i]; });
        const int x = w - 8 - static_cast<int>(row.size() - i) * (buttonW + 2);
        c.*b.number = button(b.role, x, rowY);
        lying.push_back(c.*b.number);
    }
    auto* sheet = new QTabWidget;
    sheet->setObjectName(QStringLiteral("?CurrentTab"));
    c.sheet = window.addControl(sheet, ControlKind::Sheet, QRect(4, 4, w - 8, sheetBottom - 4));
    for (std::size_t i = 0; i < layout.tabs.size(); ++i) {
        c.tabs.push_back(window.addTab(c.sheet, layout.tabs[i],
                                       i < layout.tabColours.size() ? layout.tabColours[i] : QColor()));
        window.widget(c.tabs.back())
            ->setObjectName(QStringLiteral("?Tab:") + QString(layout.tabs[i]).remove('&'));
    }
    // The list and its buttons lie over the sheet that was laid after them.
    for (int number : lying)
        window.widget(number)->raise();
    const int bottomY = h - buttonH - 4;
    if (layout.view && !inRow(ListButton::View)) c.view = button(ControlRole::None, 4, bottomY);
    if (layout.select && !inRow(ListButton::Select))
        c.select = button(ControlRole::Select, w - 8 - 2 * (buttonW + 2), bottomY);
    c.close = button(ControlRole::Close, w - 8 - (buttonW + 2), bottomY);
    window.FirstField = c.list;
    return c;
}

void ListWindowControls::applyTo(BrowseSettings& settings) const {
    settings.list = list;
    settings.sheet = sheet;
    settings.buttons = {insert, change, remove, view, select};
}

ListWindow::ListWindow(WindowSettings settings, RelationManager& primary)
    : WindowManager(std::move(settings))
    , primary_(primary) {}

int ListWindow::openFiles() {
    return primary_.Open();
}

void ListWindow::closeFiles() {
    primary_.Close();
}

} // namespace karvento

namespace karvento {

DeclaredList::DeclaredList(ListDeclaration declaration)
    : ListWindow(declaration.window, *declaration.primary)
    , declaration_(std::move(declaration)) {}

void DeclaredList::buildControls() {
    controls_ = addListWindowControls(*this, declaration_.layout);
    BrowseSettings settings = declaration_.browse;
    controls_.applyTo(settings);
    if (declaration_.form) settings.form = addCall(declaration_.form);
    BRW1 = makeList(std::move(settings));
}

std::unique_ptr<BrowseClass> DeclaredList::makeList(BrowseSettings settings) {
    return std::make_unique<BrowseClass>(*this, declaration_.primary->access(), std::move(settings));
}

std::uint8_t runList(ListDeclaration declaration) {
    DeclaredList ThisWindow(std::move(declaration));
    return ThisWindow.Run();
}

} // namespace karvento
