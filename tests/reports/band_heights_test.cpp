#include "range_reports.h"
#include "reports/repair_reports.h"
#include "reports/trip_reports.h"

namespace karvento::reports {
namespace {

using testing::march;

// The heights of the bands of one kind, in page order, and how many of them each page holds.
struct Bands {
    std::vector<int> heights;
    std::vector<int> perPage;
};

Bands bandsOf(const std::vector<Page>& pages, BandKind kind) {
    Bands bands;
    for (const Page& page : pages) {
        bands.perPage.push_back(0);
        for (const PageItem& item : page.items) {
            if (item.kind != ItemKind::BandBegin || item.band != kind) continue;
            bands.heights.push_back(item.rect.height);
            ++bands.perPage.back();
        }
    }
    return bands;
}

// A vehicle whose 100 part lines fall into one category, a repair of one workshop, a trip between two
// cities: their fields reach below some of the bands that hold them.
class BandHeights : public testing::RangeReportTest {
protected:
    void SetUp() override {
        RangeReportTest::SetUp();
        t().Access.PIEZAS.Open();
        for (int i = 0; i < 100; ++i) {
            t().PIE.clear();
            t().PIE.FOLIO = 1;
            t().PIE.UNIDAD = "U1";
            t().PIE.CATEGORIA = "A";
            t().PIE.FECHA = march(3);
            t().PIE.IMPORTE = testing::amount("150.00");
            ASSERT_EQ(t().Access.PIEZAS.Insert(), 0);
        }
        t().Access.REPARACIONES.Open();
        t().REP.clear();
        t().REP.UNIDAD = "U1";
        t().REP.TALLER = "T1";
        t().REP.FECHA = march(3);
        ASSERT_EQ(t().Access.REPARACIONES.Insert(), 0);
        t().Access.VIAJES.Open();
        t().VIA.clear();
        t().VIA.REFERENCIA = "V001";
        t().VIA.INICIO = march(5);
        t().VIA.ORIGEN = "Monterrey";
        t().VIA.DESTRINO = "Saltillo";
        ASSERT_EQ(t().Access.VIAJES.Insert(), 0);
    }
};

// A band is as high as its layout declares, although fields 177 high (or a name 208 high at 104) reach
// below it: the category report's lines are 167 apart and a page holds 47 of them, the workshop header
// is 302 high and the city headers 188.
TEST_F(BandHeights, AFieldReachingBelowItsBandDoesNotGrowIt) {
    const MemoryValues globals = testing::rangeValues(march(1), march(31), "", "ZZZZZZZZZZ");
    const Bands lines = bandsOf(pagesOf(ReporteReparacionCatDeclaration(), globals), BandKind::Detail);
    ASSERT_EQ(lines.heights.size(), 100u);
    EXPECT_EQ(lines.heights.front(), 167);
    EXPECT_EQ(lines.perPage, (std::vector<int>{43, 47, 10}));

    const struct {
        const char* report;
        ReportDeclaration declaration;
        int header;
    } headers[] = {
        {"repairs by workshop", ReporteReparacionTallerDeclaration(), 302},
        {"trips by destination", ReporteViajesDestinoDeclaration(), 188},
        {"trips by origin", ReporteViajesOrigenDeclaration(), 188},
    };
    for (const auto& h : headers)
        EXPECT_EQ(bandsOf(pagesOf(h.declaration, globals), BandKind::GroupHeader).heights,
                  std::vector<int>{h.header})
            << h.report;
}

} // namespace
} // namespace karvento::reports
