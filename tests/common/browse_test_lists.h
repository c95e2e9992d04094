#pragma once

// Small list and form procedures over real tables for the list tests, declared by settings as the
// program's lists are.

#include "common/browse_class.h"
#include "common/list_window.h"
#include "common/window_manager.h"
#include "platform/message_box.h"

#include <QLabel>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace karvento::testlists {

// Answers message boxes from a script (default: the box's default button) and records their titles.
class ScriptedBoxes final : public MessageBoxService {
public:
    std::vector<std::string> titles, texts;
    bool busyCursorOverABox = false;
    std::vector<BoxButton> answers;
    BoxButton show(const MessageBoxRequest& request) override;
};

// What the record form was last called with.
extern std::uint8_t lastFormRequest;
// The filter of the vehicle list's code order (none when empty).
extern std::function<ViewFilter()> vehicleCodeFilter;

// Vehicles by code (step locator) and by description (incremental locator with its entry), with the
// department's name joined; form 1 edits the description.
class VehicleList : public WindowManager {
public:
    VehicleList();
    std::unique_ptr<BrowseClass> brw;
    int sheet = 0, list = 0, locator = 0, insert = 0, change = 0, remove = 0, view = 0, select = 0, close = 0;

protected:
    void buildControls() override;
    int openFiles() override;
    void closeFiles() override;
};

// A vehicle list with the fuel loads of the highlighted vehicle beside it, their amounts summed into a
// repair's subtotal field (shown in a label), as a form shows the total of its lines.
class VehicleLoads : public WindowManager {
public:
    VehicleLoads();
    std::unique_ptr<BrowseClass> vehicles, loads;
    int parent = 0, child = 0, insert = 0, total = 0, close = 0;

protected:
    void buildControls() override;
    int openFiles() override;
    void closeFiles() override;
};

// Ticket reasons edited in place.
class ReasonList : public ListWindow {
public:
    ReasonList();
    std::unique_ptr<BrowseClass> brw;
    int list = 0, insert = 0, change = 0, remove = 0, close = 0;

protected:
    void buildControls() override;
};

// Departments edited in place, code and name.
class DepartmentList : public ListWindow {
public:
    DepartmentList();
    std::unique_ptr<BrowseClass> brw;
    int list = 0, insert = 0, change = 0, remove = 0, close = 0;

protected:
    void buildControls() override;
};

void VehicleListProcedure();
void DepartmentListProcedure();
void VehicleLoadsProcedure();
void ReasonListProcedure();
// A form over one record: one entry for one field, OK saves (insert, change or delete), Cancel drops.
void RecordFormProcedure(FileManager& access, Field& field);

} // namespace karvento::testlists
