/*
 * Builds three reports of the vehicle log, BITACORA, joined to its drivers and vehicles. One
 * builder makes each declaration. The reports differ in key order, title, progress field and the
 * one or two name columns beside the date and time. The by-vehicle and by-driver reports add a
 * group break on their code. Each report also gets a per-record step from printWithin that tests
 * the date, and for the grouped reports the code, so only the entries within range print.
 */
#include "reports/log_reports.h"

#include "reports/engine/range_test.h"
#include "reports/engine/report_procedure.h"

namespace karvento::reports {

namespace {

// The column of a log report that shows a vehicle or a driver: its heading and the field it prints.
struct LogColumn {
    const char* heading;
    // Printed with picture "@s40" in a box 2500 wide.
    const char* field;
};

// What sets one log report apart: its name, title, order and the columns beside the date and time.
struct LogReport {
    const char* procedure;
    const char* title;
    // The title's x is set per report to centre its text by hand, since the label is not centred.
    int titleX;
    // Also decides which range bounds the read; see `byDate`.
    const char* key;
    const char* progressField;
    std::vector<LogColumn> columns; // at x 1250, then x 3854
};

// Lays out the page header with company, title, date range and headings, then a detail band of
// date, time, the given columns and the note.
ReportDeclaration logReport(const LogReport& r) {
    ReportDeclaration report;
    report.view.table = "BITACORA";
    report.view.key = r.key;
    report.view.joins = {{"CHOFERES", "CHO:KEYCLAVE", "BIT:CHOFER"},
                         {"UNIDADES", "UNI:KEYCLAVE", "BIT:UNIDAD"}};
    report.view.progressField = r.progressField;
    // The range its step tests on the key's field bounds what the loop reads.
    const bool byDate = std::string_view(r.key) == "BIT:KEYFECHA";
    report.view.testedLow = byDate ? "GLO:FECHA1" : "GLO:CLAVE1";
    report.view.testedHigh = byDate ? "GLO:FECHA2" : "GLO:CLAVE2";

    ReportLayout& layout = report.layout;
    layout.procedureName = r.procedure;
    layout.title = "Log report";
    // All three say the same of themselves in their PDFs.
    layout.pdf = {.programName = "ReporteBitacoraFecha",
                  .subject = "ReporteBitacoraFecha",
                  .applicationName = kPdfIncidentsApplicationName};
    // The detail area starts at 979, just below the header area, which runs from 240 and is 750
    // tall.
    layout.detailArea = {.x = 250, .y = 979, .width = 6740, .height = 9521};
    layout.headerArea = {.x = 250, .y = 240, .width = 6750, .height = 750};
    layout.pageHeader = {
        "",
        750,
        {field("GLO:EMPRESA", "@s60", {.x = 1292, .y = 0, .width = 4167, .height = 167}, Align::Center),
         label(r.title, {.x = r.titleX, .y = 135}),
         field("GLO:FECHA1", "@d6", {.x = 2656, .y = 313, .width = 650, .height = 167}, Align::Right),
         label("-", {.x = 3354, .y = 313}),
         field("GLO:FECHA2", "@d6", {.x = 3490, .y = 313, .width = 650, .height = 167}),
         label("Date", {.x = 406, .y = 521}), label("Time", {.x = 927, .y = 521})}};
    // The band is 802 tall: the first line fills y 0 to 167, and the note box starts at 208 and is
    // at least 521 tall, so it reaches 729.
    layout.detail = {
        "DETAIL",
        802,
        {field("BIT:FECHA", "@d6", {.x = 104, .y = 0, .width = 700, .height = 167}, Align::Right),
         field("BIT:HORA", "@t1", {.x = 833, .y = 0, .width = 333, .height = 167}, Align::Right)}};
    // The i-th column takes the i-th x. The date report passes two columns, at 1250 and 3854; the
    // grouped reports pass one, at 1250.
    const int columnX[] = {1250, 3854};
    for (std::size_t i = 0; i < r.columns.size(); ++i) {
        layout.pageHeader.controls.push_back(label(r.columns[i].heading, {.x = columnX[i], .y = 521}));
        layout.detail.controls.push_back(
            field(r.columns[i].field, "@s40", {.x = columnX[i], .y = 0, .width = 2500, .height = 167}));
    }
    // A note is never cut: its band grows to hold the whole of it.
    layout.detail.controls.push_back(
        textBox("BIT:NOTA", {.x = 1250, .y = 208, .width = 5104, .height = 521}, BoxHeight::Grows));
    return report;
}

// One group per vehicle or driver, headed by its description or name, closed by a little space.
GroupBreak logGroup(const char* code, const char* caption, const char* shows) {
    // The header band is 208 tall. The empty 52-tall footer gives the space after each group.
    return {code,
            {"",
             208,
             {label(caption, {.x = 104, .y = 31}),
              field(shows, "@s40", {.x = 542, .y = 31, .width = 2500, .height = 167})}},
            {"", 52, {}}};
}

} // namespace

ReportDeclaration ReporteBitacoraFechaDeclaration() {
    // The date report has no group; its vehicle and driver appear as columns of each line.
    return logReport({.procedure = "ReporteBitacoraFecha",
                      .title = "Log by date",
                      .titleX = 3083,
                      .key = "BIT:KEYFECHA",
                      .progressField = "BIT:FECHA",
                      .columns = {{"Vehicle", "UNI:DESCRIPCION"}, {"Driver", "CHO:NOMBRE"}}});
}

ReportDeclaration ReporteBitacoraUnidadDeclaration() {
    ReportDeclaration report = logReport({.procedure = "ReporteBitacoraUnidad",
                                          .title = "Log by vehicle",
                                          .titleX = 2594,
                                          .key = "BIT:KEYUNIDAD",
                                          .progressField = "BIT:UNIDAD",
                                          .columns = {{"Driver", "CHO:NOMBRE"}}});
    // Groups on the vehicle's code, the field the key orders by, so each vehicle's entries come
    // together under one header.
    report.layout.groups = {logGroup("BIT:UNIDAD", "Vehicle:", "UNI:DESCRIPCION")};
    return report;
}

ReportDeclaration ReporteBitacoraChoferDeclaration() {
    ReportDeclaration report = logReport({.procedure = "ReporteBitacoraChofer",
                                          .title = "Log by driver",
                                          .titleX = 3042,
                                          .key = "BIT:KEYCHOFER",
                                          .progressField = "BIT:CHOFER",
                                          .columns = {{"Vehicle", "UNI:DESCRIPCION"}}});
    // Groups on the driver's code, which is also the key's order.
    report.layout.groups = {logGroup("BIT:CHOFER", "Driver:", "CHO:NOMBRE")};
    return report;
}

ReportRun::TakeRecord ReporteBitacoraFechaRecord() {
    // Tests only the date: the read is already bounded by the date range through the key.
    return printWithin({.dateField = "BIT:FECHA"});
}

ReportRun::TakeRecord ReporteBitacoraUnidadRecord() {
    // Tests both ranges on each entry, as the code range alone bounds this report's read.
    return printWithin({.dateField = "BIT:FECHA", .codeField = "BIT:UNIDAD"});
}

ReportRun::TakeRecord ReporteBitacoraChoferRecord() {
    return printWithin({.dateField = "BIT:FECHA", .codeField = "BIT:CHOFER"});
}

void ReporteBitacoraFecha() {
    // Each run pairs a declaration with its matching per-record test.
    runReport(ReporteBitacoraFechaDeclaration(), {.takeRecord = ReporteBitacoraFechaRecord()});
}

void ReporteBitacoraUnidad() {
    runReport(ReporteBitacoraUnidadDeclaration(), {.takeRecord = ReporteBitacoraUnidadRecord()});
}

void ReporteBitacoraChofer() {
    runReport(ReporteBitacoraChoferDeclaration(), {.takeRecord = ReporteBitacoraChoferRecord()});
}

} // namespace karvento::reports
