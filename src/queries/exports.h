#pragma once

namespace karvento::queries {

// The spreadsheet exports, each an "Export filter" window of its own started by the export menu on a
// thread of its own: every "Save" writes the records of the vehicle range into a new workbook.
void ExcelRendimiento();         // fuel performance
void ExcelServiciosPendientes(); // services due
void ExcelReparaciones();        // repairs by vehicle
void ExcelCargasUnidad();        // fuel loads by vehicle
void ExcelPedidosUnidades();     // orders by vehicle
void ExcelViajesUnidad();        // trips by vehicle

} // namespace karvento::queries
