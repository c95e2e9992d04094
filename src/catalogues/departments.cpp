#include "catalogues/departments.h"

#include "dictionary/session.h"

#include <QPushButton>
#include <QTabWidget>

namespace karvento {

DeptosList::DeptosList()
    : ListWindow(WindowSettings::list("BrowseDeptos", "Departments"), session().Relate.DEPARTAMENTOS) {}

void DeptosList::buildControls() {
    Session& t = session();
    controls = addListWindowControls(*this, {{250, 200}, {"By code", "Por description"}, {}});
    BrowseSettings s;
    controls.applyTo(s);
    s.orders = {BrowseOrder::by(t.DEP.KEYCLAVE), BrowseOrder::by(t.DEP.KEYDESCRIPCION)};
    s.columns = {BrowseColumn::of("Code", "@s10", t.DEP.CLAVE).sized(44),
                 BrowseColumn::of("Description", "@s40", t.DEP.DESCRIPCION).sized(80)};
    s.headerSort = true;
    s.popupEditItems = true;
    s.selectVisible = false;
    s.form = 1;
    BRW1 = std::make_unique<BrowseClass>(*this, t.Access.DEPARTAMENTOS, std::move(s));
}

void DeptosList::callProcedure(int number) {
    if (number == 1) UpdateDepartamentos();
}

DepartamentosForm::DepartamentosForm()
    : FormManager(WindowSettings::form("UpdateDepartamentos", "Departments"), [] {
        FormSettings f = FormSettings::of(session().Relate.DEPARTAMENTOS);
        f.viewWord = "View Record";
        f.insertWord = "New";
        f.changeWord = "Change";
        f.codeEntryDisabledOnChange = true;
        f.cancel = CancelConfirmation::Silent;
        f.deleteAction = DeleteConfirmation::AskNeverOpen;
        return f;
    }()) {}

void DepartamentosForm::buildControls() {
    Session& t = session();
    sheet = addControl(new QTabWidget, ControlKind::Sheet, QRect(4, 4, 220, 60));
    const int general = addTab(sheet, "General");
    code =
        addPromptedEntry("&Code:", QRect(8, 8, 50, 10), QRect(62, 8, 50, 10), general, t.DEP.CLAVE, "@s10");
    description = addPromptedEntry("&Description:", QRect(8, 22, 50, 10), QRect(62, 22, 150, 10), general,
                                   t.DEP.DESCRIPCION, "@s40");
    ok = addControl(new QPushButton, ControlKind::Button, QRect(124, 70, 48, 14), 0, ControlRole::Ok);
    cancel = addControl(new QPushButton, ControlKind::Button, QRect(176, 70, 48, 14), 0, ControlRole::Cancel);
    FirstField = code;
    CodeEntry = code;
}

void BrowseDeptos() {
    DeptosList window;
    window.Run();
}

void UpdateDepartamentos() {
    DepartamentosForm window;
    window.Run();
}

} // namespace karvento
