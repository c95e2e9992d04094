#include "dictionary/storage_fixture.h"
#include "golden.h"
#include "reports/catalogue_listings.h"
#include "reports/engine/memory_record_source.h"
#include "reports/engine/table_record_source.h"
#include "runtime/date.h"

#include <gtest/gtest.h>

namespace karvento::reports {
namespace {

// Each listing read from its table, made in the test through the dictionary, to the text output, the page
// model and a PDF that reads back with the same text.
class CatalogueListings : public karvento::testing::StorageTest {
protected:
    void expectListing(const ReportDeclaration& report, const std::string& name, int pages) {
        MemoryValues globals;
        globals.set("GLO:EMPRESA", FieldValue::text("Transportes del Norte"));
        reports::testing::expectReportGolden(t(), report, globals,
                                             {.name = name, .pages = pages, .pdf = true});
    }

    void SetUp() override {
        StorageTest::SetUp();
        session = std::make_unique<Session>(dir.string());
        for (FileManager* file : {&t().Access.ESTACIONES, &t().Access.ASEGURADORAS, &t().Access.CHOFERES,
                                  &t().Access.TALLERES, &t().Access.UNIDADES})
            file->Open();
    }
    void TearDown() override {
        session.reset();
        StorageTest::TearDown();
    }

    Session& t() { return *session; }
    std::unique_ptr<Session> session;
};

TEST_F(CatalogueListings, StationCardsFillTheDetailAreaAndEveryPageHasItsNumber) {
    // Stored out of order: the listing reads them in code order.
    for (int i : {9, 3, 1, 2, 8, 4, 6, 5, 7}) {
        const std::string n = std::to_string(i);
        t().EST.clear();
        t().EST.CLAVE = "E" + n;
        t().EST.NOMBRE = "Station " + n;
        t().EST.DIRECCION = "Av. Reforma " + std::to_string(100 * i);
        t().EST.CIUDAD = "Monterrey";
        t().EST.TELEFONOS = "81-555-000" + n;
        ASSERT_EQ(t().Access.ESTACIONES.Insert(), 0);
    }
    // 9,250 of detail area hold eight cards of 1,063, each closed by its line at its foot.
    expectListing(ReporteEstacionesDeclaration(), "reporte_estaciones", 2);
}

TEST_F(CatalogueListings, InsurerCards) {
    t().ASE.clear();
    t().ASE.CLAVE = "A2";
    t().ASE.NOMBRE = "Qualitas <Norte> & Sur";
    t().ASE.CIUDAD = "Saltillo";
    ASSERT_EQ(t().Access.ASEGURADORAS.Insert(), 0);
    t().ASE.clear();
    t().ASE.CLAVE = "A1";
    t().ASE.NOMBRE = "Seguros Atlas";
    t().ASE.DIRECCION = "Paseo 12";
    t().ASE.TELEFONOS = "555-1234";
    t().ASE.CIUDAD = "México";
    t().ASE.AGENTE = "Juan Pérez";
    ASSERT_EQ(t().Access.ASEGURADORAS.Insert(), 0);
    expectListing(ReporteAseguradorasDeclaration(), "reporte_aseguradoras", 1);
}

// The driver card: the insurer's code, both policy dates as day/month/year aligned left, and a deductible
// of three whole digits, as wide as its field holds, shown in full.
TEST_F(CatalogueListings, DriverCards) {
    t().CHO.clear();
    t().CHO.CLAVE = "C2";
    t().CHO.NOMBRE = "Luis Mora";
    t().CHO.DEDUCIBLE = 100;
    ASSERT_EQ(t().Access.CHOFERES.Insert(), 0);
    t().CHO.clear();
    t().CHO.CLAVE = "C1";
    t().CHO.NOMBRE = "Ana Ruiz";
    t().CHO.DIRECCION = "Hidalgo 5";
    t().CHO.LICENCIA = "LIC-778";
    t().CHO.ASEGURADORA = "A1";
    t().CHO.POLIZA = "P-100";
    t().CHO.INICIO_SEGURO = dayNumber(2007, 3, 5);
    t().CHO.VENCE_SEGURO = dayNumber(2008, 3, 4);
    t().CHO.FORMA_DE_PAGO = "Anual";
    t().CHO.COBERTURA = "Amplia";
    t().CHO.DEDUCIBLE = 5;
    t().CHO.LIMITE_MAXIMO = 250000;
    t().CHO.PRIMA = *Decimal::parse("1234.5");
    ASSERT_EQ(t().Access.CHOFERES.Insert(), 0);
    expectListing(ReporteChoferesDeclaration(), "reporte_choferes", 1);
}

// The workshop cards in Spanish with "Página" at the foot; a workshop without a code is not in the code
// key's view and is not listed.
TEST_F(CatalogueListings, WorkshopCards) {
    const struct {
        const char *code, *name, *address, *city, *phones, *owner, *rfc, *speciality;
    } workshops[] = {
        {"T2", "Frenos y Clutch del Norte", "Av. Madero 1200", "Monterrey", "81-8340-1122", "Raúl Treviño",
         "FCN-990214-AB1", "Frenos"},
        {"", "Taller sin clave", "", "", "", "", "", ""},
        {"T1", "Servicio Diésel Ávila", "Carretera a Laredo km 9", "Escobedo", "81-8058-7000", "Martha Ávila",
         "SDA-010101-XY9", "Motores diésel"},
    };
    for (const auto& w : workshops) {
        t().TAL.clear();
        t().TAL.CLAVE = w.code;
        t().TAL.NOMBRE = w.name;
        t().TAL.DIRECCION = w.address;
        t().TAL.CIUDAD = w.city;
        t().TAL.TELEFONOS = w.phones;
        t().TAL.PROPIETARIO = w.owner;
        t().TAL.RFC = w.rfc;
        t().TAL.ESPECIALIDAD = w.speciality;
        ASSERT_EQ(t().Access.TALLERES.Insert(), 0);
    }
    expectListing(ReporteTalleresDeclaration(), "reporte_talleres", 1);
}

// Two vehicle cards fill a page; the third starts the second, numbered 2 after 1. Driver and insurer print
// as the codes stored, whether or not such a driver or insurer exists (here none does), and the engine
// number shows twice. A vehicle without a code is not listed.
TEST_F(CatalogueListings, VehicleCardsOverTwoPages) {
    for (const char* code : {"U03", "U01", "", "U02"}) {
        t().UNI.clear();
        t().UNI.CLAVE = code;
        t().UNI.DESCRIPCION = std::string("Camión ") + (*code ? code : "sin clave");
        t().UNI.MODELO = "2024";
        t().UNI.NUMERO_MOTOR = std::string("MOT-") + code + "-77821";
        t().UNI.CHASIS = std::string("3FADP4BJ") + code;
        t().UNI.PLACAS = "NL-45-82";
        t().UNI.CAPACIDAD = "3.5 t";
        t().UNI.FECHA_DE_COMPRA = dayNumber(2024, 2, 14);
        t().UNI.CHOFER = "CH404";
        t().UNI.TANQUE = "80 l";
        t().UNI.TRASMICION = "Manual";
        t().UNI.PUERTAS = "2";
        t().UNI.ASEGURADORA = "AS9";
        t().UNI.POLIZA = "POL-2024-118";
        t().UNI.INICIO_SEGURO = dayNumber(2024, 3, 1);
        t().UNI.VENCE_SEGURO = dayNumber(2025, 2, 28);
        t().UNI.FORMA_DE_PAGO = "Anual";
        ASSERT_EQ(t().Access.UNIDADES.Insert(), 0);
    }
    expectListing(ReporteDeUnidadesDeclaration(), "reporte_de_unidades", 2);
}

// A misspelt label is refused when the report opens, by name, never printed as a blank column; so is a
// program-wide value the report does not take. A value of the report's own is known once declared.
TEST_F(CatalogueListings, AnUnknownLabelIsRefusedWhenTheReportOpens) {
    MemoryValues globals;
    globals.set("GLO:EMPRESA", FieldValue::text("Transportes del Norte"));
    const auto misspelt = [](std::string label) {
        ReportDeclaration report = ReporteChoferesDeclaration();
        report.layout.detail.controls.push_back(field(std::move(label), "@s10", {.x = 0, .y = 0}));
        return report;
    };
    const struct {
        std::string label;
        std::string error;
    } cases[] = {
        {"CHO:NOMBER", "unknown label CHO:NOMBER in ReporteChoferes"},
        {"XYZ:NOMBRE", "unknown label XYZ:NOMBRE in ReporteChoferes"},
        {"GLO:FECHA9", "unknown label GLO:FECHA9 in ReporteChoferes"},
        {"LOC:PROXIMO", "unknown label LOC:PROXIMO in ReporteChoferes"},
        {"cho:nombre", ""},
        {"ASE:NOMBRE", ""},
    };
    for (const auto& c : cases) {
        const ReportDeclaration report = misspelt(c.label);
        TableRecordSource records(t(), report.view, globals);
        EXPECT_EQ(checkLabels(report, records, globals), c.error) << c.label;
    }
    ReportDeclaration own = misspelt("LOC:PROXIMO");
    own.ownValues = {"LOC:PROXIMO"};
    TableRecordSource records(t(), own.view, globals);
    EXPECT_EQ(checkLabels(own, records, globals), "");
}

} // namespace
} // namespace karvento::reports
