/*
 * Declares the expense category list and its update form and hands them to runList and runForm.
 * The list browses CATGASTOS by code, with a Select button, and opens UpdateCatGastos as its form.
 * The form holds just the code and the description, both required, and cancels without any
 * confirmation.
 */
#include "trips/expense_categories.h"

#include "common/declared_form.h"
#include "common/list_window.h"
#include "dictionary/session.h"

namespace karvento {

void ElegirCatGasto() {
    Session& t = session();
    ListDeclaration list{WindowSettings::list("ElegirCatGasto", "Categories of expenses"),
                         &t.Relate.CATGASTOS};
    // The design is narrower than the other trip lists, since it shows just the code and the
    // description.
    list.layout = {.design = {277, 198},
                   .tabs = {"By code"},
                   .view = true,
                   .row = {ListButton::Select, ListButton::View, ListButton::Insert, ListButton::Change,
                           ListButton::Delete}};
    list.browse.orders = {BrowseOrder::by(t.CATG.KEYCLAVE)};
    list.browse.columns = {BrowseColumn::of("Code", "@s10", t.CATG.CLAVE).sized(44),
                           BrowseColumn::of("Description", "@s40", t.CATG.CONCEPTO).sized(80)};
    list.browse.popupEditItems = false;
    list.form = UpdateCatGastos;
    runList(std::move(list));
}

void UpdateCatGastos() {
    Session& t = session();
    WindowSettings window = WindowSettings::form("UpdateCatGastos", "Categories of expenses");
    window.designSize = QSize(233, 70);
    FormDeclaration form{window, FormSettings::of(t.Relate.CATGASTOS)};
    // As in the other trip forms, the code can't be retyped once the record exists.
    form.form.codeEntryDisabledOnChange = true;
    form.form.historyKey = HistoryCtrlH;
    // Silent cancel: no question about saving, unlike AskToSave on the creditor form.
    form.form.cancel = CancelConfirmation::Silent;
    form.form.view = ViewMode::ReadOnly;
    form.tabs = {{"&1) General",
                  {entry("&Code:", t.CATG.CLAVE, "@s10").code().required(),
                   entry("&Description:", t.CATG.CONCEPTO, "@s40").required()}}};
    runForm(std::move(form));
}

} // namespace karvento
