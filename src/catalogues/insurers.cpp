/*
 * Declares the insurance companies' list and its form, which share one green: the list's single
 * tab and the form's sheet. The list is ordered by code with an incremental locator and opens
 * UpdateAseguradoras for its rows.
 */
#include "catalogues/insurers.h"

#include "common/declared_form.h"
#include "common/list_window.h"
#include "common/window_look.h"
#include "dictionary/session.h"

namespace karvento {

namespace {

// One value for both the list's tab and the form's sheet, so the two read as one catalogue.
constexpr std::uint32_t SheetGreen = 0x00A2ECA7;

} // namespace

void BrowseAseguradoras() {
    Session& t = session();
    ListDeclaration list{WindowSettings::list("BrowseAseguradoras", "Insurance companies"),
                         &t.Relate.ASEGURADORAS};
    list.layout = {.design = {358, 256}, .tabs = {"By code"}, .tabColours = {bgrColor(SheetGreen)}};
    list.browse.orders = {BrowseOrder::by(t.ASE.KEYCLAVE, LocatorKind::Incremental)};
    list.browse.columns = {BrowseColumn::of("Code", "@s10", t.ASE.CLAVE).sized(44),
                           BrowseColumn::of("Name", "@s40", t.ASE.NOMBRE).sized(165)};
    // Its rows' popup menu carries no edit items, while the Select button stays visible.
    list.browse.popupEditItems = false;
    list.browse.selectVisible = true;
    list.form = UpdateAseguradoras;
    runList(std::move(list));
}

void UpdateAseguradoras() {
    Session& t = session();
    WindowSettings window = WindowSettings::form("UpdateAseguradoras", "Insurance companies");
    window.designSize = QSize(233, 138);
    FormDeclaration form{window, FormSettings::of(t.Relate.ASEGURADORAS)};
    form.form.deleteWord = "Delete";
    form.form.codeEntryDisabledOnChange = true;
    // The code entry is locked once the company exists, and deleting uses the OpenOkDeletes
    // confirmation with the word set just above.
    form.form.deleteAction = DeleteConfirmation::OpenOkDeletes;
    form.sheetColour = bgrColor(SheetGreen);
    form.tabs = {{"General",
                  {entry("&Code:", t.ASE.CLAVE, "@s10").code(), entry("&Name:", t.ASE.NOMBRE, "@s40"),
                   entry("A&ddress:", t.ASE.DIRECCION, "@s40"), entry("&Phone:", t.ASE.TELEFONOS, "@s40"),
                   entry("Ci&ty:", t.ASE.CIUDAD, "@s40"), entry("&Agent:", t.ASE.AGENTE, "@s40")}}};
    runForm(std::move(form));
}

} // namespace karvento
