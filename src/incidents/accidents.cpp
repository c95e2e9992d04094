#include "incidents/accidents.h"

#include "catalogues/drivers.h"
#include "catalogues/insurers.h"
#include "catalogues/vehicles.h"
#include "common/declared_form.h"
#include "common/list_window.h"
#include "dictionary/session.h"
#include "incidents/accident_pictures.h"
#include "incidents/accident_types.h"

namespace karvento {

void BrowseSiniestros() {
    Session& t = session();
    ListDeclaration list{WindowSettings::list("BrowseSiniestros", "Accidents"), &t.Relate.SINIESTR};
    // The accident's details beside the list come with its row, the whole description too: moving reads
    // nothing more. No insurer's name shows anywhere in the window.
    list.layout = {.design = {493, 272},
                   .tabs = {"By id"},
                   .select = false,
                   .beside = {{"Location:", &t.SIN.LUGAR, "@s60"},
                              {"Vehicle:", &t.UNI.DESCRIPCION, "@s40"},
                              {"Driver:", &t.CHO.NOMBRE, "@s40"},
                              {"Type:", &t.SIN.TIPO, "@s20"},
                              {.prompt = "Description:", .field = &t.SIN.DESCRIPCION, .memo = true}},
                   .listWidth = 215};
    list.browse.orders = {BrowseOrder::by(t.SIN.KEYID)};
    list.browse.columns = {BrowseColumn::of("Id", "@n_10", t.SIN.ID).sized(44).alignedRight(),
                           BrowseColumn::of("Date", "@d6", t.SIN.FECHA).sized(47).alignedRight(),
                           BrowseColumn::of("Time", "@t1", t.SIN.HORA).sized(24).alignedRight(),
                           BrowseColumn::of("Vehicle", "@s10", t.SIN.UNIDAD).sized(44),
                           BrowseColumn::of("Driver", "@s10", t.SIN.CHOFER).sized(44)};
    // Each join reads the first record of its code, as the form's lookups do: insurers sharing a code
    // still give one row per accident.
    list.browse.joins = {{&t.Access.ASEGURADORAS, &t.ASE.KEYCLAVE, &t.SIN.ASEGURADORA},
                         {&t.Access.CHOFERES, &t.CHO.KEYCLAVE, &t.SIN.CHOFER},
                         {&t.Access.UNIDADES, &t.UNI.KEYCLAVE, &t.SIN.UNIDAD}};
    list.browse.headerSort = false;
    list.form = UpdateSiniestr;
    runList(std::move(list));
}

void UpdateSiniestr() {
    Session& t = session();
    WindowSettings window = WindowSettings::form("UpdateSiniestr", "Accidents");
    window.designSize = QSize(361, 230);
    FormDeclaration form{window, FormSettings::of(t.Relate.SINIESTR)};
    form.form.historyKey = HistoryCtrlH;
    form.form.cancel = CancelConfirmation::Abandon;
    // Every refresh reads the driver, then the vehicle; the insurer's name shows nowhere.
    const LookupOf vehicle{.key = &t.UNI.KEYCLAVE,
                           .shows = &t.UNI.DESCRIPCION,
                           .list = BrowseUnidades,
                           .buttonText = "...",
                           .refreshOrder = 2};
    const LookupOf driver{.key = &t.CHO.KEYCLAVE,
                          .shows = &t.CHO.NOMBRE,
                          .list = BrowseChoferes,
                          .buttonText = "...",
                          .refreshOrder = 1};
    const LookupOf insurer{.key = &t.ASE.KEYCLAVE, .list = BrowseAseguradoras, .buttonText = "..."};
    // The type copies a type's text; a text no type has yet is added through the type form. The rows keep
    // the default colours.
    const ComboOf types{.shown = &t.TIS.DESCRIPCION,
                        .add = DropAdd::ThroughForm,
                        .addForm = UpdateTipSin,
                        .heading = QStringLiteral("Descripcion"),
                        .dropRows = 5};
    BrowseSettings pictures;
    pictures.spoken = QStringLiteral("Pictures");
    pictures.orders = {BrowseOrder::by(t.ISI.KEYSINIESTRO, LocatorKind::None).rangedOn(t.SIN.ID)};
    pictures.columns = {BrowseColumn::of("File", "@s255", t.ISI.ARCHIVO).sized(175),
                        BrowseColumn::of("Description", "@s60", t.ISI.DESCRIPCION).sized(240)};
    pictures.headerSort = false;
    form.tabs = {
        {"Data",
         {display("&Id:", t.SIN.ID, "@n_10"), entry("&Date:", t.SIN.FECHA, "@d6").onSameLine(),
          entry("&Time:", t.SIN.HORA, "@t1").onSameLine(), lookup("&Vehicle:", t.SIN.UNIDAD, "@s10", vehicle),
          lookup("&Driver:", t.SIN.CHOFER, "@s10", driver), entry("&Location:", t.SIN.LUGAR, "@s60"),
          dropCombo("&Type:", t.SIN.TIPO, "@s20", types),
          lookup("&Insurance:", t.SIN.ASEGURADORA, "@s10", insurer),
          entry("&Official:", t.SIN.AGENTE, "@s40"), entry("&Damages:", t.SIN.MONTODANOS, "@n10.2"),
          entry("Co&verage:", t.SIN.MONTOCUBIERTO, "@n10.2").onSameLine(),
          entry("&Deductible", t.SIN.MONTODEDUCIBLE, "@n10.2").onSameLine(),
          memo("&Description:", t.SIN.DESCRIPCION, 8)}},
        // Each picture is stored by the picture form at once; a new accident cancelled takes them with it.
        {"Pictures",
         {childList({.table = &t.Access.IMASIN,
                     .browse = std::move(pictures),
                     .form = UpdateImagenSin,
                     .view = true,
                     .rows = 17,
                     .name = "BRW4"})}},
    };
    runForm(std::move(form));
}

} // namespace karvento
