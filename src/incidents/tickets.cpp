/*
 * Declares the ticket (INFRACCI) windows: a list ordered by date with the selected ticket's
 * details beside it, and a two-tab form that the list opens for insert and change. The list joins
 * each row to its driver and vehicle so their names can show. The form looks up the vehicle and
 * driver by code and takes its cause from the stored reasons.
 */
#include "incidents/tickets.h"

#include "catalogues/drivers.h"
#include "catalogues/vehicles.h"
#include "common/declared_form.h"
#include "common/list_window.h"
#include "dictionary/session.h"
#include "incidents/ticket_reasons.h"

namespace karvento {

void BrowseInfracciones() {
    Session& t = session();
    ListDeclaration list{WindowSettings::list("BrowseInfracciones", "Tickets"), &t.Relate.INFRACCI};
    // The ticket's details beside the list come with its row: moving reads nothing more.
    list.layout = {.design = {466, 259},
                   .tabs = {"By date"},
                   .select = false,
                   .beside = {{"Vehicle:", &t.UNI.DESCRIPCION, "@s40"},
                              {"Driver:", &t.CHO.NOMBRE, "@s40"},
                              {"Location:", &t.INF.LUGAR, "@s60"},
                              {"Official:", &t.INF.AGENTE, "@s40"},
                              {"Cause:", &t.INF.MOTIVO, "@s40"},
                              {"Amount:", &t.INF.IMPORTE, "@n10.2", true},
                              {"Term:", &t.INF.PLAZO, "@n_3", true}},
                   .listWidth = 200};
    list.browse.orders = {BrowseOrder::by(t.INF.KEYFECHA)};
    // The list shows only the vehicle and driver codes; their description and name come through
    // the joins below.
    list.browse.columns = {BrowseColumn::of("Date", "@d6", t.INF.FECHA).sized(49).alignedRight(),
                           BrowseColumn::of("Document", "@s10", t.INF.DOCUMENTO).sized(44),
                           BrowseColumn::of("Vehicle", "@s10", t.INF.UNIDAD).sized(44),
                           BrowseColumn::of("Driver", "@s10", t.INF.CHOFER).sized(44)};
    // Each join fetches the row whose key matches the ticket's code, filling the CHO and UNI
    // fields shown beside the list.
    list.browse.joins = {{&t.Access.CHOFERES, &t.CHO.KEYCLAVE, &t.INF.CHOFER},
                         {&t.Access.UNIDADES, &t.UNI.KEYCLAVE, &t.INF.UNIDAD}};
    list.browse.headerSort = false;
    // Insert and change from the list open UpdateInfracci, declared below.
    list.form = UpdateInfracci;
    runList(std::move(list));
}

void UpdateInfracci() {
    Session& t = session();
    WindowSettings window = WindowSettings::form("UpdateInfracci", "Tickets");
    window.designSize = QSize(314, 203);
    FormDeclaration form{window, FormSettings::of(t.Relate.INFRACCI)};
    form.form.historyKey = HistoryCtrlH;
    form.form.cancel = CancelConfirmation::Abandon;
    // The cause copies the reason's text; the reasons keep the order they were stored in.
    const ComboOf reasons{.shown = &t.MOT.DESCRIPCION,
                          .recordOrder = true,
                          .greenBar = true,
                          .add = DropAdd::ThroughForm,
                          .addForm = UpdateMotivos,
                          .heading = QStringLiteral("Descripción"),
                          .dropRows = 5};
    // The Id is display-only. Vehicle and driver take a code, with "..." opening that catalogue's
    // list and the description or name shown beside the code. The cause combo drops five reasons
    // at a time and adds new ones through UpdateMotivos. Notes sit on their own tab in an
    // eight-line memo.
    form.tabs = {
        {"Data",
         {display("&Id:", t.INF.ID, "@n_10"), entry("&Number", t.INF.DOCUMENTO, "@s10"),
          entry("&Date:", t.INF.FECHA, "@d6"),
          lookup("&Vehicle:", t.INF.UNIDAD, "@s10",
                 {.key = &t.UNI.KEYCLAVE,
                  .shows = &t.UNI.DESCRIPCION,
                  .list = BrowseUnidades,
                  .buttonText = "..."}),
          lookup(
              "&Driver:", t.INF.CHOFER, "@s10",
              {.key = &t.CHO.KEYCLAVE, .shows = &t.CHO.NOMBRE, .list = BrowseChoferes, .buttonText = "..."}),
          entry("&Location:", t.INF.LUGAR, "@s60"), entry("&Official:", t.INF.AGENTE, "@s40"),
          dropCombo("&Cause:", t.INF.MOTIVO, "@s40", reasons), entry("&Total:", t.INF.IMPORTE, "@n10.2"),
          entry("Ter&m:", t.INF.PLAZO, "@n_3"), check("Paid", t.INF.PAGADA)}},
        {"Notes", {memo("&Notes:", t.INF.NOTAS, 8)}},
    };
    runForm(std::move(form));
}

} // namespace karvento
