#include "reports/catalogue_listings.h"

#include "reports/engine/report_procedure.h"

namespace karvento::reports {

namespace {

struct CardRow {
    const char* caption;
    const char* field;
    const char* picture;
    int captionY;
    int valueY;
    int captionHeight = 0; // 0: the card's own
    int valueX = 0;        // 0: the card's own
};

struct CardPlaces {
    int captionX;
    int captionWidth;
    int captionHeight;
    int valueX;
    int valueWidth;
};

ReportDeclaration listing(const char* procedure, const char* table, const char* key, const char* codeField) {
    ReportDeclaration report;
    report.view.table = table;
    report.view.key = key;
    report.view.progressField = codeField;
    report.layout.procedureName = procedure;
    return report;
}

// Page header (company name and title, both centred) and footer (page number) of a listing.
void frame(ReportLayout& layout, Rect detail, Rect header, Rect company, Rect title, const char* titleText,
           Rect footer) {
    layout.detailArea = detail;
    layout.headerArea = header;
    layout.footerArea = footer;
    layout.pageHeader = {
        "",
        header.height,
        {field(company.x, company.y, company.width, company.height, "GLO:EMPRESA", "@s60", Align::Center),
         label(title.x, title.y, titleText, Align::Center, title.width, title.height)}};
    layout.pageFooter = Band{"", footer.height, {pageNumber(5250, 31, 698, 135)}};
}

Band card(int height, const CardPlaces& places, const std::vector<CardRow>& rows, int lineY) {
    Band band{"DETAIL", height, {}};
    for (const CardRow& row : rows) {
        band.controls.push_back(label(places.captionX, row.captionY, row.caption, Align::Left,
                                      places.captionWidth,
                                      row.captionHeight ? row.captionHeight : places.captionHeight));
        band.controls.push_back(field(row.valueX ? row.valueX : places.valueX, row.valueY, places.valueWidth,
                                      167, row.field, row.picture));
    }
    band.controls.push_back(line(52, lineY, 5896, 0));
    return band;
}

} // namespace

ReportDeclaration ReporteAseguradorasDeclaration() {
    ReportDeclaration report = listing("ReporteAseguradoras", "ASEGURADORAS", "ASE:KEYCLAVE", "ASE:CLAVE");
    frame(report.layout, {1000, 875, 6000, 8125}, {1000, 344, 6000, 531}, {792, 10, 4813, 208},
          {0, 219, 6000, 219}, "Insurance companies", {1000, 9000, 6000, 219});
    report.layout.detail = card(1177, {115, 2083, 167, 2969, 2917},
                                {{"Code", "ASE:CLAVE", "@s10", 63, 63},
                                 {"Name", "ASE:NOMBRE", "@s40", 250, 240},
                                 {"Address", "ASE:DIRECCION", "@s40", 438, 458},
                                 {"Phones", "ASE:TELÉFONOS", "@s40", 625, 635},
                                 {"City", "ASE:CIUDAD", "@s40", 813, 813},
                                 {"Agent", "ASE:AGENTE", "@s40", 1000, 1000}},
                                1177);
    return report;
}

ReportDeclaration ReporteChoferesDeclaration() {
    ReportDeclaration report = listing("ReporteChoferes", "CHOFERES", "CHO:KEYCLAVE", "CHO:CLAVE");
    frame(report.layout, {1000, 760, 6000, 9490}, {1000, 240, 6000, 510}, {521, 21, 4969, 156},
          {0, 198, 6000, 219}, "Drivers report", {1000, 10250, 6000, 240});
    // The "Code" caption is taller than the others and the deductible sits a little to the right.
    report.layout.detail = card(2615, {83, 2813, 167, 3010, 5896},
                                {{"Code", "CHO:CLAVE", "@s10", 104, 104, 208},
                                 {"Name", "CHO:NOMBRE", "@s40", 250, 250},
                                 {"Address", "CHO:DIRECCION", "@s40", 427, 427},
                                 {"Licence", "CHO:LICENCIA", "@s30", 615, 615},
                                 {"Insurance", "CHO:ASEGURADORA", "@s10", 792, 792},
                                 {"Policy", "CHO:POLIZA", "@s20", 969, 969},
                                 {"Start", "CHO:INICIO_SEGURO", "@d6", 1177, 1177},
                                 {"Expire", "CHO:VENCE_SEGURO", "@d6", 1333, 1333},
                                 {"Payment", "CHO:FORMA_DE_PAGO", "@s20", 1510, 1510},
                                 {"Coverage", "CHO:COBERTURA", "@s20", 1688, 1688},
                                 {"Deductible", "CHO:DEDUCIBLE", "@n6.2", 1865, 1865, 0, 3021},
                                 {"Limit", "CHO:LÍMITE_MÁXIMO", "@n10.2", 2042, 2042},
                                 {"Premmium", "CHO:PRIMA", "@n10.2", 2219, 2219}},
                                2438);
    return report;
}

ReportDeclaration ReporteEstacionesDeclaration() {
    ReportDeclaration report = listing("ReporteEstaciones", "ESTACIONES", "EST:KEYCLAVE", "EST:CLAVE");
    frame(report.layout, {1000, 740, 6000, 9250}, {1000, 240, 6000, 500}, {521, 10, 4969, 156},
          {0, 188, 6000, 219}, "Stations gas report", {1000, 10000, 6000, 479});
    report.layout.detail = card(1063, {115, 2698, 167, 2938, 2917},
                                {{"Code", "EST:CLAVE", "@s10", 73, 63},
                                 {"Name", "EST:NOMBRE", "@s40", 250, 250},
                                 {"Address", "EST:DIRECCION", "@s40", 427, 427},
                                 {"City", "EST:CIUDAD", "@s40", 615, 615},
                                 {"Phone", "EST:TELEFONOS", "@s40", 792, 792}},
                                1177);
    return report;
}

void ReporteAseguradoras() {
    runReport(ReporteAseguradorasDeclaration());
}

void ReporteChoferes() {
    runReport(ReporteChoferesDeclaration());
}

void ReporteEstaciones() {
    runReport(ReporteEstacionesDeclaration());
}

} // namespace karvento::reports
