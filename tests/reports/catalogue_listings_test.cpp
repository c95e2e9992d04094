#include "golden.h"
#include "reports/catalogue_listings.h"
#include "reports/engine/memory_record_source.h"
#include "reports/engine/report_run.h"
#include "reports/engine/text_output.h"
#include "runtime/date.h"

#include <gtest/gtest.h>

namespace karvento::reports {
namespace {

FieldValue text(std::string value) {
    return FieldValue::text(std::move(value));
}
FieldValue number(const char* value) {
    return FieldValue::number(*Decimal::parse(value));
}

// Runs a listing over its records and compares the text, and the page model when `model` is set.
void expectListing(const ReportDeclaration& report, MemoryRecordSource& records, const std::string& name,
                   int pages, bool model = false) {
    MemoryValues globals;
    globals.set("GLO:EMPRESA", text("Transportes del Norte"));
    ReportRun run(report.layout, records, globals, report.view.progressField);
    ASSERT_TRUE(run.open());
    while (run.takeEvent([] { return 0LL; }) == ReportRun::State::Looping) {
    }
    ASSERT_TRUE(run.finish());
    ASSERT_EQ(run.document().pages.count(), pages);
    testing::expectGolden(name + ".txt", documentText(run.document()));
    if (!model) return;
    std::string dump;
    for (int i = 0; i < run.document().pages.count(); ++i)
        dump += describePage(run.document().pages.page(i), i + 1);
    testing::expectGolden(name + ".model.txt", dump);
}

TEST(CatalogueListings, StationCardsFillTheDetailAreaAndEveryPageHasItsNumber) {
    MemoryRecordSource stations({"EST:CLAVE", "EST:NOMBRE", "EST:DIRECCION", "EST:CIUDAD", "EST:TELEFONOS"});
    for (int i = 1; i <= 9; ++i)
        stations.addRow({text("E" + std::to_string(i)), text("Station " + std::to_string(i)),
                         text("Av. Reforma " + std::to_string(100 * i)), text("Monterrey"),
                         text("81-555-000" + std::to_string(i))});
    // 9,250 of detail area hold seven cards: the closing line, 114 below the card's 1,063, widens it.
    expectListing(ReporteEstacionesDeclaration(), stations, "reporte_estaciones", 2, true);
}

TEST(CatalogueListings, InsurerCards) {
    MemoryRecordSource insurers(
        {"ASE:CLAVE", "ASE:NOMBRE", "ASE:DIRECCION", "ASE:TELÉFONOS", "ASE:CIUDAD", "ASE:AGENTE"});
    insurers.addRow({text("A1"), text("Seguros Atlas"), text("Paseo 12"), text("555-1234"), text("México"),
                     text("Juan Pérez")});
    insurers.addRow(
        {text("A2"), text("Qualitas <Norte> & Sur"), text(""), text(""), text("Saltillo"), text("")});
    expectListing(ReporteAseguradorasDeclaration(), insurers, "reporte_aseguradoras", 1);
}

// The driver card: the insurer's code, both policy dates as day/month/year aligned left, and a deductible
// too wide for its picture in the overflow form.
TEST(CatalogueListings, DriverCards) {
    MemoryRecordSource drivers({"CHO:CLAVE", "CHO:NOMBRE", "CHO:DIRECCION", "CHO:LICENCIA", "CHO:ASEGURADORA",
                                "CHO:POLIZA", "CHO:INICIO_SEGURO", "CHO:VENCE_SEGURO", "CHO:FORMA_DE_PAGO",
                                "CHO:COBERTURA", "CHO:DEDUCIBLE", "CHO:LÍMITE_MÁXIMO", "CHO:PRIMA"});
    drivers.addRow({text("C1"), text("Ana Ruiz"), text("Hidalgo 5"), text("LIC-778"), text("A1"),
                    text("P-100"), FieldValue::date(dayNumber(2007, 3, 5)),
                    FieldValue::date(dayNumber(2008, 3, 4)), text("Anual"), text("Amplia"), number("5"),
                    number("250000"), number("1234.5")});
    drivers.addRow({text("C2"), text("Luis Mora"), text(""), text(""), text(""), text(""),
                    FieldValue::date(0), FieldValue::date(0), text(""), text(""), number("100"), number("0"),
                    number("0")});
    expectListing(ReporteChoferesDeclaration(), drivers, "reporte_choferes", 1);
}

} // namespace
} // namespace karvento::reports
