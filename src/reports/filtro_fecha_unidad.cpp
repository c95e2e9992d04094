/*
 * Declares the date-and-code filter window, with every rectangle in design units, and runs it. The
 * callback handed to FilterWindow runs the numbered report with the dates-and-codes filter, and
 * Run is called on the window once it is built.
 */
#include "reports/filtro_fecha_unidad.h"

#include "common/window_look.h"
#include "reports/range_filter.h"
#include "reports/report_numbers.h"

namespace karvento::reports {

namespace {

FilterWindowDeclaration declaration(const QString& caption) {
    FilterWindowDeclaration d;
    d.window = WindowSettings::separate("FiltroFechaUnidad", QStringLiteral("Filter report"));
    d.window.enter = EnterMode::Form; // Enter moves on from the entries and presses "Save"
    d.window.designSize = QSize(112, 120);
    d.panel = QRect(7, 5, 101, 97);
    d.panelColour = bgrColor(FilterPanelColour);
    // Each range row puts its prompt at x 17, one unit below the row's y, and its entry at x 42.
    // For example, the start row at y 20 has its prompt at 21 and its entry at 20.
    const auto range = [](const char* prompt, RangeValue value, int y, const char* tip) {
        return RangeEntry{prompt, value, QRect(17, y + 1, 24, 8), QRect(42, y, 48, 10), tip};
    };
    // Only the code group takes the caller's caption; the date group has none.
    d.groups = {{"Dates:",
                 QRect(13, 8, 88, 41),
                 {range("Start:", RangeValue::Fecha1, 20, "Fecha inicial formato: dd/mm/aaaa"),
                  range("End:", RangeValue::Fecha2, 35, "Fecha final formato: dd/mm/aaaa")}},
                {"Vehicles:",
                 QRect(12, 52, 88, 41),
                 {range("First:", RangeValue::Clave1, 63, "First code"),
                  range("Last:", RangeValue::Clave2, 79, "Last code")},
                 caption}};
    // Fecha2 is the only entry that todayAtOpen lists.
    d.todayAtOpen = {RangeValue::Fecha2};
    d.save = QRect(36, 105, 44, 14);
    d.saveTip = "Acepta la captura";
    return d;
}

} // namespace

void FiltroFechaUnidad(int reportNumber, const QString& caption) {
    FilterWindow ThisWindow(declaration(caption), [reportNumber](FilterWindow&) {
        runNumberedReport(ReportFilter::DatesAndCodes, reportNumber);
    });
    ThisWindow.Run();
}

} // namespace karvento::reports
