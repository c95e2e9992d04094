/*
 * Declares the drivers' list and its three-tab form. The list has a View button and opens
 * UpdateChoferes for its rows; the form's insurer field looks codes up in the insurers' list and
 * shows the chosen insurer's name.
 */
#include "catalogues/drivers.h"

#include "catalogues/insurers.h"
#include "common/declared_form.h"
#include "common/list_window.h"
#include "dictionary/session.h"

namespace karvento {

void BrowseChoferes() {
    Session& t = session();
    ListDeclaration list{WindowSettings::list("BrowseChoferes", "Drivers"), &t.Relate.CHOFERES};
    list.layout = {.design = {250, 200}, .tabs = {"By code", "By name"}, .view = true};
    list.browse.orders = {BrowseOrder::by(t.CHO.KEYCLAVE), BrowseOrder::by(t.CHO.KEYNOMBRE)};
    list.browse.columns = {BrowseColumn::of("Code", "@s10", t.CHO.CLAVE).sized(44),
                           BrowseColumn::of("Name", "@s40", t.CHO.NOMBRE).sized(80)};
    list.browse.headerSort = false;
    list.browse.selectVisible = true;
    list.form = UpdateChoferes;
    runList(std::move(list));
}

void UpdateChoferes() {
    Session& t = session();
    FormDeclaration form{WindowSettings::form("UpdateChoferes", "Drivers"),
                         FormSettings::of(t.Relate.CHOFERES)};
    form.form.viewWord = "View";
    form.form.codeEntryDisabledOnChange = true;
    // Cancelling with unsaved changes asks whether to save them, unlike the department and vehicle
    // forms, which cancel silently.
    form.form.cancel = CancelConfirmation::AskToSave;
    form.form.deleteAction = DeleteConfirmation::AskNeverOpen;
    // The Picture tab binds the file entry and the picture to the same FOTO field, so the picture
    // follows whatever path the field holds; the insurer lookup stores its code in CHO.ASEGURADORA
    // and finds the name through ASE.KEYCLAVE.
    form.tabs = {
        {"Data",
         {entry("&Code:", t.CHO.CLAVE, "@s10").code(), entry("&Name:", t.CHO.NOMBRE, "@s40"),
          entry("&Address:", t.CHO.DIRECCION, "@s40"), entry("&License:", t.CHO.LICENCIA, "@s30"),
          lookup("&Insurance:", t.CHO.ASEGURADORA, "@s10",
                 {.key = &t.ASE.KEYCLAVE, .shows = &t.ASE.NOMBRE, .list = BrowseAseguradoras}),
          entry("&Policy:", t.CHO.POLIZA, "@s20"), entry("&Insurance start:", t.CHO.INICIO_SEGURO, "@d6"),
          entry("&Insurance expire:", t.CHO.VENCE_SEGURO, "@d6")}},
        {"Insurance",
         {options("&Payment", t.CHO.FORMA_DE_PAGO, {"Month", "Bimonthly", "Quarterly", "Semester", "Annual"}),
          entry("&Coverage:", t.CHO.COBERTURA, "@s20"), entry("&Deductible:", t.CHO.DEDUCIBLE, "@n5.2"),
          entry("&Limit:", t.CHO.LIMITE_MAXIMO, "@n10.2"), entry("&Premium:", t.CHO.PRIMA, "@n10.2")}},
        {"Picture", {fileEntry("&Picture:", t.CHO.FOTO, "@s255"), picture(t.CHO.FOTO)}},
    };
    runForm(std::move(form));
}

} // namespace karvento
