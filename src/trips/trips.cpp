/*
 * Runs the trip list and the trip form. The form embeds two child lists, of expense lines and of
 * sale lines, each ranged on the trip's number and adding up into the trip's totals. The lines
 * wait until the trip has a number that no other stored trip has. On insert the form refuses a
 * duplicate number as soon as it is typed. It refuses to store a trip whose line totals no longer
 * fit its fields, and it locks a new trip's number once a line has been added under it.
 */
#include "trips/trips.h"

#include "catalogues/drivers.h"
#include "catalogues/vehicles.h"
#include "common/declared_form.h"
#include "common/list_window.h"
#include "common/requests.h"
#include "dictionary/session.h"
#include "dictionary/trip_figures.h"
#include "trips/trip_lines.h"
#include "trips/trip_totals.h"

#include <QWidget>
#include <optional>

namespace karvento {

namespace {

// Whether a stored trip has the number in the trip buffer; nullopt when the trips could not be read.
std::optional<bool> storedTripHas(const Field& number) {
    Session& t = session();
    FileManager& trips = t.Access.VIAJES;
    // A record of its own for the lookup, so that the match is read into it and not into the trip
    // being edited in the session's buffer.
    VIAJES other;
    if (trips.UseFile() != Level::Benign) return std::nullopt;
    const std::int64_t found =
        trips.file().findEqual(t.VIA.KEYREFERENCIA.index(), storage::sqlValueOf(number), other);
    // Negative means the read failed; otherwise it is the count of matches, so 0 gives false and 1
    // gives true.
    if (found < 0) return std::nullopt;
    return found > 0;
}

// A trip's lines are kept under its number: a new trip takes none until it has a number of its own.
QString linesWaitFor(std::uint8_t request) {
    Session& t = session();
    if (t.VIA.REFERENCIA.isBlank())
        return QStringLiteral("Type the trip's number first: its lines are kept under it.");
    // On any other request the trip is already stored under its number, whose entry is disabled on
    // change, so nothing more is checked.
    if (request != InsertRecord) return {};
    const std::optional<bool> taken = storedTripHas(t.VIA.REFERENCIA);
    // A failed read also holds the lines back, so that none is stored under a number that may
    // already be taken.
    if (!taken) return QStringLiteral("The trips could not be read: try again.");
    if (*taken) return QStringLiteral("Another trip has this number: give this trip a number of its own.");
    return {};
}

BrowseSettings expenseLines(Session& t, std::uint8_t request) {
    BrowseSettings lines;
    // Only lines whose number equals the trip's are shown. The wait text is asked for through the
    // lambda with the request the form opened for, and inserting is disabled while that text is
    // not empty.
    lines.orders = {BrowseOrder::by(t.GAS.KEYREFERENCIA, LocatorKind::None)
                        .rangedOn(t.VIA.REFERENCIA)
                        .pendingWhile([request] { return linesWaitFor(request); }, PendingInsert::Disabled)};
    lines.columns = {BrowseColumn::of("Date", "@d6", t.GAS.FECHA).sized(48).alignedRight(),
                     BrowseColumn::of("Category", "@s40", t.CATG.CONCEPTO).sized(95),
                     BrowseColumn::of("Total", "@n-11.2", t.GAS.TOTAL).sized(80).alignedRight()};
    // The category column shows CATG.CONCEPTO, read from CATGASTOS through the line's category
    // code.
    lines.joins = {{&t.Access.CATGASTOS, &t.CATG.KEYCLAVE, &t.GAS.CONCEPTO}};
    lines.headerSort = false;
    lines.totals = expenseTotals(t);
    return lines;
}

BrowseSettings saleLines(Session& t, std::uint8_t request) {
    BrowseSettings lines;
    lines.orders = {BrowseOrder::by(t.ENT.KEYREFERENCIA, LocatorKind::None)
                        .rangedOn(t.VIA.REFERENCIA)
                        .pendingWhile([request] { return linesWaitFor(request); }, PendingInsert::Disabled)};
    lines.columns = {BrowseColumn::of("Item", "@s40", t.PROD.DESCRIPCION).sized(160),
                     BrowseColumn::of("Total", "@n-11.2", t.ENT.TOTAL).sized(56).alignedRight()};
    // The item column shows the product's description, joined from PRODUCTO through the sale
    // line's product code.
    lines.joins = {{&t.Access.PRODUCTO, &t.PROD.KEYCLAVE, &t.ENT.PRODUCTO}};
    lines.headerSort = false;
    lines.totals = saleTotals(t);
    return lines;
}

FormDeclaration tripForm() {
    Session& t = session();
    // Read once, when the form is built, and captured by both lists' wait checks. They therefore
    // judge by the request the form opened with, not by whatever GlobalRequest holds when they are
    // asked.
    const std::uint8_t request = t.GlobalRequest;
    WindowSettings window = WindowSettings::form("UpdateViajes", "Travel");
    window.rememberGeometry = false;
    FormDeclaration form{window, FormSettings::of(t.Relate.VIAJES)};
    form.form.changeWord = QStringLiteral("Changes");
    // A stored trip's number can't change under its lines: its entry is disabled on change.
    form.form.codeEntryDisabledOnChange = true;
    form.form.cancel = CancelConfirmation::Silent;
    // The names BRW8 and BRW10 given to the child lists are how TripForm finds them again for the
    // total checks and for the number lock.
    form.tabs = {
        {"General",
         {entry("&Number:", t.VIA.REFERENCIA, "@s10").code().required(),
          entry("&Start:", t.VIA.INICIO, "@d6"), entry("&End:", t.VIA.FIN, "@d6"),
          dropCombo("&From::", t.VIA.ORIGEN, "@s20", {.shown = &t.CIU.NOMBRE, .add = DropAdd::Silently})
              .inNextColumn(),
          dropCombo("&To:", t.VIA.DESTRINO, "@s20", {.shown = &t.CIU2.NOMBRE, .add = DropAdd::Silently}),
          lookup("&Vehicle:", t.VIA.UNIDAD, "@s10",
                 {.key = &t.UNI.KEYCLAVE, .shows = &t.UNI.DESCRIPCION, .list = BrowseUnidades})
              .belowColumns(),
          lookup("&Driver:", t.VIA.CHOFER, "@s10",
                 {.key = &t.CHO.KEYCLAVE, .shows = &t.CHO.NOMBRE, .list = BrowseChoferes}),
          entry("&Miles:", t.VIA.KILOMETROS, "@n_11"),
          childList({.table = &t.Access.GASTOSVIAJE,
                     .browse = expenseLines(t, request),
                     .form = UpGastosViaja,
                     .rows = 8,
                     .name = "BRW8",
                     .heading = "Expenses",
                     .total = &t.VIA.TOTALGASTOS,
                     .totalPicture = "@n-15.2"})
              .wide(240)
              .belowColumns(),
          childList({.table = &t.Access.ENTREGAS,
                     .browse = saleLines(t, request),
                     .form = UpEntregas,
                     .rows = 8,
                     .name = "BRW10",
                     .heading = "Sales",
                     .total = &t.VIA.TOTALENTREGAS,
                     .totalPicture = "@n-15.2"})
              .wide(240)
              .inNextColumn()}},
    };
    return form;
}

// What a trip total is called when it grows too large for its field.
QString nameOfTotal(const Field& target) {
    // Looks the field's label up among the kept expense totals, then among the sale totals, and
    // gives the name of the first match. A label found in neither is used as it is.
    for (const auto* totals : {&tripExpenseTotals(), &tripSaleTotals()})
        for (const TripTotal& total : *totals)
            if (target.def().label == total.total) return QString::fromLatin1(total.name);
    return QString::fromStdString(target.def().label);
}

// The trip form: a new trip's number must be its own before a line is stored under it, and stays as
// it is once one is; the six totals must fit the trip before it is stored.
class TripForm final : public DeclaredForm {
public:
    TripForm()
        : DeclaredForm(tripForm()) {}

