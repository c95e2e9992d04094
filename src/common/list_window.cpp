#include "common/list_window.h"

#include "common/browse_box.h"
#include "dictionary/relation_manager.h"

#include <QPushButton>
#include <QTabWidget>

namespace karvento {

ListWindowControls addListWindowControls(WindowManager& window, const ListWindowLayout& layout) {
    const int w = layout.design.width(), h = layout.design.height();
    const int buttonW = 45, buttonH = 14;
    const int sheetBottom = h - buttonH - 10;
    ListWindowControls c;
    auto button = [&](ControlRole role, int x, int y) {
        return window.addControl(new QPushButton, ControlKind::Button, QRect(x, y, buttonW, buttonH), 0,
                                 role);
    };
    auto* box = new BrowseBox;
    // Without edit buttons the list takes their row too.
    const int listBottom = layout.edit ? sheetBottom - buttonH - 8 : sheetBottom - 6;
    c.list = window.addControl(box, ControlKind::List, QRect(8, 20, w - 16, listBottom - 20), 0,
                               ControlRole::BrowseList);
    const int rowY = sheetBottom - buttonH - 4;
    if (layout.edit) {
        c.insert = button(ControlRole::Insert, w - 8 - 3 * (buttonW + 2), rowY);
        c.change = button(ControlRole::Change, w - 8 - 2 * (buttonW + 2), rowY);
        c.remove = button(ControlRole::Delete, w - 8 - (buttonW + 2), rowY);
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
    for (int number : {c.list, c.insert, c.change, c.remove})
        if (number) window.widget(number)->raise();
    const int bottomY = h - buttonH - 4;
    if (layout.view) {
        auto* view = new QPushButton(QStringLiteral("&View"));
        view->setObjectName(QStringLiteral("?View"));
        c.view = window.addControl(view, ControlKind::Button, QRect(4, bottomY, buttonW, buttonH));
    }
    if (layout.select) c.select = button(ControlRole::Select, w - 8 - 2 * (buttonW + 2), bottomY);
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
