#include "dictionary/storage_fixture.h"
#include "filter_windows.h"
#include "golden.h"
#include "pdf_text.h"
#include "range_reports.h"
#include "report_catalogues.h"
#include "reports/engine/memory_record_source.h"
#include "reports/engine/preview_window.h"
#include "reports/engine/table_record_source.h"
#include "reports/filtro_fecha_unidad.h"
#include "reports/trip_reports.h"
#include "runtime/date.h"
#include "support/answered_dialogs.h"

#include <QTemporaryDir>

namespace karvento::reports {
namespace {

struct Trip {
    const char *number, *vehicle, *driver;
    std::int32_t start, end;
    const char *origin, *destination, *sales, *expenses;
};

using testing::march;

// Vehicles "1" and "10" have two trips each within March and the codes "1".."5"; vehicle "6" lies outside
// those codes; one trip started in February and ends in March; one trip has no destination, and one a
// driver with no record. Stored out of every order the reports read them in.
void fillTrips(Session& t) {
    testing::addVehicles(
        t,
        {{"6", "Tractocamión Kenworth T680"}, {"1", "Camión Volvo FH 2019"}, {"10", "Pick-up Nissan NP300"}});
    testing::addDrivers(t, {{"C2", "Luis Mora Treviño"}, {"C1", "Ana Ruiz Salinas"}});
    const Trip trips[] = {
        {"V005", "6", "C3", march(10), march(12), "Laredo", "Monterrey", "500.00", "50.00"},
        {"V004", "10", "C2", march(15), march(16), "Torreón", "Monterrey", "40.00", "4.00"},
        {"V001", "1", "C1", march(5), march(6), "Monterrey", "Saltillo", "10.00", "1.00"},
        {"V006", "1", "C1", dayNumber(2026, 2, 28), march(3), "Saltillo", "Torreón", "900.00", "90.00"},
        {"V003", "10", "C1", march(1), march(1), "Monterrey", "Torreón", "30.00", "3.00"},
        {"V008", "6", "C1", march(20), march(21), "Saltillo", "", "8.00", "0.80"},
        {"V002", "1", "C2", march(31), dayNumber(2026, 4, 2), "Saltillo", "Monterrey", "20.00", "2.00"},
    };
    // The trips go into the file with their totals as they stand, as files written before keep them: the
    // program itself works a trip's totals out from its lines, which these reports don't read.
    t.Access.VIAJES.Open();
    for (const Trip& trip : trips) {
        t.VIA.clear();
        t.VIA.REFERENCIA = trip.number;
        t.VIA.UNIDAD = trip.vehicle;
        t.VIA.CHOFER = trip.driver;
        t.VIA.INICIO = trip.start;
        t.VIA.FIN = trip.end;
        t.VIA.ORIGEN = trip.origin;
        t.VIA.DESTRINO = trip.destination;
        t.VIA.TOTALENTREGAS = *Decimal::parse(trip.sales);
        t.VIA.TOTALGASTOS = *Decimal::parse(trip.expenses);
        testing::storeAsItStands(t.Access.VIAJES);
    }
    t.Access.VIAJES.Close();
}

MemoryValues march2026(const char* first = "", const char* last = "") {
    MemoryValues globals;
    globals.set("GLO:EMPRESA", FieldValue::text("Transportes del Norte"));
    globals.set("GLO:FECHA1", FieldValue::date(march(1)));
    globals.set("GLO:FECHA2", FieldValue::date(march(31)));
    globals.set("GLO:CLAVE1", FieldValue::text(first));
    globals.set("GLO:CLAVE2", FieldValue::text(last));
    return globals;
}

class TripReports : public karvento::testing::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        session = std::make_unique<Session>(dir.string());
        fillTrips(*session);
    }
    void TearDown() override {
        session.reset();
        StorageTest::TearDown();
    }
    void expectReport(const ReportDeclaration& report, const MemoryValues& globals, const char* name) {
        reports::testing::expectReportGolden(*session, report, globals, {.name = name, .pdf = true});
    }
    // The trip numbers a report lists, in the order it lists them.
    std::vector<std::string> listed(const ReportDeclaration& report, const MemoryValues& globals) {
        TableRecordSource records(*session, report.view, globals);
        std::vector<std::string> numbers;
        while (records.next())
            numbers.push_back(records.value("VIA:REFERENCIA").text());
        return numbers;
    }
    std::unique_ptr<Session> session;
};

// Every trip that starts in March, in vehicle order with no headings, whatever the codes say: the trip
// that starts on the last day and ends in April is listed, the one from February is not.
TEST_F(TripReports, ByDateListsTheMonthsTripsInVehicleOrderWithGrandTotals) {
    expectReport(ReporteViajesFechaDeclaration(), march2026("7", "9"), "reporte_viajes_fecha");
}

