/*
 * Declares the vehicle log (BITACORA) windows. One is a list ordered by vehicle, joined to each
 * entry's driver and vehicle so their names show beside it with the note. The other is a form that
 * the list opens for insert and change, taking a date, a time, a required vehicle and an optional
 * driver by code, plus a five-line note.
 */
#include "incidents/vehicle_log.h"

#include "catalogues/drivers.h"
#include "catalogues/vehicles.h"
#include "common/declared_form.h"
#include "common/list_window.h"
#include "dictionary/session.h"

namespace karvento {

void BrowseBitacora() {
    Session& t = session();
    ListDeclaration list{WindowSettings::list("BrowseBitacora", "Log "), &t.Relate.BITACORA};
    // Each row carries the whole note, shown beside the list: moving reads nothing more.
    list.layout = {.design = {435, 264},
                   .tabs = {"By vehicle"},
                   .select = false,
                   .beside = {{"Vehicle:", &t.UNI.DESCRIPCION, "@s40"},
                              {"Driver:", &t.CHO.NOMBRE, "@s40"},
                              {.prompt = "Notes:", .field = &t.BIT.NOTA, .memo = true}},
                   .listWidth = 218};
    // There is a single order, by the vehicle key, so the one tab lists each vehicle's entries
    // together.
    list.browse.orders = {BrowseOrder::by(t.BIT.KEYUNIDAD)};
    // Id, date and time are right-aligned like numbers; vehicle and driver show as codes, with
    // their names beside the list.
    list.browse.columns = {BrowseColumn::of("Id", "@n_10", t.BIT.ID).sized(40).alignedRight(),
                           BrowseColumn::of("Date", "@d6", t.BIT.FECHA).sized(49).alignedRight(),
                           BrowseColumn::of("Time", "@t1", t.BIT.HORA).sized(23).alignedRight(),
                           BrowseColumn::of("Vehicle", "@s10", t.BIT.UNIDAD).sized(44),
                           BrowseColumn::of("Driver", "@s10", t.BIT.CHOFER).sized(44)};
    // The driver join uses the entry's driver code, which may be blank because the form does not
    // require it.
    list.browse.joins = {{&t.Access.CHOFERES, &t.CHO.KEYCLAVE, &t.BIT.CHOFER},
                         {&t.Access.UNIDADES, &t.UNI.KEYCLAVE, &t.BIT.UNIDAD}};
    list.form = UpdateBitacora;
    runList(std::move(list));
}

// The list's insert and change open this form. The Id is only displayed, and the driver may be
// left blank.
void UpdateBitacora() {
    Session& t = session();
    WindowSettings window = WindowSettings::form("UpdateBitacora", "Log");
    window.designSize = QSize(313, 167);
    FormDeclaration form{window, FormSettings::of(t.Relate.BITACORA)};
    form.form.historyKey = HistoryCtrlH;
    form.form.cancel = CancelConfirmation::Abandon;
    // The list orders the log by vehicle and leaves out entries without one: never stored blank.
    form.tabs = {
        {"Data",
         {display("&Id:", t.BIT.ID, "@n_10"), entry("&Date:", t.BIT.FECHA, "@d6"),
          entry("&Time:", t.BIT.HORA, "@t1"),
          lookup("&Vehicle:", t.BIT.UNIDAD, "@s10",
                 {.key = &t.UNI.KEYCLAVE,
                  .shows = &t.UNI.DESCRIPCION,
                  .list = BrowseUnidades,
                  .buttonText = "..."})
              .required(),
          lookup(
              "&Driver:", t.BIT.CHOFER, "@s10",
              {.key = &t.CHO.KEYCLAVE, .shows = &t.CHO.NOMBRE, .list = BrowseChoferes, .buttonText = "..."}),
          memo("&Notes:", t.BIT.NOTA, 5)}},
    };
    runForm(std::move(form));
}

} // namespace karvento
