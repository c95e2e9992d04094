#include "pdf_text.h"
#include "range_reports.h"
#include "reports/engine/pdf_output.h"
#include "reports/fuel_reports.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace karvento::reports {
namespace {

using testing::amount;
using testing::rangeValues;

struct Load {
    int day, month;
    const char *vehicle, *station, *fuel, *fuelType, *gallons, *price, *total;
    int odometer;
    const char* mpg;
};

// March 2026 at four stations, V9 and E4 without a record, and a load without a fuel option. Stored out of
// order: each report reads them in the order of its key.
const Load loads[] = {
    {31, 3, "V1", "E3", "diesel", "Diesel", "42.00", "24.60", "1033.20", 120750, "8.33"},
    {1, 3, "V2", "E2", "Gasolina", "Magna", "12.50", "22.10", "276.25", 45210, "21.30"},
    {25, 3, "V5", "E3", "Gas LP", "Gas LP", "30.00", "11.90", "357.00", 210400, "6.80"},
    {9, 3, "v3", "E1", "Gasolina", "Premium", "10.00", "24.00", "240.00", 30500, "19.75"},
    {12, 3, "V9", "E4", "", "Etanol", "8.00", "20.00", "160.00", 0, "0"},
    {1, 3, "V1", "E1", "Diesel", "Diesel", "40.00", "24.50", "980.00", 120400, "8.50"},
    {20, 3, "V2", "E2", "Gasolina", "Magna", "11.80", "22.30", "263.14", 45470, "22.03"},
    {31, 3, "V4", "E1", "Gasolina", "Magna", "15.20", "22.10", "335.92", 80100, "17.10"},
    {28, 2, "V1", "E1", "Diesel", "Diesel", "39.00", "24.40", "951.60", 120050, "8.97"},
    {1, 4, "V4", "E2", "Gasolina", "Magna", "14.00", "22.50", "315.00", 80330, "16.43"},
};

class FuelReports : public testing::RangeReportTest {
protected:
    void SetUp() override {
        RangeReportTest::SetUp();
        addVehicles({{"V1", "Camión Volvo FH", "2019"},
                     {"V2", "Pick-up Nissan NP300", "2021"},
                     {"v3", "Sedán Nissan Versa", "2022"},
                     {"V4", "Camioneta Ford Transit", "2018"},
                     {"V5", "Tractocamión Kenworth T680", "2020"}});
        addNamed(t().Access.ESTACIONES, t().EST.CLAVE, t().EST.NOMBRE,
                 {{"E1", "Gasolinera Centro"}, {"E2", "Servicio Norte"}, {"E3", "Estación Sur"}});
        t().Access.TIPGAS.Open();
        for (const char* type : {"Magna", "Premium", "Diesel", "Gas LP"}) {
            t().TIP.clear();
            t().TIP.DESCRIPCION = type;
            ASSERT_EQ(t().Access.TIPGAS.Insert(), 0);
        }
        t().Access.CARGAS.Open();
        for (const Load& l : loads) {
            t().CAR.clear();
            t().CAR.FECHA = dayNumber(2026, l.month, l.day);
            t().CAR.UNIDAD = l.vehicle;
            t().CAR.ESTACION = l.station;
            t().CAR.COMBUSTIBLE = l.fuel;
            t().CAR.TIPOGASOLINA = l.fuelType;
            t().CAR.LITROS = amount(l.gallons);
            t().CAR.PRECIO_UNITARIO = amount(l.price);
            t().CAR.IMPORTE = amount(l.total);
            t().CAR.KILOMETRAJE_ACTUAL = l.odometer;
            t().CAR.RENDIMIENTO = amount(l.mpg);
            ASSERT_EQ(t().Access.CARGAS.Insert(), 0);
        }
    }

    static MemoryValues march(const char* first = "", const char* last = "") {
        return rangeValues(dayNumber(2026, 3, 1), dayNumber(2026, 3, 31), first, last);
    }
};

// Stations E1 and E2: three loads and two within March, each station closed by its total, then the total of
// the five. February's and April's loads, and E3's and E4's, stay out.
TEST_F(FuelReports, ByStation) {
    testing::expectReportGolden(t(), ReporteCargasEstacionDeclaration(), march("E1", "E2"),
                                {.name = "reporte_cargas_estacion"});
}

// Landscape, by date, both ends of the range included; the load of a vehicle, station and fuel type that
// have no record prints with those names blank.
TEST_F(FuelReports, ByDate) {
    testing::expectReportGolden(t(), ReporteCargasFechaDeclaration(), march(),
                                {.name = "reporte_cargas_fecha"});
}

// One group per fuel option in the order of its key, case aside ("diesel" and "Diesel" are one), each with
// its total, then the report's; the load without an option is not in the option's key.
TEST_F(FuelReports, ByFuelOption) {
    testing::expectReportGolden(t(), ReporteCargasFecha1Declaration(), march(),
                                {.name = "reporte_cargas_fecha1"});
}

// "V2".."V4" takes in "v3" as the keys compare codes; both codes and both dates are included.
TEST_F(FuelReports, ByVehicleWithinTheCodeRange) {
    testing::expectReportGolden(t(), ReporteCargasUnidadDeclaration(), march("V2", "V4"),
                                {.name = "reporte_cargas_unidad"});
}

// Two vehicles, each headed by its description and model year, its loads by date, and its gallons and amount;
// the report's gallons and amount once at the end. The PDF names the report "RendimientosReporte".
TEST_F(FuelReports, PerformanceOfTwoVehicles) {
    const ReportDeclaration report = ReporteRendimientosDeclaration();
    const MemoryValues globals = march("V1", "V2");
    testing::expectReportGolden(t(), report, globals, {.name = "reporte_rendimientos"});

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("mpg.pdf"));
    run(report, globals, [&pdf](ReportDocument& document) { ASSERT_TRUE(writePdf(document, pdf)); });
    const QString info = testing::output(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Subject: +RendimientosReporte\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Producer: +RendimientosReporte\n"))))
        << info.toStdString();
}

// Which loads each range takes in: both ends of both ranges; codes as the keys compare them; a blank first
// code starts at the lowest; both codes blank hold only loads without a code; a first code past the last
// and an end before the start hold nothing.
TEST_F(FuelReports, WhatTheRangesTakeIn) {
    const struct {
        ReportDeclaration report;
        MemoryValues globals;
        long long loads;
    } cases[] = {
        {ReporteCargasUnidadDeclaration(), march("v2", "V4 "), 4},
        {ReporteCargasUnidadDeclaration(), march("", "V2"), 4},
        {ReporteCargasUnidadDeclaration(), march("", ""), 0},
        {ReporteCargasUnidadDeclaration(), march("V4", "V2"), 0},
        {ReporteRendimientosDeclaration(), march("V1", "V1"), 2},
        {ReporteCargasEstacionDeclaration(), march("E3", "E4"), 3},
        {ReporteCargasEstacionDeclaration(),
         rangeValues(dayNumber(2026, 2, 28), dayNumber(2026, 4, 1), "E1", "E2"), 7},
        {ReporteCargasFechaDeclaration(), rangeValues(0, dayNumber(2026, 3, 1)), 3},
        {ReporteCargasFechaDeclaration(), rangeValues(dayNumber(2026, 3, 2), dayNumber(2026, 3, 1)), 0},
        {ReporteCargasFecha1Declaration(), rangeValues(dayNumber(2026, 3, 12), dayNumber(2026, 3, 12)), 0},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(run(cases[i].report, cases[i].globals), cases[i].loads) << "case " << i;
}

} // namespace
} // namespace karvento::reports
