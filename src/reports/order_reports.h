#pragma once

#include "reports/engine/report_declaration.h"

namespace karvento::reports {

// The customers' orders of the date range GLO:FECHA1..GLO:FECHA2: by driver and by customer (within the
// code range GLO:CLAVE1..GLO:CLAVE2 as well), and by date.
ReportDeclaration ReportePedidosChoferDeclaration();
ReportDeclaration ReportePedidosClienteDeclaration();
ReportDeclaration ReportePedidosFechaDeclaration();

// Run by the filter windows on their own thread once they have stored the range.
void ReportePedidosChofer();
void ReportePedidosCliente();
void ReportePedidosFecha();

} // namespace karvento::reports
