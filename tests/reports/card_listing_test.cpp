/*
 * Builds a gas-station card listing by hand, runs it over nine stations held in memory and checks
 * the page count and two golden dumps. The declaration sets fixed header, detail and footer areas,
 * and the detail band holds five label-and-value rows plus a closing line. ReportRun then needs a
 * fixed order of calls: open, takeEvent until it leaves the Looping state, finish, and only then
 * is its document read.
 */
#include "golden.h"
#include "reports/engine/memory_record_source.h"
#include "reports/engine/report_declaration.h"
#include "reports/engine/report_run.h"
#include "reports/engine/text_output.h"

#include <gtest/gtest.h>

namespace karvento::reports {
namespace {

// A card listing with explicit header, detail and footer areas and a closing line placed below the card's
// height, as the gas-station listing is laid out.
ReportDeclaration stationCards() {
    ReportDeclaration report;
    report.view = {"ESTACIONES", "EST:KEYCLAVE", {}, {}, "", {}, "EST:CLAVE"};
    ReportLayout& layout = report.layout;
    layout.procedureName = "ReporteEstaciones";
    // Width and height here are 6,000 and 9,250; the detail area's 9,250 is what limits how many
    // cards fit on a page.
    layout.detailArea = {1000, 740, 6000, 9250};
    layout.headerArea = {1000, 240, 6000, 500};
    layout.footerArea = {1000, 10000, 6000, 479};
    layout.pageHeader = {"",
                         500,
                         {field(521, 10, 4969, 156, "GLO:EMPRESA", "@s60", Align::Center),
                          label(0, 188, "Stations gas report", Align::Center, 6000, 219)}};
    layout.pageFooter = Band{"", 479, {pageNumber(5250, 31, 698, 135)}};
    const std::pair<const char*, const char*> rows[] = {{"Code", "EST:CLAVE"},
                                                        {"Name", "EST:NOMBRE"},
                                                        {"Address", "EST:DIRECCION"},
                                                        {"City", "EST:CIUDAD"},
                                                        {"Phone", "EST:TELEFONOS"}};
    // Labels and values share their y on every row but the first, where the value sits 10 higher
    // (63 against 73).
    const int labelY[] = {73, 250, 427, 615, 792};
    const int valueY[] = {63, 250, 427, 615, 792};
    layout.detail = {"DETAIL", 1063, {}};
    for (int i = 0; i < 5; ++i) {
        layout.detail.controls.push_back(label(115, labelY[i], rows[i].first, Align::Left, 2698, 167));
        layout.detail.controls.push_back(
            field(2938, valueY[i], 2917, 167, rows[i].second, i == 0 ? "@s10" : "@s40"));
    }
    // Its y of 1,177 lies below the band's declared 1,063, so this line decides each card's
    // printed height.
    layout.detail.controls.push_back(line(52, 1177, 5896, 0));
    return report;
}

TEST(CardListing, CardsFillTheDetailAreaAndEveryPageHasItsNumber) {
    const ReportDeclaration report = stationCards();
    MemoryValues globals;
    globals.set("GLO:EMPRESA", FieldValue::text("Transportes del Norte"));
    MemoryRecordSource stations({"EST:CLAVE", "EST:NOMBRE", "EST:DIRECCION", "EST:CIUDAD", "EST:TELEFONOS"});
    // With nine rows, 7 × 1,177 = 8,239 fits in 9,250 but 8 × 1,177 = 9,416 does not, so page one
    // holds seven cards and page two the last two.
    for (int i = 1; i <= 9; ++i)
        stations.addRow({FieldValue::text("E" + std::to_string(i)),
                         FieldValue::text("Station " + std::to_string(i)),
                         FieldValue::text("Av. Reforma " + std::to_string(100 * i)),
                         FieldValue::text("Monterrey"), FieldValue::text("81-555-000" + std::to_string(i))});
    ReportRun run(report.layout, stations, globals, report.view.progressField);
    ASSERT_TRUE(run.open());
    // The loop body is empty because each takeEvent call does the work; the callback always
    // returns 0.
    while (run.takeEvent([] { return 0LL; }) == ReportRun::State::Looping) {
    }
    ASSERT_TRUE(run.finish());
    // 9,250 of detail area hold seven cards of 1,177 (the line below the card's 1,063 widens it).
    ASSERT_EQ(run.document().pages.count(), 2);
    // Each page is described with a 1-based number and the descriptions are joined into a single
    // golden text.
    std::string dump;
    for (int i = 0; i < run.document().pages.count(); ++i)
        dump += describePage(run.document().pages.page(i), i + 1);
    testing::expectGolden("station_cards.model.txt", dump);
    // One golden holds the page model and the other the plain text output, so the layout and the
    // wording are checked apart.
    testing::expectGolden("station_cards.txt", documentText(run.document()));
}

} // namespace
} // namespace karvento::reports
