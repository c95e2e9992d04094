#pragma once

#include "reports/engine/report_declaration.h"

namespace karvento::reports {

// The listings of whole catalogues, one card per record in code order, with the page number at the foot.
ReportDeclaration ReporteAseguradorasDeclaration();
ReportDeclaration ReporteChoferesDeclaration();
ReportDeclaration ReporteEstacionesDeclaration();
ReportDeclaration ReporteTalleresDeclaration();
ReportDeclaration ReporteDeUnidadesDeclaration();

// The listings' procedures, started by the frame's menu each on a thread of its own.
void ReporteAseguradoras();
void ReporteChoferes();
void ReporteEstaciones();
void ReporteTalleres();
void ReporteDeUnidades();

} // namespace karvento::reports