// Codes "1" to "5" take in "10" and leave out "6": two headers, two footers with their subtotals
// (30.00/3.00 and 70.00/7.00) and the grand totals 100.00/10.00.
TEST_F(TripReports, ByVehicleGroupsTheCodeRangeWithSubtotalsAndGrandTotals) {
    expectReport(ReporteViajesUnidadDeclaration(), march2026("1", "5"), "reporte_viajes_unidad");
}

// The drivers "C1" and "C2", each with the name joined; the trip of driver "C3" lies outside.
TEST_F(TripReports, ByDriverGroupsTheDriversOfTheRange) {
    expectReport(ReporteViajesChoferDeclaration(), march2026("C1", "C2"), "reporte_viajes_chofer");
}

// The destinations in ascending order, each with its trips and subtotals; the trip without a destination
// is not in the destination's key and is left out.
TEST_F(TripReports, ByDestinationGroupsTheCitiesInAscendingOrder) {
    expectReport(ReporteViajesDestinoDeclaration(), march2026(), "reporte_viajes_destino");
}

TEST_F(TripReports, ByOriginGroupsTheOriginsInAscendingOrder) {
    expectReport(ReporteViajesOrigenDeclaration(), march2026(), "reporte_viajes_origen");
}

// What the filters take in: both ends of the date range and of the code range, a start date after the
// end, a blank start and a blank end.
TEST_F(TripReports, WhatTheRangesTakeIn) {
    const auto range = [](std::int32_t from, std::int32_t to, const char* first, const char* last) {
        MemoryValues globals = march2026(first, last);
        globals.set("GLO:FECHA1", FieldValue::date(from));
        globals.set("GLO:FECHA2", FieldValue::date(to));
        return globals;
    };
    using Numbers = std::vector<std::string>;
    const struct {
        const char* what;
        MemoryValues globals;
        ReportDeclaration report;
        Numbers numbers;
    } cases[] = {
        {"the last day only", range(march(31), march(31), "", ""), ReporteViajesFechaDeclaration(), {"V002"}},
        {"start after end", range(march(31), march(1), "", ""), ReporteViajesFechaDeclaration(), {}},
        {"blank start", range(0, march(1), "", ""), ReporteViajesFechaDeclaration(), {"V006", "V003"}},
        {"blank end", range(0, 0, "", ""), ReporteViajesFechaDeclaration(), {}},
        {"one code",
         range(march(1), march(31), "10", "10"),
         ReporteViajesUnidadDeclaration(),
         {"V004", "V003"}},
        {"blank codes", range(march(1), march(31), "", ""), ReporteViajesUnidadDeclaration(), {}},
        {"one driver",
         range(march(1), march(31), "C2", "C2"),
         ReporteViajesChoferDeclaration(),
         {"V004", "V002"}},
    };
    for (const auto& c : cases) {
        Numbers numbers = listed(c.report, c.globals);
        Numbers expected = c.numbers;
        std::sort(numbers.begin(), numbers.end()); // trips of one code come in the key's order
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(numbers, expected) << c.what;
    }
}

// The trips by vehicle as the frame runs them: the date-and-code filter window, the report on its thread,
// the preview, and the PDF saved from it, which reads back with what the report printed.
class TripReportFromItsFilter : public testing::FilterWindowTest {};

TEST_F(TripReportFromItsFilter, ByVehicleReadsBackFromItsPdf) {
    fillTrips(*tables);
    GLO.EMPRESA = "Transportes del Norte";
    QWidget* window =
        open([] { FiltroFechaUnidad(17, QStringLiteral("Unidades")); }, QStringLiteral("Filter report"));
    ASSERT_NE(window, nullptr);
    save(window, {"1/03/2026", "31/03/2026", "1", "5"});
    ASSERT_TRUE(pumpUntil([] { return windowTitled(QStringLiteral("Report Preview")) != nullptr; }));
    PreviewWindow* preview = PreviewWindow::of(windowTitled(QStringLiteral("Report Preview")));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->pageCount(), 1);

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("trips.pdf"));
    AnsweredDialogs dialogs;
    dialogs.answers = {pdf};
    FileDialogService* previous = setFileDialogService(&dialogs);
    preview->saveAs(ReportOutput::Pdf);
    setFileDialogService(previous);
    const QString text = testing::pdfPageTexts(pdf).join(u' ').simplified();
    for (const char* shown : {"Transportes del Norte", "Travels bye vehicle", "1/03/2026 - 31/03/2026",
                              "Vehicle: Camión Volvo FH 2019", "Vehicle: Pick-up Nissan NP300", "30.00",
                              "70.00", "100.00", "10.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << " in " << text.toStdString();
    for (const char* left : {"V005", "V006", "V008", "Kenworth"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(left))) << left;

    preview->outer()->close();
    EXPECT_TRUE(pumpUntil([window] { return window->isEnabled(); })) << "back in the filter window";
    close(window);
}

} // namespace
} // namespace karvento::reports
