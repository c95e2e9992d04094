// Every list of every window the program declares, as it opens: no column is too narrow for the widest
// text its picture shows.
#include "catalogues/car_dealers.h"
#include "catalogues/car_makers.h"
#include "catalogues/departments.h"
#include "catalogues/drivers.h"
#include "catalogues/form_window_fixture.h"
#include "catalogues/fuel_types.h"
#include "catalogues/gas_stations.h"
#include "catalogues/insurance_policies.h"
#include "catalogues/insurers.h"
#include "catalogues/vehicles.h"
#include "catalogues/workshops.h"
#include "common/requests.h"
#include "graphs/accident_filter.h"
#include "incidents/accident_types.h"
#include "incidents/accidents.h"
#include "incidents/ticket_reasons.h"
#include "incidents/tickets.h"
#include "incidents/vehicle_log.h"
#include "maintenance/fuel_loads.h"
#include "maintenance/part_categories.h"
#include "maintenance/parts.h"
#include "maintenance/repairs.h"
#include "maintenance/services.h"
#include "queries/repair_queries.h"
#include "queries/trip_queries.h"
#include "trips/creditors.h"
#include "trips/customers.h"
#include "trips/expense_categories.h"
#include "trips/orders.h"
#include "trips/products.h"
#include "trips/trips.h"

#include <QStaticText>
#include <QStyle>
#include <cmath>
#include <set>
#include <vector>

namespace karvento {
namespace {

// The windows that hold lists, as their procedures open them; a form is called to insert a record.
struct Window {
    // Printed at the start of each failure message, so a too-narrow column can be traced to the
    // window entry that opened it.
    const char* name;
    void (*procedure)();
    // Copied into session().GlobalRequest before the procedure runs. It is 0 for the browse
    // windows, and the five Update entries set it to InsertRecord.
    std::uint8_t request = 0;
};

// Order matters: a list still open from an earlier entry is skipped by pointer. Each entry must
// open at least one list of its own, or the test fails for that entry.
const Window windows[] = {
    {"AgenciasAutom", AgenciasAutom},
    {"UpdateAgenciasAutom", UpdateAgenciasAutom, InsertRecord},
    {"BrowseFabricantes", BrowseFabricantes},
    {"BrowseDeptos", BrowseDeptos},
    {"BrowseChoferes", BrowseChoferes},
    {"BrowseGasolina", BrowseGasolina},
    {"BrowseEstaciones", BrowseEstaciones},
    {"Polizas", Polizas},
    {"BrowseAseguradoras", BrowseAseguradoras},
    {"BrowseUnidades", BrowseUnidades},
    {"SelectUnidades", SelectUnidades},
    {"BrowseTalleres", BrowseTalleres},
    {"BrowseCargasGasolina", BrowseCargasGasolina},
    {"ElijaCategoria", ElijaCategoria},
    {"Refacciones", Refacciones},
    {"BrowseReparaciones", BrowseReparaciones},
    {"UpdateReparaciones", UpdateReparaciones, InsertRecord},
    {"Servicios", Servicios},
    {"Pendientes", Pendientes},
    {"Acreedores", Acreedores},
    {"Clientes", Clientes},
    {"ElegirCatGasto", ElegirCatGasto},
    {"Pedidos", Pedidos},
    {"UpdatePedidos", UpdatePedidos, InsertRecord},
    {"Productos", Productos},
    {"Viajes", Viajes},
    {"UpdateViajes", UpdateViajes, InsertRecord},
    {"BrowseTiposSin", BrowseTiposSin},
    {"BrowseSiniestros", BrowseSiniestros},
    {"UpdateSiniestr", UpdateSiniestr, InsertRecord},
    {"BrowseMotivosInf", BrowseMotivosInf},
    {"BrowseInfracciones", BrowseInfracciones},
    {"BrowseBitacora", BrowseBitacora},
    {"ConsultaReparacionesFecha", queries::ConsultaReparacionesFecha},
    {"ConsultaReparacionesTalleres", queries::ConsultaReparacionesTalleres},
    {"ConsultaReparaciones", queries::ConsultaReparaciones},
    {"ConsultaViajesUnidad", queries::ConsultaViajesUnidad},
    {"ConsultaViajesChofer", queries::ConsultaViajesChofer},
    {"ConsultaViajesDestino", queries::ConsultaViajesDestino},
    {"ConsultaViajesOrigen", queries::ConsultaViajesOrigen},
    {"FiltroGraficoUnidades", graphs::FiltroGraficoUnidades},
};

// Collects every BrowseBox under any top-level widget, including lists left open by earlier
// windows. The caller skips the ones it has already checked.
std::vector<BrowseBox*> everyList() {
    std::vector<BrowseBox*> lists;
    // findChildren searches the whole subtree, so a list nested inside frames or splitters is
    // still found.
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QWidget* child : top->findChildren<QWidget*>())
            if (auto* box = dynamic_cast<BrowseBox*>(child)) lists.push_back(box);
    return lists;
}

// How wide a column must be for its cells to draw the text whole: the text, the cell's margins at either
// side and the grid line.
int neededFor(const QTableView& table, const QString& text) {
    QStaticText laidOut(text);
    laidOut.setTextFormat(Qt::PlainText);
    // The layout uses the table's own font with an identity transform, so size() gives the width
    // the text takes in that table.
    laidOut.prepare(QTransform(), table.font());
    // The margin on each side is the style's focus-frame horizontal margin plus one pixel; a
    // metric of 2 gives 3 per side.
    const int margin = table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1;
    // The text width is rounded up, never down. For example, 47.3 px of text with a margin of 3
    // and the grid shown needs 48 + 6 + 1 = 55.
    return int(std::ceil(laidOut.size().width())) + 2 * margin + (table.showGrid() ? 1 : 0);
}

class ListColumns : public FormWindowTest {};

TEST_F(ListColumns, EveryColumnIsAsWideAsItsPicturesWidestText) {
    // Holds the lists already checked, so a list that stays open is judged once, under the first
    // window that opened it.
    std::set<BrowseBox*> seen;
    for (const Window& w : windows) {
        // The lambda captures w by value, so the entry it runs stays valid however s.start
        // schedules it.
        s.start([w] {
            // The request is set before the procedure runs, so the form sees it while opening, for
            // example in insert mode.
            session().GlobalRequest = w.request;
            w.procedure();
        });
        // Lets the started procedure build and lay out its window before the widget tree is
        // searched.
        dispatchPending();
        int lists = 0;
        for (BrowseBox* box : everyList()) {
            // insert reports false for a list seen before, so that list counts toward neither
            // check nor total.
            if (!seen.insert(box).second) continue;
            ++lists;
            const QTableView& table = *box->table();
            for (int c = 0; c < table.model()->columnCount(); ++c) {
                const QString widest = box->widestText(c);
                if (widest.isEmpty()) continue; // a text picture
                // The failure names the window, the list's accessible name, the column heading and
                // the offending text.
                EXPECT_GE(table.columnWidth(c), neededFor(table, widest))
                    << w.name << " " << box->accessibleName().toStdString() << ": "
                    << box->heading(c).toStdString() << " \"" << widest.toStdString() << '"';
            }
        }
        EXPECT_GT(lists, 0) << w.name << " opened no list";
    }
}

} // namespace
} // namespace karvento
