#include "dictionary/session.h"
#include "queries/export_window.h"
#include "queries/exports.h"
#include "runtime/date.h"

namespace karvento::queries {

void ExcelServiciosPendientes() {
    Session& t = session();
    ExportSheet sheet;
    sheet.title = QStringLiteral("Servicios pendientes");
    sheet.rangeCells = false;
    sheet.headingRow = 3;
    sheet.rowsBefore = 3;
    sheet.order = &t.SER.KEYUNIDAD;
    // LOC:PROXIMO: the day the service falls due again; a blank last service counts as day 0.
    const auto proximo = [&t] {
        return addDays(std::int32_t(t.SER.ULTIMOSERVICIO.toInt()), t.SER.PERIODIIDAD.toInt());
    };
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
