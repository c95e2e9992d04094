#pragma once

#include <QString>
#include <cstddef>
#include <functional>
#include <map>

namespace karvento {

// What the frame hands a procedure: nothing for those started on a thread of their own; the report number
// and the code-range caption for the filter windows it calls on its own thread.
struct ProcedureArguments {
    int report = 0;
    QString caption;
};

using Procedure = std::function<void(const ProcedureArguments&)>;

// Every procedure the frame reaches, by name. A name the program has not built yet is missing: its menu
// item stays and does nothing. Tests put procedures of their own in and take them out again.
std::map<QString, Procedure>& procedureTable();

// Starts the named procedure on a new logical thread with that stack size; answers the thread number,
// 0 when nothing started (no such procedure, or no thread could be made).
int startProcedure(const QString& name, std::size_t stackBytes);

// Calls the named procedure on the calling thread with its arguments; false when there is none.
bool callProcedure(const QString& name, const ProcedureArguments& arguments);

struct FrameAction;
// Whether what a menu item or toolbar button does is built: its procedure is in the table and, for a
// filter window, the report of its number exists.
bool isBuilt(const FrameAction& action);

} // namespace karvento
