/*
 * Builds the spreadsheet export of the trips grouped by vehicle and starts it. The sheet is
 * grouped on the trip's vehicle key, and each row shows the trip's reference, dates, driver,
 * route, kilometres and totals. runExport receives the sheet together with the export's name and
 * its Vehicles, Start: and End: captions.
 */
#include "dictionary/session.h"
#include "queries/export_window.h"
#include "queries/exports.h"

namespace karvento::queries {

void ExcelViajesUnidad() {
    Session& t = session();
    ExportSheet sheet = groupedByVehicle(t, QStringLiteral("Vijes por unidad"), t.VIA.KEYUNIDAD);
    // The driver column reads CHO.NOMBRE through a lookup on CHO.KEYCLAVE with the trip's own
    // VIA.CHOFER, so the row shows a name rather than the code.
    sheet.columns = {
        textColumn(QStringLiteral("Referencia"), t.VIA.REFERENCIA),
        dateColumn(QStringLiteral("Inicio"), t.VIA.INICIO),
        dateColumn(QStringLiteral("Final"), t.VIA.FIN),
        textColumn(QStringLiteral("Chofer"), t.CHO.NOMBRE).lookedUp(t.CHO.KEYCLAVE, t.VIA.CHOFER),
        textColumn(QStringLiteral("Origen"), t.VIA.ORIGEN),
        textColumn(QStringLiteral("Destino"), t.VIA.DESTRINO),
        numberColumn(QStringLiteral("Kilometros"), t.VIA.KILOMETROS),
        numberColumn(QStringLiteral("Total entrega"), t.VIA.TOTALENTREGAS),
        numberColumn(QStringLiteral("Total gastos"), t.VIA.TOTALGASTOS)};
    runExport({"ExcelViajesUnidad", true, QStringLiteral("Vehicles"), QStringLiteral("Start:"),
               QStringLiteral("End:")},
              std::move(sheet));
}

} // namespace karvento::queries
