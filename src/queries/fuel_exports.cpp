/*
 * Declares the two fuel-load exports: each reads CAR through its vehicle key, groups the loads
 * under vehicle headings with groupedByVehicle, sets its own columns and hands the sheet to
 * runExport under its own procedure name. Both show the load's station by name, looked up in EST
 * through the load's station code.
 */
#include "dictionary/session.h"
#include "queries/export_window.h"
#include "queries/exports.h"

namespace karvento::queries {

namespace {

// Both fuel exports show the load's station by name.
ExportColumn station(Session& t) {
    // When no station has the load's code, this cell stays empty and the row's other cells are
    // still written.
    return textColumn(QStringLiteral("Estacion"), t.EST.NOMBRE).lookedUp(t.EST.KEYCLAVE, t.CAR.ESTACION);
}

} // namespace

void ExcelRendimiento() {
    Session& t = session();
    ExportSheet sheet = groupedByVehicle(t, QStringLiteral("Rendimientos de combustible"), t.CAR.KEYUNIDAD);
    // The headings stay in row 6, and with the counter at 9 the first record follows its heading
    // in row 11, leaving rows 7 to 9 empty; the default of 7 would put the heading in row 8.
    sheet.rowsBefore = 9; // the first vehicle's heading in row 10
    sheet.columns = {dateColumn(QStringLiteral("Fecha"), t.CAR.FECHA),
                     station(t),
                     textColumn(QStringLiteral("Combustible"), t.CAR.COMBUSTIBLE),
                     numberColumn(QStringLiteral("Lts"), t.CAR.LITROS),
                     numberColumn(QStringLiteral("P. Unit."), t.CAR.PRECIO_UNITARIO),
                     numberColumn(QStringLiteral("Importe"), t.CAR.IMPORTE),
                     numberColumn(QStringLiteral("Km"), t.CAR.KILOMETRAJE_ACTUAL),
                     numberColumn(QStringLiteral("Rendimiento"), t.CAR.RENDIMIENTO)};
    // Only the procedure is given, so the window asks the dates and keeps the default "Vehicles:",
    // "First:" and "Last:" texts.
    runExport({"ExcelRendimiento"}, std::move(sheet));
}

void ExcelCargasUnidad() {
    Session& t = session();
    ExportSheet sheet =
        groupedByVehicle(t, QStringLiteral("Cargas de combustible por unidad"), t.CAR.KEYUNIDAD);
    // Keeps the default row counter of 7, so its first vehicle heading lands in row 8, just below
    // the headings' row 6 with row 7 empty.
    sheet.columns = {dateColumn(QStringLiteral("Fecha"), t.CAR.FECHA),
                     textColumn(QStringLiteral("Referencia"), t.CAR.REFERENCIA),
                     station(t),
                     numberColumn(QStringLiteral("Rendimiento"), t.CAR.RENDIMIENTO),
                     textColumn(QStringLiteral("Tipo"), t.CAR.COMBUSTIBLE),
                     numberColumn(QStringLiteral("Lts"), t.CAR.LITROS),
                     numberColumn(QStringLiteral("Precio Unit"), t.CAR.PRECIO_UNITARIO),
                     numberColumn(QStringLiteral("Importe"), t.CAR.IMPORTE)};
    // Same filter as the performance export apart from the procedure, which names its own INI
    // section.
    runExport({"ExcelCargasUnidad"}, std::move(sheet));
}

} // namespace karvento::queries
