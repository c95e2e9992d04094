#pragma once

#include "common/browse_class.h"
#include "common/form_manager.h"
#include "common/list_window.h"

#include <memory>

namespace karvento {

// The company departments: the list (also the department selection list of the vehicle form) and its form.
class DeptosList : public ListWindow {
public:
    DeptosList();
    ListWindowControls controls;
    std::unique_ptr<BrowseClass> BRW1;

protected:
    void buildControls() override;
    void callProcedure(int number) override;
};

class DepartamentosForm : public FormManager {
public:
    DepartamentosForm();
    int sheet = 0, code = 0, description = 0, ok = 0, cancel = 0;

protected:
    void buildControls() override;
};

void BrowseDeptos();
void UpdateDepartamentos();

} // namespace karvento
