/*
 * Declares the vehicle-code filter window and the services-due report it starts. The window writes
 * the first and last code into the two range values. Its Save callback starts
 * ReporteServiciosPendientes through Scheduler with ReportStack, then the window closes. The
 * report reads SERVICIOS in SER:KEYUNIDAD order, filtered on the code range. For each record, the
 * take-record hook lays LOC:PROXIMO and LOC:KMS over it and prints the detail line.
 */
#include "reports/servicios_pendientes.h"

#include "common/window_look.h"
#include "reports/engine/report_procedure.h"
#include "reports/range_filter.h"
#include "runtime/date.h"
#include "runtime/logical_thread.h"

namespace karvento::reports {

namespace {

// Passed to Scheduler::start along with the report.
constexpr std::size_t ReportStack = 25000;

FilterWindowDeclaration filterDeclaration() {
    FilterWindowDeclaration d;
    d.window = WindowSettings::separate("FiltroServiciosPendientes", QStringLiteral("Report filter"));
    d.window.enter = EnterMode::Plain; // Enter only moves on, "Save" included
    d.window.designSize = QSize(117, 77);
    d.panel = QRect(7, 5, 101, 50);
    d.panelColour = bgrColor(FilterPanelColour);
    d.entryFont = d.promptFont;
    // One "Vehicles:" group whose two entries write RangeValue::Clave1 and Clave2, the glo:clave1
    // and glo:clave2 of the report's filter.
    d.groups = {{"Vehicles:",
                 QRect(12, 8, 88, 41),
                 {{"Start:", RangeValue::Clave1, QRect(18, 20, 24, 8), QRect(42, 19, 48, 10), "First code"},
                  {"End:", RangeValue::Clave2, QRect(18, 36, 24, 8), QRect(42, 35, 48, 10), "Last code"}}}};
    d.save = QRect(36, 59, 44, 14);
    d.saveTip = "Acepta la captura";
    d.closesOnSave = true;
    return d;
}

} // namespace

void FiltroServiciosPendientes() {
    // Called on Save; it ignores the window and only starts the report.
    FilterWindow ThisWindow(filterDeclaration(), [](FilterWindow&) {
        Scheduler::instance().start(ReporteServiciosPendientes, ReportStack);
    });
    ThisWindow.Run();
}

ReportDeclaration ReporteServiciosPendientesDeclaration() {
    ReportDeclaration report;
    report.view.table = "SERVICIOS";
    report.view.key = "SER:KEYUNIDAD";
    report.view.joins = {{"UNIDADES", "UNI:KEYCLAVE", "SER:UNIDAD"}};
    report.view.filter = "ser:unidad >= glo:clave1 and ser:unidad <= glo:clave2";
    // Only the code bounds are bound, since this filter uses no dates.
    report.view.boundNames = {"glo:clave1", "glo:clave2"};
    report.view.progressField = "SER:UNIDAD";
    // Names that the detail line prints but that no table holds; the take-record hook sets them on
    // each record.
    report.ownValues = {"LOC:PROXIMO", "LOC:KMS"};

    ReportLayout& layout = report.layout;
    layout.procedureName = "ReporteServiciosPendientes";
    layout.title = "Servicios Report";
    layout.detailArea = {.x = 250, .y = 969, .width = 7990, .height = 8271};
    layout.headerArea = {.x = 250, .y = 240, .width = 8000, .height = 750};
    layout.pageHeader = {
        "",
        750,
        {field("GLO:EMPRESA", "@s60", {.x = 1521, .y = 0, .width = 4969, .height = 167}, Align::Center),
         label("Pending services report", {.x = 3406, .y = 198}), label("Code", {.x = 52, .y = 563}),
         label("Description", {.x = 823, .y = 563}), label("Vehicle", {.x = 3563, .y = 563}),
         label("Next service", {.x = 6135, .y = 563})}};
    layout.detail = {
        "DETAIL",
        198,
        {field("SER:CLAVE", "@s10", {.x = 52, .y = 10, .width = 740, .height = 167}),
         field("SER:DESCRIPCION", "@s40", {.x = 823, .y = 10, .width = 2680, .height = 167}),
         field("UNI:DESCRIPCION", "@s40", {.x = 3542, .y = 10, .width = 2600, .height = 167}),
         field("LOC:PROXIMO", "@d6", {.x = 6198, .y = 10, .width = 700, .height = 167}, Align::Right),
         field("LOC:KMS", "@n_10", {.x = 6979, .y = 10, .width = 680, .height = 167}, Align::Right),
         label("Miles", {.x = 7698, .y = 10})}};
    return report;
}

ReportRun::TakeRecord ReporteServiciosPendientesRecord() {
    return [](LayoutEngine& engine, const RecordSource& record, const ValueSource&) {
        // The computed values go on this overlay, so the record itself is left as read.
        OverlayValues line(record);
        // A blank last service counts as day 0: the interval alone gives a day early in 1801.
        const std::int32_t last =
            static_cast<std::int32_t>(record.value("SER:ULTIMOSERVICIO").number().toInt64());
        // Next date is the last service plus the period in days: a last service on day 1000 with a
        // period of 90 falls due on day 1090.
        line.set("LOC:PROXIMO",
                 FieldValue::date(addDays(last, record.value("SER:PERIODIIDAD").number().toInt64())));
        // Next mileage is the sum of the two kilometre fields: 5000 and 42000 give 47000.
        line.set("LOC:KMS", FieldValue::number(record.value("SER:KILOMETROSSERVICIO").number() +
                                               record.value("SER:KILOMETRAJE").number()));
        // Every record the view passes prints; this hook adds no test of its own.
        engine.printDetail(line);
    };
}

void ReporteServiciosPendientes() {
    runReport(ReporteServiciosPendientesDeclaration(), {.takeRecord = ReporteServiciosPendientesRecord()});
}

} // namespace karvento::reports
