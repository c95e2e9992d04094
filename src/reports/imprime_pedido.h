#pragma once

#include "reports/engine/report_declaration.h"
#include "reports/engine/report_run.h"

namespace karvento {
struct Session;
}

namespace karvento::reports {

// One customer's order as a document: the company and "Order" on every page, the order's head (number,
// date, time, vehicle, driver, customer, delivery address) with the column headings once, then a line per
// product. It prints the order of the line in the thread's DATOSPEDIDO buffer, whichever line that is.
void ImprimePedido();

ReportDeclaration ImprimePedidoDeclaration();
// The order of the line in the buffer, then its customer, driver, vehicle and the line's product, read
// through the session's tables as the loop starts: the range takes the order number they leave in
// PED:FOLIO.
ReportRun::LookUps ImprimePedidoLookUps(Session& t);

} // namespace karvento::reports