    int TakeAccepted() override {
        // Applies only on insert and only to a non-blank number. A failed read counts as no match
        // here, and the lines' wait text still reports it.
        if (event().control == CodeEntry && Request == InsertRecord && !session().VIA.REFERENCIA.isBlank() &&
            storedTripHas(session().VIA.REFERENCIA).value_or(false)) {
            Session& t = session();
            // Reports the trips file's error 15 with the number key's display name, then puts the
            // focus back on the number entry.
            t.Access.VIAJES.throwFor(15, t.VIA.KEYREFERENCIA.def().displayName);
            select(CodeEntry);
            return Level::Notify;
        }
        return DeclaredForm::TakeAccepted();
    }

    int TakeCompleted() override {
        // Asks each child list whether any of its totals, with the sum it reached, is too large
        // for its trip field. The first one found stops the store, names the total and puts the
        // focus on that list.
        for (const char* name : {"BRW8", "BRW10"}) {
            Decimal sum;
            if (const BrowseTotal* total = childList(QString::fromLatin1(name))->totalTooLarge(&sum)) {
                sayTooLarge(nameOfTotal(*total->target), sum, *total->target,
                            numberNamed(QString::fromLatin1(name)));
                return Level::Notify;
            }
        }
        return DeclaredForm::TakeCompleted();
    }

    void Reset(bool force) override {
        // The lock is applied again after every reset once the form has opened to insert and
        // either list has added a line.
        DeclaredForm::Reset(force);
        // Lines stored under a new trip's number keep it: the number can't change under them.
        if (OriginalRequest == InsertRecord &&
            (childList("BRW8")->hasAdded() || childList("BRW10")->hasAdded()))
            if (QWidget* number = widget(CodeEntry); number && number->isEnabled()) number->setEnabled(false);
    }
};

} // namespace

void Viajes() {
    Session& t = session();
    WindowSettings window = WindowSettings::list("Viajes", "Travels");
    window.rememberGeometry = false;
    ListDeclaration list{window, &t.Relate.VIAJES};
    list.layout = {.design = {516, 256}, .tabs = {"By number"}, .select = false};
    list.browse.orders = {BrowseOrder::by(t.VIA.KEYREFERENCIA)};
    list.browse.columns = {BrowseColumn::of("Number", "@s10", t.VIA.REFERENCIA).sized(44),
                           BrowseColumn::of("Vehicle", "@s10", t.VIA.UNIDAD).sized(44),
                           BrowseColumn::of("Driver", "@s10", t.VIA.CHOFER).sized(44),
                           BrowseColumn::of("Start", "@d6", t.VIA.INICIO).sized(46).alignedRight(),
                           BrowseColumn::of("End", "@d6", t.VIA.FIN).sized(46).alignedRight(),
                           BrowseColumn::of("From", "@s30", t.VIA.ORIGEN).sized(80),
                           BrowseColumn::of("To", "@s30", t.VIA.DESTRINO).sized(118),
                           BrowseColumn::of("Miles", "@n10", t.VIA.KILOMETROS).sized(48).alignedRight()};
    list.form = UpdateViajes;
    runList(std::move(list));
}

void UpdateViajes() {
    TripForm ThisWindow;
    ThisWindow.Run();
}

} // namespace karvento
