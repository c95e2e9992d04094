/*
 * Declares four traffic-ticket reports on INFRACCI, each laid out landscape by ticketReport from a
 * list of Columns. Each Column gives a heading in the page header and a field in the detail line.
 * The vehicle and driver reports add one group through groupBy, whose footer sums the fines like
 * the grand total. Printing is decided per record by take-record hooks. ticketsOfTheRanges tests
 * the date and, where given, the code, then sets the paid mark. The pending hook prints only
 * unpaid tickets and computes their due date. Each declaration lists the LOC: values its hook sets
 * as its own values.
 */
#include "reports/ticket_reports.h"

#include "reports/engine/memory_record_source.h"
#include "reports/engine/range_test.h"
#include "reports/engine/report_procedure.h"
#include "reports/titled_header.h"
#include "runtime/date.h"

namespace karvento::reports {

namespace {

// The landscape page, a quarter of an inch in from its sides.
constexpr int kLeft = 250;
// Width of the header and detail areas and of the rule under the headings.
constexpr int kWidth = 10500;
// The headings sit 10 below the body of the titled header.
constexpr int kHeadingY = kTitledHeaderBody + 10;
constexpr int kLineHeight = 167;
// Where every report has its fine and, left of it, the caption of a total.
constexpr Rect kAmount{.x = 9350, .y = 0, .width = 750, .height = kLineHeight};
// Captions end 100 left of the fine column: 9350 - 100 = 9250.
constexpr int kCaptionRight = kAmount.x - 100;

// A column: its heading over it and its field in the detail line.
struct Column {
    const char* heading; // empty: a column with no heading
    const char* field;
    const char* picture;
    int x;
    int width;
    // Columns are left-aligned unless they say otherwise.
    Align align = Align::Left;
};

const Column kDate{"Date", "INF:FECHA", "@d6", 0, 700, Align::Right};
const Column kNumber{"Number", "INF:DOCUMENTO", "@s10", 800, 650};
// Takes its place from kAmount, so the fines line up with the sums of totalBand.
const Column kFine{"Total", "INF:IMPORTE", "@n10.2", kAmount.x, kAmount.width, Align::Right};
// Starts 50 right of where the fine ends (9350 + 750 = 10100), and has no heading.
const Column kPaid{"", "LOC:PAGADA", "@s3", 10150, 300};

// A caption and the sum of the fines under their column.
Band totalBand(const char* caption, int y) {
    // The caption box ends at kCaptionRight and is right-aligned: it spans 7850..9250. The band is
    // y + 207 high, so a total at y 80 needs a band 287 high.
    constexpr int captionWidth = 1400;
    return Band{
        "",
        y + kLineHeight + 40,
        {label(caption,
               {.x = kCaptionRight - captionWidth, .y = y, .width = captionWidth, .height = kLineHeight},
               Align::Right),
         sum("INF:IMPORTE", "@n10.2",
             {.x = kAmount.x, .y = y, .width = kAmount.width, .height = kLineHeight})}};
}

ReportDeclaration ticketReport(const char* procedure, const char* key, const char* progressField,
                               const char* title, bool dateRange, const std::vector<Column>& columns) {
    ReportDeclaration report;
    report.view.table = "INFRACCI";
    report.view.key = key;
    // A report not keyed by date is also ordered by date within its key.
    if (std::string_view(key) != "INF:KEYFECHA") report.view.appendedOrder = {"INF:Fecha"};
    report.view.joins = {{"CHOFERES", "CHO:KEYCLAVE", "INF:CHOFER"},
                         {"UNIDADES", "UNI:KEYCLAVE", "INF:UNIDAD"}};
    report.view.progressField = progressField;
    if (dateRange) {
        // The range its step tests on the key's field bounds what the loop reads.
        const bool byDate = std::string_view(key) == "INF:KEYFECHA";
        // For example, the vehicle report, keyed on INF:KEYUNIDAD, bounds its loop by
        // GLO:CLAVE1..GLO:CLAVE2.
        report.view.testedLow = byDate ? "GLO:FECHA1" : "GLO:CLAVE1";
        report.view.testedHigh = byDate ? "GLO:FECHA2" : "GLO:CLAVE2";
    }

    ReportLayout& layout = report.layout;
    layout.procedureName = procedure;
    layout.title = "Infracci Report";
    // All four reports share these PDF names.
    layout.pdf = {.programName = "FiltroInfraccionesFecha",
                  .subject = "FiltroInfraccionesFecha",
                  .applicationName = kPdfIncidentsApplicationName};
    layout.orientation = Orientation::Landscape;
    layout.headerArea = {.x = kLeft, .y = 400, .width = kWidth, .height = 850};
    layout.detailArea = {.x = kLeft, .y = 1250, .width = kWidth, .height = 6750};
    // A rule across the page, 40 below the heading line.
    std::vector<Control> headings{line({.x = 0, .y = kHeadingY + kLineHeight + 40, .width = kWidth})};
    layout.detail = {"DETAIL", 198, {}};
    for (const Column& c : columns) {
        // A column with an empty heading, such as kPaid, still gets its detail field.
        if (*c.heading)
            headings.push_back(label(
                c.heading, {.x = c.x, .y = kHeadingY, .width = c.width, .height = kLineHeight}, c.align));
        layout.detail.controls.push_back(
            field(c.field, c.picture, {.x = c.x, .y = 10, .width = c.width, .height = kLineHeight}, c.align));
    }
    // Only reports with a date range show the range in their header.
    layout.pageHeader = dateRange ? titledRangeHeader(850, kWidth, title, std::move(headings))
                                  : titledHeader(850, kWidth, title, std::move(headings));
    // A rule over the grand total sets it apart from the last group's footer.
    layout.grandTotal = totalBand("Total:", 80);
    // At y 30, above the total's line at y 80, and only as wide as the fine column.
    layout.grandTotal->controls.push_back(line({.x = kAmount.x, .y = 30, .width = kAmount.width}));
    return report;
}

// A group per code: its header names it, its footer sums its fines.
void groupBy(ReportDeclaration& report, const char* codeField, std::vector<Control> header,
             const char* footerCaption) {
    // Replaces the progress field and any groups with the code field. The footer's total sits at y
    // 20, so its band is 227 high.
    report.view.progressField = codeField;
    report.layout.groups = {{codeField, Band{"", 260, std::move(header)}, totalBand(footerCaption, 20)}};
}

// A ticket prints when its date, and its code where the report has one, lie in the ranges; its paid mark
// goes right of its fine.
ReportRun::TakeRecord ticketsOfTheRanges(const char* codeField) {
    // A null code field leaves the code empty, so only the date is tested.
    const RecordRanges ranges{.dateField = "INF:FECHA", .codeField = codeField ? codeField : ""};
    return [ranges](LayoutEngine& engine, const RecordSource& record, const ValueSource& globals) {
        // A record outside the ranges prints nothing and leaves no overlay.
        if (!ranges.admits(record, globals)) return;
        OverlayValues ticket(record);
        // Nonzero INF:PAGADA prints "PAG"; zero prints blank.
        ticket.set("LOC:PAGADA", FieldValue::text(record.value("INF:PAGADA").number().isZero() ? "" : "PAG"));
        engine.printDetail(ticket);
    };
}

} // namespace

ReportDeclaration ReporteInfraccionesFechaDeclaration() {
    ReportDeclaration report =
        ticketReport("ReporteInfraccionesFecha", "INF:KEYFECHA", "INF:FECHA", "Tickets by date", true,
                     {kDate,
                      kNumber,
                      {"Vehicle", "UNI:DESCRIPCION", "@s40", 1550, 2400},
                      {"Driver", "CHO:NOMBRE", "@s40", 4050, 2400},
                      {"Cause", "INF:MOTIVO", "@s40", 6550, 2700},
                      kFine,
                      kPaid});
    report.ownValues = {"LOC:PAGADA"};
    return report;
}

// No range is tested and no range is shown in the header; the due date goes in LOC:VENCE.
ReportDeclaration ReporteInfraccionesPendientesDeclaration() {
    ReportDeclaration report = ticketReport("ReporteInfraccionesPendientes", "INF:KEYFECHA", "INF:FECHA",
                                            "Tickets pending of payment", false,
                                            {kDate,
                                             kNumber,
                                             {"Vehicle", "UNI:DESCRIPCION", "@s40", 1550, 2600},
                                             {"Cause", "INF:MOTIVO", "@s40", 4250, 2700},
                                             {"Term", "INF:PLAZO", "@n_3", 7050, 500, Align::Right},
                                             {"Expire", "LOC:VENCE", "@d6", 7650, 800, Align::Right},
                                             kFine});
    report.ownValues = {"LOC:VENCE"};
    return report;
}

ReportDeclaration ReporteInfraccionesUnidadDeclaration() {
    ReportDeclaration report =
        ticketReport("ReporteInfraccionesUnidad", "INF:KEYUNIDAD", "INF:UNIDAD", "Tickets by vehicle", true,
                     {kDate,
                      kNumber,
                      {"Location", "INF:LUGAR", "@s60", 1550, 3300},
                      {"Driver", "CHO:NOMBRE", "@s40", 4950, 2100},
                      {"Cause", "INF:MOTIVO", "@s40", 7150, 2100},
                      kFine,
                      kPaid});
    report.ownValues = {"LOC:PAGADA"};
    groupBy(report, "INF:UNIDAD",
            {label("Vehicle:", {.x = 0, .y = 60, .width = 700, .height = kLineHeight}),
             field("UNI:DESCRIPCION", "@s40", {.x = 800, .y = 60, .width = 2400, .height = kLineHeight}),
             field("UNI:MODELO", "@s4", {.x = 3300, .y = 60, .width = 400, .height = kLineHeight})},
            "Total:");
    return report;
}

ReportDeclaration ReporteInfraccionesChoferDeclaration() {
    ReportDeclaration report =
        ticketReport("ReporteInfraccionesChofer", "INF:KEYCHOFER", "INF:CHOFER", "Tickets by driver", true,
                     {kDate,
                      kNumber,
                      {"Vehicle", "UNI:DESCRIPCION", "@s40", 1550, 2100},
                      {"Location", "INF:LUGAR", "@s60", 3750, 3300},
                      {"Cause", "INF:MOTIVO", "@s40", 7150, 2100},
                      kFine,
                      kPaid});
    report.ownValues = {"LOC:PAGADA"};
    groupBy(report, "INF:CHOFER",
            {label("Driver:", {.x = 0, .y = 60, .width = 700, .height = kLineHeight}),
             field("CHO:NOMBRE", "@s40", {.x = 800, .y = 60, .width = 2400, .height = kLineHeight})},
            "Amount by driver:");
    return report;
}

ReportRun::TakeRecord ReporteInfraccionesFechaRecord() {
    // Only the date range is tested.
    return ticketsOfTheRanges(nullptr);
}

// No range: every unpaid ticket prints, due its term's days after its date.
ReportRun::TakeRecord ReporteInfraccionesPendientesRecord() {
    return [](LayoutEngine& engine, const RecordSource& record, const ValueSource&) {
        // Paid tickets are skipped.
        if (!record.value("INF:PAGADA").number().isZero()) return;
        OverlayValues ticket(record);
        const std::int32_t date = normalizeDay(record.value("INF:FECHA").number().toInt64());
        // Due date is the normalised date plus the term in days: day 1000 with a term of 30 gives
        // day 1030.
        ticket.set("LOC:VENCE",
                   FieldValue::date(addDays(date, record.value("INF:PLAZO").number().toInt64())));
        engine.printDetail(ticket);
    };
}

ReportRun::TakeRecord ReporteInfraccionesUnidadRecord() {
    return ticketsOfTheRanges("INF:UNIDAD");
}

ReportRun::TakeRecord ReporteInfraccionesChoferRecord() {
    return ticketsOfTheRanges("INF:CHOFER");
}

// Each run function pairs a report's declaration with its matching hook.
void ReporteInfraccionesFecha() {
    runReport(ReporteInfraccionesFechaDeclaration(), {.takeRecord = ReporteInfraccionesFechaRecord()});
}

void ReporteInfraccionesPendientes() {
    runReport(ReporteInfraccionesPendientesDeclaration(),
              {.takeRecord = ReporteInfraccionesPendientesRecord()});
}

void ReporteInfraccionesUnidad() {
    runReport(ReporteInfraccionesUnidadDeclaration(), {.takeRecord = ReporteInfraccionesUnidadRecord()});
}

void ReporteInfraccionesChofer() {
    runReport(ReporteInfraccionesChoferDeclaration(), {.takeRecord = ReporteInfraccionesChoferRecord()});
}

} // namespace karvento::reports
