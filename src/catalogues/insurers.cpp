#include "catalogues/insurers.h"

#include "common/window_look.h"
#include "dictionary/session.h"

#include <QPushButton>
#include <QTabWidget>

namespace karvento {

namespace {

constexpr std::uint32_t SheetGreen = 0x00A2ECA7;

} // namespace

AseguradorasList::AseguradorasList()
    : ListWindow(WindowSettings::list("BrowseAseguradoras", "Insurance companies"),
                 session().Relate.ASEGURADORAS) {}

void AseguradorasList::buildControls() {
    Session& t = session();
    controls = addListWindowControls(*this, {{358, 256}, {"By code"}, {bgrColor(SheetGreen)}});
    BrowseSettings s;
    controls.applyTo(s);
    s.orders = {BrowseOrder::by(t.ASE.KEYCLAVE, LocatorKind::Incremental)};
    s.columns = {BrowseColumn::of("Code", "@s10", t.ASE.CLAVE).sized(44),
                 BrowseColumn::of("Name", "@s40", t.ASE.NOMBRE).sized(165)};
    s.headerSort = true;
    s.popupEditItems = false;
    s.selectVisible = true;
    s.form = 1;
    BRW1 = std::make_unique<BrowseClass>(*this, t.Access.ASEGURADORAS, std::move(s));
}

void AseguradorasList::callProcedure(int number) {
    if (number == 1) UpdateAseguradoras();
}

AseguradorasForm::AseguradorasForm()
    : FormManager(
          [] {
              WindowSettings w = WindowSettings::form("UpdateAseguradoras", "Insurance companies");
              w.designSize = QSize(233, 138);
              return w;
          }(),
          [] {
              FormSettings f = FormSettings::of(session().Relate.ASEGURADORAS);
              f.viewWord = "View Record";
              f.insertWord = "New";
              f.changeWord = "Change";
              f.deleteWord = "Delete";
              f.codeEntryDisabledOnChange = true;
              f.cancel = CancelConfirmation::AskToSave;
              f.deleteAction = DeleteConfirmation::OpenOkDeletes;
              return f;
          }()) {}

void AseguradorasForm::buildControls() {
    Session& t = session();
    sheet = addControl(new QTabWidget, ControlKind::Sheet, QRect(4, 4, 225, 110));
    const int general = addTab(sheet, "General", bgrColor(SheetGreen));
    int y = 8;
    auto entry = [&](const char* prompt, Field& field, const char* picture, int width) {
        const int number =
            addPromptedEntry(prompt, QRect(8, y, 50, 10), QRect(62, y, width, 10), general, field, picture);
        y += 14;
        return number;
    };
    code = entry("&Code:", t.ASE.CLAVE, "@s10", 50);
    name = entry("&Name:", t.ASE.NOMBRE, "@s40", 150);
    address = entry("A&ddress:", t.ASE.DIRECCION, "@s40", 150);
    phones = entry("&Phone:", t.ASE.TELEFONOS, "@s40", 150);
    city = entry("Ci&ty:", t.ASE.CIUDAD, "@s40", 150);
    agent = entry("&Agent:", t.ASE.AGENTE, "@s40", 150);
    ok = addControl(new QPushButton, ControlKind::Button, QRect(131, 120, 48, 14), 0, ControlRole::Ok);
    cancel =
        addControl(new QPushButton, ControlKind::Button, QRect(181, 120, 48, 14), 0, ControlRole::Cancel);
    FirstField = code;
    CodeEntry = code;
}

void BrowseAseguradoras() {
    AseguradorasList window;
    window.Run();
}

void UpdateAseguradoras() {
    AseguradorasForm window;
    window.Run();
}

} // namespace karvento
