/*
 * Exports the repairs to a spreadsheet sheet grouped by vehicle, in the repairs' vehicle key
 * order. Each row carries dates, text and amounts, and the workshop's name is looked up from the
 * repair's workshop code.
 */
#include "dictionary/session.h"
#include "queries/export_window.h"
#include "queries/exports.h"

namespace karvento::queries {

// The sheet starts from groupedByVehicle and only its columns are replaced. For each row, the
// workshop column finds the TAL row whose KEYCLAVE matches REP.TALLER.
void ExcelReparaciones() {
    Session& t = session();
    ExportSheet sheet = groupedByVehicle(t, QStringLiteral("Reparaciones por unidad"), t.REP.KEYUNIDAD);
    sheet.columns = {
        dateColumn(QStringLiteral("Fecha"), t.REP.FECHA),
        textColumn(QStringLiteral("Referencia"), t.REP.REFERENCIA),
        textColumn(QStringLiteral("Descripcion"), t.REP.DESCRIPCION),
        textColumn(QStringLiteral("Taller"), t.TAL.NOMBRE).lookedUp(t.TAL.KEYCLAVE, t.REP.TALLER),
        dateColumn(QStringLiteral("Inicio"), t.REP.INICIO),
        dateColumn(QStringLiteral("Fin"), t.REP.FIN),
        numberColumn(QStringLiteral("Subtotal"), t.REP.SUB_TOTAL),
        numberColumn(QStringLiteral("IVA"), t.REP.IVA),
        numberColumn(QStringLiteral("Total"), t.REP.TOTAL)};
    runExport({"ExcelReparaciones"}, std::move(sheet));
}

} // namespace karvento::queries
