/*
 * Declares the four accident reports over the SINIESTR table and the record steps that decide
 * which accidents print. accidentReport builds the part the reports share: the view with its joins
 * to insurers, drivers and vehicles, the key and the tested range, the titled page header, the
 * detail block from block, and a grand-total band that sums the three amounts. The by-vehicle,
 * by-driver and by-insurer reports then add a header per code through groupBy. Each public
 * procedure pairs a freshly built declaration with its record step and runs it.
 */
#include "reports/accident_reports.h"

#include "reports/engine/range_test.h"
#include "reports/engine/report_procedure.h"
#include "reports/titled_header.h"

namespace karvento::reports {

namespace {

// The portrait page, half an inch in from every edge but the top's header.
constexpr int kWidth = 7500;
// Each line is kLineHeight tall and the rows advance by kRowStep, which leaves 33 between one line
// and the next.
constexpr int kLineHeight = 167;
constexpr int kRowStep = 200;
// The captions stand in the left margin of a block, the values right of them.
constexpr int kCaptionX = 100;
// Captions span 100 to 1200 and values start at 1300, so a 100 gap always separates the two
// columns.
constexpr int kCaptionWidth = 1100;
constexpr int kValueX = 1300;
constexpr int kTextWidth = 3000;

// The amounts' line, in the blocks and in the grand totals: a caption, then its amount right-aligned.
struct Amount {
    const char* field;
    int captionX;
};
// These are the three caption positions across the line. Each amount stands kAmountOffset right of
// its caption: the deductible caption at 4600 puts its amount at 5300, ending at 6350, inside
// kWidth.
constexpr Amount kAmounts[] = {
    {"SIN:MONTODANOS", 100}, {"SIN:MONTOCUBIERTO", 2300}, {"SIN:MONTODEDUCIBLE", 4600}};
constexpr int kAmountOffset = 700; // from the caption to the amount
constexpr int kAmountWidth = 1050;
constexpr const char* kAmountPicture = "@n13.2";

// A line of a block: its caption and the field it shows ("SIN:FECHA" shows the time beside the date).
struct Row {
    const char* caption;
    const char* field;
    const char* picture;
};

// What differs between the reports' texts.
struct Texts {
    const char* title;
    std::vector<Row> rows;
    std::array<const char*, 3> amounts;
    const char* totals;
    std::array<const char*, 3> totalAmounts;
};

const std::array<const char*, 3> kSpanishAmounts{"Daños:", "Cobertura:", "Deducible:"};

// The Spanish reports' lines and totals.
const Row kFecha{"Fecha:", "SIN:FECHA", "@d6"};
const Row kUnidad{"Unidad:", "UNI:DESCRIPCION", "@s40"};
const Row kChofer{"Chofer:", "CHO:NOMBRE", "@s40"};
const Row kLugar{"Lugar:", "SIN:LUGAR", "@s60"};
const Row kTipo{"Tipo:", "SIN:TIPO", "@s20"};
const Row kAseguradora{"Aseguradora:", "ASE:NOMBRE", "@s40"};

// The Spanish reports share their amount captions between the blocks and the totals; only the
// title and the rows differ between them.
Texts spanish(const char* title, std::vector<Row> rows) {
    return {title, std::move(rows), kSpanishAmounts, "Totales:", kSpanishAmounts};
}

// A one-line rectangle, since every label and field in these bands has the common line height.
Rect at(int x, int y, int width) {
    return {.x = x, .y = y, .width = width, .height = kLineHeight};
}

// Writes the three caption-and-amount pairs on line y. Each caption is 50 narrower than the gap to
// its amount, so the two never touch. With sums set, each amount is a sum control of its field, as
// the grand total uses; otherwise it is the record's own value, right-aligned.
void addAmounts(Band& band, const std::array<const char*, 3>& captions, int y, bool sums) {
    for (std::size_t i = 0; i < 3; ++i) {
        const Amount& a = kAmounts[i];
        band.controls.push_back(label(captions[i], at(a.captionX, y, kAmountOffset - 50)));
        const Rect value = at(a.captionX + kAmountOffset, y, kAmountWidth);
        band.controls.push_back(sums ? sum(a.field, kAmountPicture, value)
                                     : field(a.field, kAmountPicture, value, Align::Right));
    }
}

// The block of one accident: its lines, the description in a box of fixed size, the amounts, a rule.
Band block(const Texts& texts) {
    Band band{"DETAIL", 0, {}};
    // y is the next free line. With six rows it reaches 40 + 6 * 200 = 1240 after the loop and
    // 1260 at the description box.
    int y = 40;
    for (const Row& row : texts.rows) {
        band.controls.push_back(label(row.caption, at(kCaptionX, y, kCaptionWidth)));
        // The date row splits the value column: the date takes 700 wide, and the time from
        // SIN:HORA starts 800 to its right. The row's own picture is not used.
        if (std::string_view(row.field) == "SIN:FECHA") {
            band.controls.push_back(field("SIN:FECHA", "@d6", at(kValueX, y, 700)));
            band.controls.push_back(field("SIN:HORA", "@t1", at(kValueX + 800, y, 500)));
        } else {
            band.controls.push_back(field(row.field, row.picture, at(kValueX, y, kTextWidth)));
        }
        y += kRowStep;
    }
    y += 20;
    // The description gets a fixed 500-high box whatever its length. y then skips 640, which
    // leaves 140 below the box before the amounts line.
    band.controls.push_back(textBox("SIN:DESCRIPCION", {.x = kValueX, .y = y, .width = 4600, .height = 500}));
    y += 640;
    addAmounts(band, texts.amounts, y, false);
    // With six rows the amounts stand at 1900, the rule at 2300 and the band ends at 2450, since
    // 150 is left below the rule.
    y += 400;
    band.controls.push_back(line({.x = 0, .y = y, .width = kWidth}));
    band.height = y + 150;
    return band;
}

ReportDeclaration accidentReport(const char* procedure, const char* key, const char* progressField,
                                 const Texts& texts) {
    ReportDeclaration report;
    report.view.table = "SINIESTR";
    report.view.key = key;
    // These joins supply the names the blocks print (ASE:NOMBRE, CHO:NOMBRE, UNI:DESCRIPCION) from
    // the accident's insurer, driver and vehicle codes.
    report.view.joins = {{"ASEGURADORAS", "ASE:KEYCLAVE", "SIN:ASEGURADORA"},
                         {"CHOFERES", "CHO:KEYCLAVE", "SIN:CHOFER"},
                         {"UNIDADES", "UNI:KEYCLAVE", "SIN:UNIDAD"}};
    report.view.progressField = progressField;
    // The range its step tests on the key's field bounds what the loop reads.
    const bool byDate = std::string_view(key) == "SIN:KEYFECHA";
    // The date-keyed report bounds its view by the date range and the others by the code range.
    // Each record step still tests the date as well.
    report.view.testedLow = byDate ? "GLO:FECHA1" : "GLO:CLAVE1";
    report.view.testedHigh = byDate ? "GLO:FECHA2" : "GLO:CLAVE2";

    ReportLayout& layout = report.layout;
    layout.procedureName = procedure;
    layout.title = "Siniestr Report";
    // All four reports carry this same PDF program name and subject.
    layout.pdf = {.programName = "ReporteSiniestrosFecha",
                  .subject = "ReporteSiniestrosFecha",
                  .applicationName = kPdfIncidentsApplicationName};
    // The 700-high header area runs from 400 to 1100, where the detail area begins; both span
    // kWidth from x 500.
    layout.headerArea = {.x = 500, .y = 400, .width = kWidth, .height = 700};
    layout.detailArea = {.x = 500, .y = 1100, .width = kWidth, .height = 9400};
    layout.pageHeader = titledRangeHeader(700, kWidth, texts.title,
                                          {line({.x = 0, .y = kTitledHeaderBody + 40, .width = kWidth})});
    layout.detail = block(texts);
    // The caption stands at 100 and the summed amounts one row below at 300. The band is 100 + 400
    // + 100 = 600 high.
    Band totals{"", 0, {label(texts.totals, at(kCaptionX, 100, kCaptionWidth))}};
    addAmounts(totals, texts.totalAmounts, 100 + kRowStep, true);
    totals.height = 100 + 2 * kRowStep + 100;
    layout.grandTotal = std::move(totals);
    return report;
}

// A header before the blocks of each code, naming it; no footer.
void groupBy(ReportDeclaration& report, const char* codeField, const char* caption, const char* name) {
    // Replaces any groups with a single one: a 280-high header showing the caption and the joined
    // name per value of codeField, and an empty footer, so no subtotal prints.
    report.layout.groups = {
        {codeField,
         Band{"",
              280,
              {label(caption, at(0, 60, kCaptionWidth)), field(name, "@s40", at(kValueX, 60, kTextWidth))}},
         Band{}}};
}

// An accident prints when its date, and its code where the report has one, lie in the ranges.
ReportRun::TakeRecord accidentsOfTheRanges(const char* codeField) {
    // A nullptr codeField is passed on as an empty one, which is the by-date report's case.
    return printWithin({.dateField = "SIN:FECHA", .codeField = codeField ? codeField : ""});
}

} // namespace

// This is the only one of the four reports without a group header, so its block lists both the
// vehicle and the driver beside the date.
ReportDeclaration ReporteSiniestrosFechaDeclaration() {
    // This report's insurer caption has no colon.
    return accidentReport(
        "ReporteSiniestrosFecha", "SIN:KEYFECHA", "SIN:FECHA",
        spanish("Reporte de siniestros por fecha",
                {kFecha, kUnidad, kChofer, kLugar, kTipo, {"Aseguradora", "ASE:NOMBRE", "@s40"}}));
}

ReportDeclaration ReporteSiniestrosUnidadDeclaration() {
    // The vehicle row is left out of the block because the group header already names the vehicle.
    ReportDeclaration report = accidentReport(
        "ReporteSiniestrosUnidad", "SIN:KEYUNIDAD", "SIN:UNIDAD",
        spanish("Reporte de siniestros por unidad", {kFecha, kChofer, kLugar, kTipo, kAseguradora}));
    groupBy(report, "SIN:UNIDAD", "Unidad:", "UNI:DESCRIPCION");
    return report;
}

ReportDeclaration ReporteSiniestrosChoferDeclaration() {
    // Likewise, the driver row is left out here because the group header names the driver.
    ReportDeclaration report = accidentReport(
        "ReporteSiniestrosChofer", "SIN:KEYCHOFER", "SIN:CHOFER",
        spanish("Reporte de siniestros por chofer", {kFecha, kUnidad, kLugar, kTipo, kAseguradora}));
    groupBy(report, "SIN:CHOFER", "Chofer:", "CHO:NOMBRE");
    return report;
}

ReportDeclaration ReporteSiniestrosAseguradoraDeclaration() {
    // This report's texts are English and are built in place rather than through spanish(). The
    // vehicle row comes last, and the insurer is left to the group header.
    ReportDeclaration report =
        accidentReport("ReporteSiniestrosAseguradora", "SIN:KEYASEGURADORA", "SIN:ASEGURADORA",
                       {"Accidents by insurance company",
                        {{"Date:", "SIN:FECHA", "@d6"},
                         {"Driver:", "CHO:NOMBRE", "@s40"},
                         {"Location:", "SIN:LUGAR", "@s60"},
                         {"Type:", "SIN:TIPO", "@s20"},
                         {"Vehicle:", "UNI:DESCRIPCION", "@s40"}},
                        {"Damages:", "Coverage:", "Deductible:"},
                        "Totals",
                        {"Daamges:", "Coverage:", "Deductible:"}});
    groupBy(report, "SIN:ASEGURADORA", "Company:", "ASE:NOMBRE");
    return report;
}

// No code field is given, so only the date range decides what prints.
ReportRun::TakeRecord ReporteSiniestrosFechaRecord() {
    return accidentsOfTheRanges(nullptr);
}

ReportRun::TakeRecord ReporteSiniestrosUnidadRecord() {
    return accidentsOfTheRanges("SIN:UNIDAD");
}

ReportRun::TakeRecord ReporteSiniestrosChoferRecord() {
    return accidentsOfTheRanges("SIN:CHOFER");
}

ReportRun::TakeRecord ReporteSiniestrosAseguradoraRecord() {
    return accidentsOfTheRanges("SIN:ASEGURADORA");
}

// Each call builds the declaration afresh and runs it with its matching record step.
void ReporteSiniestrosFecha() {
    runReport(ReporteSiniestrosFechaDeclaration(), {.takeRecord = ReporteSiniestrosFechaRecord()});
}

void ReporteSiniestrosUnidad() {
    runReport(ReporteSiniestrosUnidadDeclaration(), {.takeRecord = ReporteSiniestrosUnidadRecord()});
}

void ReporteSiniestrosChofer() {
    runReport(ReporteSiniestrosChoferDeclaration(), {.takeRecord = ReporteSiniestrosChoferRecord()});
}

void ReporteSiniestrosAseguradora() {
    runReport(ReporteSiniestrosAseguradoraDeclaration(),
              {.takeRecord = ReporteSiniestrosAseguradoraRecord()});
}

} // namespace karvento::reports
