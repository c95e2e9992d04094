/*
 * Declares the two windows over the ticket causes (MOTIVOS). One is a list ordered by description
 * whose single column is edited in place, and the other is a form over the same field. Each
 * function fills a declaration and moves it into runList or runForm.
 */
#include "incidents/ticket_reasons.h"

#include "common/declared_form.h"
#include "common/list_window.h"
#include "dictionary/session.h"

namespace karvento {

void BrowseMotivosInf() {
    Session& t = session();
    ListDeclaration list{WindowSettings::list("BrowseMotivosInf", "Causes of tickets"), &t.Relate.MOTIVOS};
    list.window.enter = EnterMode::Plain;
    list.layout = {.design = {171, 198}, .tabs = {"By description"}, .select = false};
    list.browse.orders = {BrowseOrder::by(t.MOT.KEYDESCRIPCION)};
    // A blank reason would drop out of the list and still stand in the ticket form's causes.
    list.browse.columns = {
        BrowseColumn::of("Description", "@s40", t.MOT.DESCRIPCION).sized(80).editing().requiredInEdit()};
    list.browse.colours = RowColours::None;
    list.browse.headerSort = false;
    list.browse.editInPlace = true;
    list.browse.downAddsAfterInsert = false;
    runList(std::move(list));
}

// The ticket form's cause combo opens this form to add a reason, so a reason added from there also
// needs a description.
void UpdateMotivos() {
    Session& t = session();
    WindowSettings window = WindowSettings::form("UpdateMotivos", "Causes of ticket");
    window.designSize = QSize(236, 58);
    FormDeclaration form{window, FormSettings::of(t.Relate.MOTIVOS)};
    form.form.historyKey = HistoryCtrlH;
    form.form.cancel = CancelConfirmation::Abandon;
    form.tabs = {{"&1) General", {entry("&Description:", t.MOT.DESCRIPCION, "@s40").required()}}};
    runForm(std::move(form));
}

} // namespace karvento
