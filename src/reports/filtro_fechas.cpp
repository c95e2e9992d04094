/*
 * Declares the date-only filter window and runs it. The callback given to FilterWindow runs the
 * numbered report with ReportFilter::Dates, and Run is called on the window once it is built.
 */
#include "reports/filtro_fechas.h"

#include "common/window_look.h"
#include "reports/range_filter.h"
#include "reports/report_numbers.h"

namespace karvento::reports {

namespace {

FilterWindowDeclaration declaration() {
    FilterWindowDeclaration d;
    d.window = WindowSettings::separate("FiltroFechas", QStringLiteral("Filter report"));
    d.window.font = windowFont(QStringLiteral("MS Sans Serif"), 10);
    d.window.enter = EnterMode::Form; // Enter moves on from the entries and presses "Save"
    d.window.designSize = QSize(140, 86);
    d.panel = QRect(4, 4, 132, 56);
    // A single group holds both date rows. Unlike the date-and-code window, no panel colour,
    // today's-date entry or caption is set here.
    d.groups = {{"Dates:",
                 QRect(10, 8, 120, 48),
                 {{"Start:", RangeValue::Fecha1, QRect(18, 24, 36, 10), QRect(58, 22, 64, 12),
                   "Fecha inicial formato: dd/mm/aaaa"},
                  {"End:", RangeValue::Fecha2, QRect(18, 40, 36, 10), QRect(58, 38, 64, 12),
                   "Fecha final formato: dd/mm/aaaa"}}}};
    d.save = QRect(45, 66, 50, 16);
    d.saveTip = "Acepta la captura";
    return d;
}

} // namespace

void FiltroFechas(int reportNumber) {
    FilterWindow ThisWindow(declaration(), [reportNumber](FilterWindow&) {
        runNumberedReport(ReportFilter::Dates, reportNumber);
    });
    ThisWindow.Run();
}

} // namespace karvento::reports
