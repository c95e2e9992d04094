/*
 * The "Vehicles to graph" query window lists vehicles from UNIDADES in one list and those chosen
 * for the accident chart, kept in CLAVEGRA, in the other. Add inserts the highlighted vehicle into
 * CLAVEGRA unless it is already there, and Delete removes the highlighted chosen one. Each of them
 * resets the window so the lists show the change. After each of these, and once when the window
 * opens, setButtons counts CLAVEGRA anew to turn Add and Delete on or off. Graph starts the chart
 * on the scheduler.
 */
#include "graphs/accident_filter.h"

#include "dictionary/session.h"
#include "dictionary/view_reader.h"
#include "graphs/chart_passes.h"
#include "graphs/year_charts.h"
#include "platform/message_box.h"
#include "queries/query_window.h"
#include "runtime/logical_thread.h"

namespace karvento::graphs {

namespace {

using queries::QueryWindow;

std::int64_t chosenCount() {
    Session& t = session();
    ViewReader reader(t.Access.CLAVEGRA);
    // readAll leaves each record it passes in the CGA buffer; the image taken here puts back what
    // the window held there.
    const RecordImage kept = t.CGA.image();
    const std::int64_t count = reader.readAll([] {});
    t.CGA.restore(kept);
    // A failed read (-1) counts as 0, so Delete goes off as if nothing were chosen.
    return std::max<std::int64_t>(count, 0);
}

// "&Add" while fewer than ten vehicles are chosen, "&Delete" while there is one; off, each says why.
void setButtons(QueryWindow& w) {
    const std::int64_t count = chosenCount();
    // An empty text leaves the button on: with nine vehicles chosen Add is on, and with ten it is
    // off.
    w.disableFor(w.numberNamed(QStringLiteral("?Add")),
                 count < std::int64_t(MostChartedVehicles)
                     ? QString()
                     : QStringLiteral("Ten vehicles is the most a chart shows."));
    w.disableFor(w.numberNamed(QStringLiteral("?Delete")),
                 count > 0 ? QString() : QStringLiteral("No vehicle is chosen."));
}

// The highlighted row of a list into its table's buffer; false without one.
bool highlighted(BrowseClass& list, Record& buffer) {
    const int row = list.current();
    // Without a row in range, the buffer is left as it was.
    if (row < 0 || row >= static_cast<int>(list.rows().size())) return false;
    buffer.restore(list.rows()[std::size_t(row)].images.front());
    return true;
}

void add(QueryWindow& w) {
    Session& t = session();
    w.Update();
    // The button is off at ten; a press that reaches here all the same stores no eleventh.
    if (!highlighted(w.list(0), t.UNI) || chosenCount() >= std::int64_t(MostChartedVehicles)) return;
    t.CGA.clear();
    t.CGA.CLAVE = t.UNI.CLAVE;
    // The code is looked up by key first, so a vehicle already chosen is only reported, not stored
    // twice.
    if (t.Access.CLAVEGRA.TryFetch(t.CGA.KEYCLAVE) == Level::Benign) {
        messageBoxes().show({"", "La unidad ya está en la lista", BoxIcon::None, ButtonOk, ButtonOk});
    } else {
        // Cleared again so the new record carries only the code and the vehicle's description,
        // whatever the lookup left in the buffer.
        t.CGA.clear();
        t.CGA.CLAVE = t.UNI.CLAVE;
        t.CGA.NOMBRE = t.UNI.DESCRIPCION;
        if (t.Access.CLAVEGRA.Insert() == Level::Benign) w.Reset(true);
    }
    setButtons(w);
}

void remove(QueryWindow& w) {
    Session& t = session();
    w.Update();
    // The chosen row's image gives the key, and the record is fetched again from the file before
    // it is deleted. Any failing step stops the rest, and the window is reset only when the delete
    // succeeds.
    if (highlighted(w.list(1), t.CGA) && t.Access.CLAVEGRA.Fetch(t.CGA.KEYCLAVE) == Level::Benign &&
        t.Access.CLAVEGRA.DeleteRecord(true) == Level::Benign)
        w.Reset(true);
    setButtons(w);
}

void graph(QueryWindow& w) {
    w.Update();
    Scheduler::instance().start([] { GraficoSiniestrosUnidad(); }, 25000);
    w.Reset();
}

class VehiclesToGraph final : public QueryWindow {
public:
    using QueryWindow::QueryWindow;

    int TakeWindowEvent() override {
        const int level = QueryWindow::TakeWindowEvent();
        // Runs only after the base class has handled a benign OpenWindow, so the buttons match
        // CLAVEGRA from the start.
        if (level == Level::Benign && event().kind == EventKind::OpenWindow) setButtons(*this);
        return level;
    }
};

} // namespace

void FiltroGraficoUnidades() {
    Session& t = session();
    queries::QueryDeclaration query{WindowSettings::list("FiltroGraficoUnidades", "Vehicles to graph")};
    query.window.designSize = {385, 249};
    query.tables = {{&t.Relate.UNIDADES, true}, {&t.Relate.CLAVEGRA, false}};

    BrowseSettings vehicles;
    vehicles.orders = {BrowseOrder::by(t.UNI.KEYCLAVE, LocatorKind::Incremental)};
    vehicles.columns = {BrowseColumn::of("Code", "@s10", t.UNI.CLAVE).sized(44),
                        BrowseColumn::of("Description", "@s40", t.UNI.DESCRIPCION).sized(112)};
    vehicles.colours = RowColours::Own;
    vehicles.own = {.text = 0x00000000,
                    .oddBackground = 0x00D3F8DC,
                    .evenBackground = 0x00FFFFFF,
                    .selectedText = 0x00FFFFFF,
                    .selectedBackground = 0x00FF0000};
    vehicles.popupEditItems = false;

    BrowseSettings chosen;
    chosen.orders = {BrowseOrder::by(t.CGA.KEYCLAVE)};
    chosen.columns = {BrowseColumn::of("Vehicle", "@s10", t.CGA.CLAVE).sized(40),
                      BrowseColumn::of("Description", "@s40", t.CGA.NOMBRE).sized(84)};
    chosen.popupEditItems = false;

    using namespace queries;
    // add reads list(0) and remove reads list(1); here the vehicles list comes before the chosen
    // one.
    query.controls = {
        sheet("By code", {4, 4, 377, 222}),
        prompt("&Locate:", {10, 21, 30, 10}),
        locator({42, 20, 50, 11}),
        text("Vehicles:", {10, 36, 60, 10}),
        list("BRW1", t.Access.UNIDADES, std::move(vehicles), {10, 48, 170, 172}),
        button("&Add", {186, 60, 45, 14}, add),
        button("&Delete", {186, 80, 45, 14}, remove),
        button("&Graph", {186, 110, 45, 14}, graph),
        text("Vehicles to chart", {237, 22, 100, 10}),
        list("?LIST", t.Access.CLAVEGRA, std::move(chosen), {237, 34, 138, 170}),
        text("Select 10 vehicles or less for graph", {237, 208, 138, 10}),
        closeButton({332, 231, 45, 14}),
    };
    VehiclesToGraph ThisWindow(std::move(query));
    ThisWindow.Run();
}

} // namespace karvento::graphs
