/*
 * Declares the orders-by-vehicle export: PED read through its vehicle key and grouped under
 * vehicle headings, with the client's and driver's names looked up in CLI and CHO through the
 * order's codes. Its filter asks the dates and names the first vehicle prompt "Start:" rather than
 * the default "First:".
 */
#include "dictionary/session.h"
#include "queries/export_window.h"
#include "queries/exports.h"

namespace karvento::queries {

void ExcelPedidosUnidades() {
    Session& t = session();
    ExportSheet sheet = groupedByVehicle(t, QStringLiteral("Pedidos por unidad"), t.PED.KEYUNIDAD);
    sheet.columns = {
        numberColumn(QStringLiteral("Folio"), t.PED.FOLIO), dateColumn(QStringLiteral("Fecha"), t.PED.FECHA),
        textColumn(QStringLiteral("Cliente"), t.CLI.NOMBRE).lookedUp(t.CLI.KEYCLAVE, t.PED.CLIENTE),
        textColumn(QStringLiteral("Chofer"), t.CHO.NOMBRE).lookedUp(t.CHO.KEYCLAVE, t.PED.CHOFER)};
    runExport({"ExcelPedidosUnidades", true, QStringLiteral("Vehicles:"), QStringLiteral("Start:"),
               QStringLiteral("Last:")},
              std::move(sheet));
}

} // namespace karvento::queries
