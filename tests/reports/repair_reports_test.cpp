#include "range_reports.h"
#include "reports/repair_reports.h"

namespace karvento::reports {
namespace {

using testing::amount;
using testing::rangeValues;

struct Repair {
    int folio, day, month;
    const char *vehicle, *workshop, *description, *subtotal, *taxes, *total;
};

// March 2026. Repair 4 has no workshop code, repair 5 the code of no workshop; 6 and 7 lie outside March.
// Stored in the order of their numbers, which the table gives them.
const Repair repairs[] = {
    {1, 3, 3, "U1", "T1", "Afinación mayor", "1500.00", "240.00", "1740.00"},
    {2, 10, 3, "U2", "T2", "Cambio de balatas", "800.00", "128.00", "928.00"},
    {3, 31, 3, "U1", "T2", "Bomba de agua", "1200.00", "192.00", "1392.00"},
    {4, 1, 3, "U3", "", "Lavado de motor", "300.00", "48.00", "348.00"},
    {5, 15, 3, "U2", "T9", "Revisión general", "500.00", "80.00", "580.00"},
    {6, 1, 4, "U1", "T1", "Cambio de llantas", "4000.00", "640.00", "4640.00"},
    {7, 28, 2, "U2", "T1", "Alineación", "350.00", "56.00", "406.00"},
};

struct Part {
    int folio;
    const char *part, *category, *vehicle;
    int day, month;
    const char *quantity, *price, *total;
};

// The part lines carry the vehicle and the date their repair had when they were entered: the line of repair 6
// was entered in March, before the repair moved to April. Repair 99 does not exist, nor do part R9 and
// category Z. A line without a vehicle is not in the vehicle's key.
const Part parts[] = {
    {2, "R2", "B", "U2", 10, 3, "2.00", "450.00", "900.00"},
    {1, "R1", "A", "U1", 3, 3, "2.00", "150.00", "300.00"},
    {1, "R2", "B", "U1", 3, 3, "1.00", "450.00", "450.00"},
    {2, "R1", "A", "U2", 10, 3, "1.00", "150.00", "150.00"},
    {1, "R3", "A", "U1", 3, 3, "1.00", "600.00", "600.00"},
    {99, "R9", "Z", "U2", 12, 3, "1.00", "75.50", "75.50"},
    {6, "R1", "A", "U1", 20, 3, "1.00", "150.00", "150.00"},
    {4, "R3", "A", "U3", 1, 3, "1.00", "6000000.00", "6000000.00"},
    {4, "R3", "A", "U3", 1, 3, "1.00", "6000000.00", "6000000.00"},
    {7, "R1", "A", "U2", 28, 2, "1.00", "150.00", "150.00"},
    {3, "R3", "A", "U4", 31, 3, "1.00", "600.00", "600.00"},
    {3, "R3", "A", "", 31, 3, "1.00", "600.00", "600.00"},
};

class RepairReports : public testing::RangeReportTest {
protected:
    void SetUp() override {
        RangeReportTest::SetUp();
        addVehicles({{"U1", "Camión Volvo FH", "2019"},
                     {"U2", "Pick-up Nissan NP300", "2021"},
                     {"U3", "Tractocamión Kenworth T680", "2020"},
                     {"U4", "Camioneta Ford Transit", "2018"}});
        addNamed(t().Access.TALLERES, t().TAL.CLAVE, t().TAL.NOMBRE,
                 {{"T1", "Taller Mecánico Díaz"}, {"T2", "Frenos y Clutch Garza"}});
        addNamed(t().Access.CATEGORIAREFACCION, t().CAT.CLAVE, t().CAT.CONCEPTO,
                 {{"A", "Motor"}, {"B", "Frenos"}});
        addNamed(t().Access.REFACCIONES, t().REF.CLAVE, t().REF.DESCRIPCION,
                 {{"R1", "Filtro de aceite"}, {"R2", "Balatas delanteras"}, {"R3", "Bomba de agua"}});
        // The repairs and their lines go into the files as they stand, as files written before keep them:
        // the program itself would work each repair's figures out again from its lines, and refuse repair
        // 4's.
        t().Access.REPARACIONES.Open();
        for (const Repair& r : repairs) {
            t().REP.clear();
            t().REP.FOLIO = r.folio;
            t().REP.FECHA = dayNumber(2026, r.month, r.day);
            t().REP.UNIDAD = r.vehicle;
            t().REP.TALLER = r.workshop;
            t().REP.DESCRIPCION = r.description;
            t().REP.SUB_TOTAL = amount(r.subtotal);
            t().REP.IVA = amount(r.taxes);
            t().REP.TOTAL = amount(r.total);
            testing::storeAsItStands(t().Access.REPARACIONES);
        }
        t().Access.PIEZAS.Open();
        ASSERT_EQ(t().Access.PIEZAS.UseFile(), 0);
        for (const Part& p : parts) {
            t().PIE.clear();
            t().PIE.FOLIO = p.folio;
            t().PIE.PIEZA = p.part;
            t().PIE.CATEGORIA = p.category;
            t().PIE.UNIDAD = p.vehicle;
            t().PIE.FECHA = dayNumber(2026, p.month, p.day);
            t().PIE.CANTIDAD = amount(p.quantity);
            t().PIE.PRECIO = amount(p.price);
            t().PIE.IMPORTE = amount(p.total);
            std::int64_t rowid = 0;
            int duplicate = -1;
            ASSERT_EQ(t().Access.PIEZAS.file().insert(t().PIE, rowid, duplicate), storage::WriteResult::Ok);
        }
    }

