#pragma once

#include "common/browse_class.h"
#include "common/form_manager.h"
#include "common/list_window.h"

#include <memory>

namespace karvento {

// The insurance companies: the list (also the insurers' selection list of other forms) and its form.
class AseguradorasList : public ListWindow {
public:
    AseguradorasList();
    ListWindowControls controls;
    std::unique_ptr<BrowseClass> BRW1;

protected:
    void buildControls() override;
    void callProcedure(int number) override;
};

class AseguradorasForm : public FormManager {
public:
    AseguradorasForm();
    int sheet = 0, code = 0, name = 0, address = 0, phones = 0, city = 0, agent = 0, ok = 0, cancel = 0;

protected:
    void buildControls() override;
};

void BrowseAseguradoras();
void UpdateAseguradoras();

} // namespace karvento
