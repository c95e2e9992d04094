#pragma once

#include <QString>
#include <vector>

namespace karvento {

// What a menu item or toolbar button of the frame does when it is accepted.
struct FrameAction {
    enum Kind {
        None,              // menus and submenus: they only open themselves
        StartProcedure,    // the procedure on a new logical thread
        DateFilter,        // FiltroFechas(report) on the frame's thread
        DateAndCodeFilter, // FiltroFechaUnidad(report, caption) on the frame's thread
        PrinterSetup,
        Exit,
    };
    Kind kind = None;
    QString procedure;  // StartProcedure and the filters: its name in the procedure table
    int stackBytes = 0; // StartProcedure
    int report = 0;     // the filters
    QString caption;    // DateAndCodeFilter
};

struct FrameCommand {
    enum Kind { Menu, Item, Separator, ToolButton };
    Kind kind;
    int number;         // -1 .. -99 menu entries, -100 .. -107 toolbar buttons; 0 for separators
    int depth;          // 0 for the menu bar's menus, 1 for their entries, 2 inside a submenu
    QString text;       // the entry's text, or the toolbar button's icon
    QString statusText; // for a toolbar button its design text (status text and tip)
    FrameAction action;
};

// Every menu entry of the frame in menu order, then the toolbar buttons.
const std::vector<FrameCommand>& frameCommands();
// The menu entry or toolbar button with that number; null for none.
const FrameCommand* frameCommand(int number);

} // namespace karvento