    static MemoryValues march(const char* first, const char* last) {
        return rangeValues(dayNumber(2026, 3, 1), dayNumber(2026, 3, 31), first, last);
    }

    // The grand totals are the group footers' added up, column by column.
    void expectGrandTotalsOfTheFooters(const ReportDeclaration& report, const MemoryValues& globals) {
        run(report, globals, [](ReportDocument& document) {
            const auto footers = testing::bandNumbers(document, BandKind::GroupFooter);
            const auto grand = testing::bandNumbers(document, BandKind::GrandTotal);
            ASSERT_EQ(grand.size(), 1u);
            std::vector<Decimal> added(grand[0].size());
            for (std::size_t band = 0; band < footers.size(); ++band) {
                ASSERT_EQ(footers[band].size(), added.size());
                for (std::size_t i = 0; i < added.size(); ++i)
                    added[i] += footers[band][i];
            }
            EXPECT_EQ(added, grand[0]);
        });
    }
};

// U1 with two categories, each headed and summed, then its "Total:"; U2 shares category A and gets its own
// header for it, its sum started again; the line of the missing repair, part and category prints blank
// under a blank category. U3's two lines of 6,000,000 sum past the pictures, which widen to the left. The
// line of repair 6 is selected by its own March date and prints the repair's April date. The PDF reads back
// with the same text.
TEST_F(RepairReports, PartsByVehicleAndCategory) {
    const ReportDeclaration report = ReporteReparacionCatDeclaration();
    testing::expectReportGolden(t(), report, march("U1", "U3"),
                                {.name = "reporte_reparacion_cat", .pdf = true});
    run(report, march("U1", "U3"), [](ReportDocument& document) {
        const auto footers = testing::bandNumbers(document, BandKind::GroupFooter);
        const auto grand = testing::bandNumbers(document, BandKind::GrandTotal);
        ASSERT_EQ(grand.size(), 1u);
        // Every line is summed in one category footer and in one vehicle footer.
        Decimal footersAdded;
        for (const std::vector<Decimal>& footer : footers)
            footersAdded += footer.at(0);
        EXPECT_EQ(footersAdded, grand[0][0] + grand[0][0]);
    });
}

// One group per workshop with the vehicle's description on every line; a blank first code takes in the
// repair without a workshop, and the code of no workshop forms its own group under a blank header.
TEST_F(RepairReports, RepairsByWorkshop) {
    const ReportDeclaration report = ReporteReparacionTallerDeclaration();
    testing::expectReportGolden(t(), report, march("", "T9"), {.name = "reporte_reparacion_taller"});
    expectGrandTotalsOfTheFooters(report, march("", "T9"));
}

// The vehicle's description and model year over its repairs by date, each with the workshop's code.
TEST_F(RepairReports, RepairsByVehicle) {
    const ReportDeclaration report = ReporteReparacionUnidadDeclaration();
    testing::expectReportGolden(t(), report, march("U1", "U2"), {.name = "reporte_reparacion_unidad"});
    expectGrandTotalsOfTheFooters(report, march("U1", "U2"));
}

// Both ends of both ranges are included; codes compare as the keys do; a blank last code holds only blank
// codes, and a first code past the last holds nothing.
TEST_F(RepairReports, WhatTheRangesTakeIn) {
    const struct {
        ReportDeclaration report;
        MemoryValues globals;
        long long rows;
    } cases[] = {
        {ReporteReparacionCatDeclaration(), march("u1", "U2"), 7},
        {ReporteReparacionCatDeclaration(), march("U4", "U4"), 1},
        {ReporteReparacionCatDeclaration(), march("", ""), 0},
        {ReporteReparacionTallerDeclaration(), march("T1", "T2"), 3},
        {ReporteReparacionTallerDeclaration(), march("", ""), 1},
        {ReporteReparacionTallerDeclaration(), march("T2", "T1"), 0},
        {ReporteReparacionUnidadDeclaration(),
         rangeValues(dayNumber(2026, 2, 28), dayNumber(2026, 4, 1), "U1", "U2"), 6},
        {ReporteReparacionUnidadDeclaration(),
         rangeValues(dayNumber(2026, 3, 31), dayNumber(2026, 3, 31), "U1", "U1"), 1},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(run(cases[i].report, cases[i].globals), cases[i].rows) << "case " << i;
}

} // namespace
} // namespace karvento::reports
