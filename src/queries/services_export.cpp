/*
 * Exports the services to a spreadsheet in the services' vehicle key order. Beside each service it
 * puts its vehicle's description, looked up by code, and the day the service falls due again,
 * worked out per row.
 */
#include "dictionary/session.h"
#include "maintenance/next_service.h"
#include "queries/export_window.h"
#include "queries/exports.h"

namespace karvento::queries {

void ExcelServiciosPendientes() {
    Session& t = session();
    ExportSheet sheet;
    sheet.title = QStringLiteral("Servicios pendientes");
    sheet.rangeCells = false;
    sheet.headingRow = 3;
    sheet.rowsBefore = 3;
    sheet.order = &t.SER.KEYUNIDAD;
    // LOC:PROXIMO: the day the service falls due again.
    const auto proximo = [&t] { return nextServiceDay(t.SER); };
    sheet.columns = {
        textColumn(QStringLiteral("Clave"), t.SER.CLAVE),
        textColumn(QStringLiteral("Descripcion"), t.SER.DESCRIPCION),
        textColumn(QStringLiteral("Unidad"), t.UNI.DESCRIPCION).lookedUp(t.UNI.KEYCLAVE, t.SER.UNIDAD),
        dateColumn(QStringLiteral("Proximo servicio"), proximo)};
    runExport({"ExcelServiciosPendientes", false, QStringLiteral("Vehicles"), QStringLiteral("Start:"),
               QStringLiteral("End:")},
              std::move(sheet));
}

} // namespace karvento::queries
