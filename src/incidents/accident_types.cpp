#include "incidents/accident_types.h"

#include "common/declared_form.h"
#include "common/list_window.h"
#include "dictionary/session.h"

namespace karvento {

void BrowseTiposSin() {
    Session& t = session();
    ListDeclaration list{WindowSettings::list("BrowseTiposSin", "Accident types"), &t.Relate.TIPSIN};
    list.window.enter = EnterMode::Plain;
    list.layout = {.design = {171, 199}, .tabs = {"By description"}, .select = false};
    list.browse.orders = {BrowseOrder::by(t.TIS.KEYDESCRIPCION)};
    // A blank type would drop out of the list and still stand in the accident form's types.
    list.browse.columns = {
        BrowseColumn::of("Description", "@s20", t.TIS.DESCRIPCION).sized(80).editing().requiredInEdit()};
    list.browse.headerSort = false;
    list.browse.editInPlace = true;
    list.browse.downAddsAfterInsert = false; // Up and Down edit the neighbouring row
    runList(std::move(list));
}

// Only the accident form's type combo opens it, with the text the user typed there.
void UpdateTipSin() {
    Session& t = session();
    WindowSettings window = WindowSettings::form("UpdateTipSin", "Accident type");
    window.designSize = QSize(163, 59);
    window.background = QColor(); // the system's window colour
    FormDeclaration form{window, FormSettings::of(t.Relate.TIPSIN)};
    form.form.historyKey = HistoryCtrlH;
    form.form.cancel = CancelConfirmation::Abandon;
    form.tabs = {{"&1) General", {entry("&Description:", t.TIS.DESCRIPCION, "@s20").required()}}};
    runForm(std::move(form));
}

} // namespace karvento
