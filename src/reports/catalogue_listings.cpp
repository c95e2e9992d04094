/*
 * Declares the five catalogue listings of insurers, drivers, stations, workshops and vehicles,
 * with one card per record. listing sets the table, the key and the field the progress measures,
 * and sets no range or join. frame lays out the page areas, a header with the company name and
 * title centred in it, and a footer holding the page number. card turns a table of
 * caption-and-value rows into the detail band and closes it with a rule.
 */
#include "reports/catalogue_listings.h"

#include "reports/engine/report_procedure.h"

namespace karvento::reports {

namespace {

// One caption-and-value pair of a card. The caption and value may stand at different heights, and
// a zero in the last two fields leaves the card's shared setting in force.
struct CardRow {
    const char* caption;
    const char* field;
    const char* picture;
    int captionY;
    int valueY;
    int captionHeight = 0; // 0: the card's own
    int valueX = 0;        // 0: the card's own
};

// A row whose caption and value stand at the same height.
CardRow row(const char* caption, const char* field, const char* picture, int y) {
    // The fields it doesn't name stay at 0, so such a row takes the card's own caption height and
    // value x.
    return CardRow{.caption = caption, .field = field, .picture = picture, .captionY = y, .valueY = y};
}

// The column places shared by every row of a card. A row can override only the caption height and
// the value x.
struct CardPlaces {
    int captionX;
    int captionWidth;
    int captionHeight;
    int valueX;
    int valueWidth;
};

// Each listing reads its table in the order of its key. The code field doubles as the field the
// progress measures.
ReportDeclaration listing(const char* procedure, const char* table, const char* key, const char* codeField) {
    ReportDeclaration report;
    report.view.table = table;
    report.view.key = key;
    report.view.progressField = codeField;
    report.layout.procedureName = procedure;
    return report;
}

// Where a listing's page parts lie: the areas of the page, and in its header the company name and the title
// (both centred).
struct ListingFrame {
    Rect detail;
    Rect header;
    Rect company;
    Rect title;
    const char* titleText;
    Rect footer;
    // This is the default footer picture; the workshops listing passes its own in its place.
    const char* pagePicture = "@pPage <<<#p";
};

// The header band is exactly as tall as the header area and the footer band as tall as the footer
// area. The page number sits at the same place inside every footer, ending at 31 + 135 = 166,
// which fits even the shortest footer of 219.
void frame(ReportLayout& layout, const ListingFrame& f) {
    layout.detailArea = f.detail;
    layout.headerArea = f.header;
    layout.footerArea = f.footer;
    layout.pageHeader = {
        "",
        f.header.height,
        {field("GLO:EMPRESA", "@s60", f.company, Align::Center), label(f.titleText, f.title, Align::Center)}};
    layout.pageFooter = Band{
        "", f.footer.height, {pageNumber({.x = 5250, .y = 31, .width = 698, .height = 135}, f.pagePicture)}};
}

// Each row becomes a label in the caption column and a 167-high field in the value column, or at
// the row's own valueX. The closing rule runs from x 52 for 5896, ending at 5948 within the
// 6000-wide detail.
Band card(int height, const CardPlaces& places, const std::vector<CardRow>& rows, int lineY) {
    Band band{"DETAIL", height, {}};
    for (const CardRow& row : rows) {
        band.controls.push_back(
            label(row.caption, {.x = places.captionX,
                                .y = row.captionY,
                                .width = places.captionWidth,
                                .height = row.captionHeight ? row.captionHeight : places.captionHeight}));
        band.controls.push_back(field(row.field, row.picture,
                                      {.x = row.valueX ? row.valueX : places.valueX,
                                       .y = row.valueY,
                                       .width = places.valueWidth,
                                       .height = 167}));
    }
    // lineY comes from the caller. Most listings put the rule at the card's foot, but the drivers'
    // card puts it at 2438 inside its 2615.
    band.controls.push_back(line({.x = 52, .y = lineY, .width = 5896}));
    return band;
}

} // namespace

ReportDeclaration ReporteAseguradorasDeclaration() {
    ReportDeclaration report = listing("ReporteAseguradoras", "ASEGURADORAS", "ASE:KEYCLAVE", "ASE:CLAVE");
    // The header ends at 344 + 531 = 875, where the detail starts, and the detail ends at 875 +
    // 8125 = 9000, where the footer starts.
    frame(report.layout, {.detail = {.x = 1000, .y = 875, .width = 6000, .height = 8125},
                          .header = {.x = 1000, .y = 344, .width = 6000, .height = 531},
                          .company = {.x = 792, .y = 10, .width = 4813, .height = 208},
                          .title = {.x = 0, .y = 219, .width = 6000, .height = 219},
                          .titleText = "Insurance companies",
                          .footer = {.x = 1000, .y = 9000, .width = 6000, .height = 219}});
    // Some captions and values sit at different heights, for example Name's caption at 250 and its
    // value at 240. The last value ends at 1000 + 167 = 1167, under the 1177 foot.
    report.layout.detail = card(
        1177,
        {.captionX = 115, .captionWidth = 2083, .captionHeight = 167, .valueX = 2969, .valueWidth = 2917},
        {{.caption = "Code", .field = "ASE:CLAVE", .picture = "@s10", .captionY = 63, .valueY = 63},
         {.caption = "Name", .field = "ASE:NOMBRE", .picture = "@s40", .captionY = 250, .valueY = 240},
         {.caption = "Address", .field = "ASE:DIRECCION", .picture = "@s40", .captionY = 438, .valueY = 458},
         {.caption = "Phones", .field = "ASE:TELÉFONOS", .picture = "@s40", .captionY = 625, .valueY = 635},
         {.caption = "City", .field = "ASE:CIUDAD", .picture = "@s40", .captionY = 813, .valueY = 813},
         {.caption = "Agent", .field = "ASE:AGENTE", .picture = "@s40", .captionY = 1000, .valueY = 1000}},
        1177);
    return report;
}

ReportDeclaration ReporteChoferesDeclaration() {
    // The header ends at 240 + 510 = 750, 10 above the detail at 760, and the detail ends at 760 +
    // 9490 = 10250, where the footer starts. In the card, the last row ends at 2219 + 167 = 2386,
    // just above the rule at 2438.
    ReportDeclaration report = listing("ReporteChoferes", "CHOFERES", "CHO:KEYCLAVE", "CHO:CLAVE");
    frame(report.layout, {.detail = {.x = 1000, .y = 760, .width = 6000, .height = 9490},
                          .header = {.x = 1000, .y = 240, .width = 6000, .height = 510},
                          .company = {.x = 521, .y = 21, .width = 4969, .height = 156},
                          .title = {.x = 0, .y = 198, .width = 6000, .height = 219},
                          .titleText = "Drivers report",
                          .footer = {.x = 1000, .y = 10250, .width = 6000, .height = 240}});
    // The "Code" caption is taller than the others and the deductible sits a little to the right.
    report.layout.detail = card(
        2615,
        {.captionX = 83, .captionWidth = 2813, .captionHeight = 167, .valueX = 3010, .valueWidth = 5896},
        {{.caption = "Code",
          .field = "CHO:CLAVE",
          .picture = "@s10",
          .captionY = 104,
          .valueY = 104,
          .captionHeight = 208},
         {.caption = "Name", .field = "CHO:NOMBRE", .picture = "@s40", .captionY = 250, .valueY = 250},
         {.caption = "Address", .field = "CHO:DIRECCION", .picture = "@s40", .captionY = 427, .valueY = 427},
         {.caption = "Licence", .field = "CHO:LICENCIA", .picture = "@s30", .captionY = 615, .valueY = 615},
         {.caption = "Insurance",
          .field = "CHO:ASEGURADORA",
          .picture = "@s10",
          .captionY = 792,
          .valueY = 792},
         {.caption = "Policy", .field = "CHO:POLIZA", .picture = "@s20", .captionY = 969, .valueY = 969},
         {.caption = "Start",
          .field = "CHO:INICIO_SEGURO",
          .picture = "@d6",
          .captionY = 1177,
          .valueY = 1177},
         {.caption = "Expire",
          .field = "CHO:VENCE_SEGURO",
          .picture = "@d6",
          .captionY = 1333,
          .valueY = 1333},
         {.caption = "Payment",
          .field = "CHO:FORMA_DE_PAGO",
          .picture = "@s20",
          .captionY = 1510,
          .valueY = 1510},
         {.caption = "Coverage",
          .field = "CHO:COBERTURA",
          .picture = "@s20",
          .captionY = 1688,
          .valueY = 1688},
         {.caption = "Deductible",
          .field = "CHO:DEDUCIBLE",
          .picture = "@n6.2",
          .captionY = 1865,
          .valueY = 1865,
          .valueX = 3021},
         {.caption = "Limit",
          .field = "CHO:LÍMITE_MÁXIMO",
          .picture = "@n10.2",
          .captionY = 2042,
          .valueY = 2042},
         {.caption = "Premmium",
          .field = "CHO:PRIMA",
          .picture = "@n10.2",
          .captionY = 2219,
          .valueY = 2219}},
        2438);
    return report;
}

ReportDeclaration ReporteEstacionesDeclaration() {
    ReportDeclaration report = listing("ReporteEstaciones", "ESTACIONES", "EST:KEYCLAVE", "EST:CLAVE");
    // The header ends at 240 + 500 = 740, where the detail begins, and the detail ends at 740 +
    // 9250 = 9990.
    frame(report.layout, {.detail = {.x = 1000, .y = 740, .width = 6000, .height = 9250},
                          .header = {.x = 1000, .y = 240, .width = 6000, .height = 500},
                          .company = {.x = 521, .y = 10, .width = 4969, .height = 156},
                          .title = {.x = 0, .y = 188, .width = 6000, .height = 219},
                          .titleText = "Stations gas report",
                          .footer = {.x = 1000, .y = 10000, .width = 6000, .height = 479}});
    // The Code caption stands at 73 while its value is at 63. The phone row ends at 792 + 167 =
    // 959, under the 1063 foot.
    report.layout.detail = card(
        1063,
        {.captionX = 115, .captionWidth = 2698, .captionHeight = 167, .valueX = 2938, .valueWidth = 2917},
        {{.caption = "Code", .field = "EST:CLAVE", .picture = "@s10", .captionY = 73, .valueY = 63},
         {.caption = "Name", .field = "EST:NOMBRE", .picture = "@s40", .captionY = 250, .valueY = 250},
         {.caption = "Address", .field = "EST:DIRECCION", .picture = "@s40", .captionY = 427, .valueY = 427},
         {.caption = "City", .field = "EST:CIUDAD", .picture = "@s40", .captionY = 615, .valueY = 615},
         {.caption = "Phone", .field = "EST:TELEFONOS", .picture = "@s40", .captionY = 792, .valueY = 792}},
        // The closing line is laid out 114 below the card; kept at the card's foot, it closes this card
        // instead of striking through the next card's first row.
        1063);
    return report;
}

ReportDeclaration ReporteTalleresDeclaration() {
    ReportDeclaration report = listing("ReporteTalleres", "TALLERES", "TAL:KEYCLAVE", "TAL:CLAVE");
    // This listing keeps Spanish captions and title and passes a page picture of its own to the
    // footer.
    frame(report.layout, {.detail = {.x = 1000, .y = 750, .width = 6000, .height = 9250},
                          .header = {.x = 1000, .y = 229, .width = 6000, .height = 510},
                          .company = {.x = 521, .y = 10, .width = 4969, .height = 156},
                          .title = {.x = 0, .y = 198, .width = 6000, .height = 219},
                          .titleText = "Reporte de talleres",
                          .footer = {.x = 1000, .y = 9990, .width = 6000, .height = 510},
                          .pagePicture = "@pPágina <<<#p"});
    // Every row goes through row(), so each caption and value share a height. The rows step 177 to
    // 188 apart, and the last ends at 1313 + 167 = 1480, under the 1542 foot.
    report.layout.detail = card(
        1542,
        {.captionX = 94, .captionWidth = 2000, .captionHeight = 167, .valueX = 2198, .valueWidth = 3700},
        {row("Clave", "TAL:CLAVE", "@s10", 52), row("Nombre", "TAL:NOMBRE", "@s40", 229),
         row("Dirección", "TAL:DIRECCIÓN", "@s40", 406), row("Ciudad", "TAL:CIUDAD", "@s40", 594),
         row("Teléfonos", "TAL:TELÉFONOS", "@s40", 771), row("Propietario", "TAL:PROPIETARIO", "@s40", 948),
         row("RFC", "TAL:RFC", "@s20", 1125), row("Especialidad", "TAL:ESPECIALIDAD", "@s40", 1313)},
        1542);
    return report;
}

ReportDeclaration ReporteDeUnidadesDeclaration() {
    ReportDeclaration report = listing("ReporteDeUnidades", "UNIDADES", "UNI:KEYCLAVE", "UNI:CLAVE");
    // The header alone starts at x 990, 10 left of the detail and the footer. The card has
    // seventeen rows built through row() and a last one built by hand, because its value stands at
    // 3125 below its caption at 3094; that row ends at 3292, under the 3344 foot.
    frame(report.layout, {.detail = {.x = 1000, .y = 708, .width = 6000, .height = 9292},
                          .header = {.x = 990, .y = 240, .width = 6000, .height = 479},
                          .company = {.x = 521, .y = 21, .width = 4969, .height = 156},
                          .title = {.x = 0, .y = 219, .width = 6000, .height = 219},
                          .titleText = "Vehicles report",
                          .footer = {.x = 1000, .y = 9990, .width = 6000, .height = 500}});
    // Driver and insurer print as their codes; the engine number shows again in the last row, a little
    // lower than its caption.
    report.layout.detail =
        card(3344,
             {.captionX = 42, .captionWidth = 2400, .captionHeight = 167, .valueX = 2552, .valueWidth = 3400},
             {row("Code", "UNI:CLAVE", "@s10", 31),
              row("Description", "UNI:DESCRIPCION", "@s40", 208),
              row("Year", "UNI:MODELO", "@s4", 385),
              row("Motor", "UNI:NUMERO_MOTOR", "@s25", 573),
              row("Chassis", "UNI:CHASIS", "@s25", 750),
              row("Pate", "UNI:PLACAS", "@s10", 927),
              row("Capacity", "UNI:CAPACIDAD", "@s20", 1104),
              row("Purchase", "UNI:FECHA_DE_COMPRA", "@d6", 1292),
              row("Driver", "UNI:CHOFER", "@s10", 1469),
              row("Tank", "UNI:TANQUE", "@s20", 1646),
              row("Transmission", "UNI:TRASMICION", "@s20", 1833),
              row("Doors", "UNI:PUERTAS", "@s5", 2010),
              row("Insurance company", "UNI:ASEGURADORA", "@s10", 2188),
              row("Policy", "UNI:PÓLIZA", "@s20", 2365),
              row("Start", "UNI:INICIO_SEGURO", "@d6", 2552),
              row("Expire", "UNI:VENCE_SEGURO", "@d6", 2729),
              row("Payment", "UNI:FORMA_DE_PAGO", "@s20", 2906),
              {.caption = "Motor",
               .field = "UNI:NUMERO_MOTOR",
               .picture = "@s25",
               .captionY = 3094,
               .valueY = 3125}},
             3344);
    return report;
}

// Each listing runs with its declaration alone, without a record step of its own as the accident
// reports pass.
void ReporteAseguradoras() {
    runReport(ReporteAseguradorasDeclaration());
}

void ReporteChoferes() {
    runReport(ReporteChoferesDeclaration());
}

void ReporteEstaciones() {
    runReport(ReporteEstacionesDeclaration());
}

void ReporteTalleres() {
    runReport(ReporteTalleresDeclaration());
}

void ReporteDeUnidades() {
    runReport(ReporteDeUnidadesDeclaration());
}

} // namespace karvento::reports
