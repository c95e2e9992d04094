#include "maintenance/repairs.h"

#include "catalogues/vehicles.h"
#include "catalogues/workshops.h"
#include "common/declared_form.h"
#include "common/list_window.h"
#include "common/window_look.h"
#include "dictionary/repair_figures.h"
#include "dictionary/session.h"
#include "maintenance/part_categories.h"
#include "maintenance/parts.h"
#include "platform/message_box.h"

namespace karvento {

namespace {

// Totals a repair can't hold: the save is refused, as the table managers refuse a line's.
void refuseTotals(const std::string& why) {
    messageBoxes().show({"Amount too large", why, BoxIcon::Warning, ButtonOk, ButtonOk});
}

// The repair form: the lines' subtotal is summed each time its lines are read (the list's total); the tax
// and the total follow from it at OK.
class RepairForm : public DeclaredForm {
public:
    using DeclaredForm::DeclaredForm;

    int TakeAccepted() override {
        const int level = DeclaredForm::TakeAccepted();
        // A new percentage reads the lines again; it computes nothing else.
        if (level == Level::Benign && !acceptAllRunning() &&
            event().control == numberNamed("REP:PORCENTAJE_IVA"))
            Reset(true);
        return level;
    }

protected:
    int TakeOk() override {
        if (const std::string why = workOutRepairTotals(session().REP); !why.empty()) {
            refuseTotals(why);
            select(numberNamed("REP:PORCENTAJE_IVA"));
            return Level::Notify;
        }
        return Level::Benign;
    }
};

// The part-line form: the amount follows the quantity and the price; the line takes the repair's date and
// vehicle as they stand on the repair form.
class LineForm : public DeclaredForm {
public:
    using DeclaredForm::DeclaredForm;

    int TakeAccepted() override {
        const int control = event().control;
        if (control == numberNamed("PIE:CANTIDAD") || control == numberNamed("PIE:PRECIO")) {
            // An amount the line can't hold puts the value back.
            if (const std::string why = workOutLineAmount(session().PIE); !why.empty()) {
                refuse(control, QString::fromStdString(why));
                return Level::Notify;
            }
            Reset(); // "Total:" shows the new amount
        }
        return DeclaredForm::TakeAccepted();
    }

protected:
    void afterOpen() override {
        Session& t = session();
        t.PIE.FECHA = t.REP.FECHA;
        t.PIE.UNIDAD = t.REP.UNIDAD;
        DeclaredForm::afterOpen();
    }
};

} // namespace

void BrowseReparaciones() {
    Session& t = session();
    ListDeclaration list{WindowSettings::list("BrowseReparaciones", "Repairs"), &t.Relate.REPARACIONES};
    list.layout = {.design = {440, 220}, .tabs = {"By bill"}, .select = false}; // as wide as its columns
    list.browse.orders = {BrowseOrder::by(t.REP.KEYFOLIO)};
    list.browse.columns = {BrowseColumn::of("Bill", "@n010", t.REP.FOLIO).sized(50).alignedRight(),
                           BrowseColumn::of("Date", "@d6", t.REP.FECHA).sized(48).alignedRight(),
                           BrowseColumn::of("Vehicle", "@s10", t.REP.UNIDAD).sized(44),
                           BrowseColumn::of("Repair shop", "@s10", t.REP.TALLER).sized(52),
                           BrowseColumn::of("Description", "@s40", t.REP.DESCRIPCION).sized(150),
                           BrowseColumn::of("Amount", "@n10.2", t.REP.TOTAL).sized(48).alignedRight()};
    list.form = UpdateReparaciones;
    runList(std::move(list));
}

void UpdateReparaciones() {
    Session& t = session();
    WindowSettings window = WindowSettings::form("UpdateReparaciones", "Repairs");
    window.font = windowFont(QStringLiteral("Arial"), 8);
    window.designSize = QSize(350, 200); // as wide as the lines' five columns; as high as its rows need
    FormDeclaration form{window, FormSettings::of(t.Relate.REPARACIONES)};
    form.form.cancel = CancelConfirmation::Silent;

    BrowseSettings lines;
    lines.orders = {BrowseOrder::by(t.PIE.KEYFOLIO, LocatorKind::None).rangedOn(t.REP.FOLIO)};
    lines.columns = {BrowseColumn::of("Part", "@s10", t.PIE.PIEZA).sized(44),
                     BrowseColumn::of("Description", "@s40", t.REF.DESCRIPCION).sized(120),
                     BrowseColumn::of("Qty", "@n10.2", t.PIE.CANTIDAD).sized(44).alignedRight(),
                     BrowseColumn::of("Price", "@n10.2", t.PIE.PRECIO).sized(44).alignedRight(),
                     BrowseColumn::of("Total", "@n10.2", t.PIE.IMPORTE).sized(44).alignedRight()};
    lines.joins = {{&t.Access.REFACCIONES, &t.REF.KEYCLAVE, &t.PIE.PIEZA}};
    lines.headerSort = false;
    lines.totals = {{&t.PIE.IMPORTE, &t.REP.SUB_TOTAL}}; // the subtotal, each time the lines are read
    lines.spoken = QStringLiteral("Parts");

    form.tabs = {
        {"Data",
         {display("&Number:", t.REP.FOLIO, "@n010"), entry("&Date:", t.REP.FECHA, "@d6"),
          entry("Reference:", t.REP.REFERENCIA, "@s20"),
          lookup("&Vehicle:", t.REP.UNIDAD, "@s10",
                 {.key = &t.UNI.KEYCLAVE, .shows = &t.UNI.DESCRIPCION, .list = SelectUnidades}),
          lookup("&Worksop store:", t.REP.TALLER, "@s10",
                 {.key = &t.TAL.KEYCLAVE, .shows = &t.TAL.NOMBRE, .list = BrowseTalleres}),
          entry("&Description:", t.REP.DESCRIPCION, "@s40"), dateEntry("&In:", t.REP.INICIO),
          dateEntry("&Out:", t.REP.FIN), entry("&% Taxes:", t.REP.PORCENTAJE_IVA, "@n5.2"),
          childList(
              {.table = &t.Access.PIEZAS, .browse = std::move(lines), .form = UpdatePiezas, .name = "BRW2"}),
          display("Total:", t.REP.SUB_TOTAL, "@n11.2")}},
        {"Notes", {memo("&Notes:", t.REP.NOTAS, 8)}},
    };
    RepairForm ThisWindow(std::move(form));
    ThisWindow.Run();
}

void UpdatePiezas() {
    Session& t = session();
    FormDeclaration form{WindowSettings::form("UpdatePiezas", "Parts"), FormSettings::of(t.Relate.PIEZAS)};
    form.form.cancel = CancelConfirmation::Silent;
    form.tabs = {{"Datos",
                  {lookup("&Code:", t.PIE.PIEZA, "@s10",
                          {.key = &t.REF.KEYCLAVE, .shows = &t.REF.DESCRIPCION, .list = Refacciones}),
                   lookup("Categorie:", t.PIE.CATEGORIA, "@s10",
                          {.key = &t.CAT.KEYCLAVE, .shows = &t.CAT.CONCEPTO, .list = ElijaCategoria}),
                   spin("&Qty:", t.PIE.CANTIDAD, "@n10.2", 0, 99999999),
                   entry("&Price:", t.PIE.PRECIO, "@n10.2"), display("Total:", t.PIE.IMPORTE, "@n10.2")}}};
    LineForm ThisWindow(std::move(form));
    ThisWindow.Run();
}

} // namespace karvento
