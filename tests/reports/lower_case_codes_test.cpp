/*
 * Stores one record in each of five report families (trips, orders, tickets, log entries and
 * accidents) for vehicle "u1" and another for vehicle "U2", then runs each family's by-vehicle
 * report over the codes U1..U1 and compares it with its golden. The fixture's SetUp fills the
 * vehicle and driver catalogues before the records so the reports can look up names. The single
 * test walks a table of families, passing each report's own record step where it has one.
 */
#include "range_reports.h"
#include "reports/accident_reports.h"
#include "reports/log_reports.h"
#include "reports/orders_by_vehicle.h"
#include "reports/ticket_reports.h"
#include "reports/trip_reports.h"
#include "runtime/clock_time.h"

namespace karvento::reports {
namespace {

using testing::march;

// A record of each family stored with the vehicle "u1", as a form keeps a code typed in lower case when
// its look-up finds U1, and one of vehicle U2 beside it.
class LowerCaseCodes : public testing::RangeReportTest {
protected:
    void SetUp() override {
        RangeReportTest::SetUp();
        addVehicles({{"U1", "Camión Volvo FH", "2019"}, {"U2", "Pick-up Nissan NP300", "2021"}});
        addNamed(t().Access.CHOFERES, t().CHO.CLAVE, t().CHO.NOMBRE, {{"C1", "Ana Ruiz Salinas"}});
        // Each pass adds one record to every family, so each table ends with exactly two rows, one
        // per vehicle, all dated March 5 with driver C1.
        for (const char* vehicle : {"u1", "U2"}) {
            addTrip(vehicle);
            addOrder(vehicle);
            addTicket(vehicle);
            addLogEntry(vehicle);
            addAccident(vehicle);
        }
    }

    void addTrip(const char* vehicle) {
        t().Access.VIAJES.Open();
        t().VIA.clear();
        // The reference carries the vehicle code, giving "V-u1" and "V-U2", so the two trips
        // differ in their reference.
        t().VIA.REFERENCIA = std::string("V-") + vehicle;
        t().VIA.UNIDAD = vehicle;
        t().VIA.CHOFER = "C1";
        t().VIA.INICIO = march(5);
        t().VIA.FIN = march(6);
        t().VIA.ORIGEN = "Monterrey";
        t().VIA.DESTRINO = "Saltillo";
        t().VIA.TOTALENTREGAS = testing::amount("10.00");
        t().VIA.TOTALGASTOS = testing::amount("1.00");
        testing::storeAsItStands(t().Access.VIAJES);
    }
    void addOrder(const char* vehicle) {
        t().Access.PEDIDOS.Open();
        t().PED.clear();
        t().PED.UNIDAD = vehicle;
        t().PED.FECHA = march(5);
        t().PED.HORA = timeOfDay(9, 30);
        t().PED.CHOFER = "C1";
        // An ASSERT inside a void helper returns from the helper only, so a failed insert stops
        // this record while SetUp goes on to the next one.
        ASSERT_EQ(t().Access.PEDIDOS.Insert(), 0);
    }
    void addTicket(const char* vehicle) {
        t().Access.INFRACCI.Open();
        t().INF.clear();
        // The document number carries the vehicle code, so the two tickets differ: "B-u1" and
        // "B-U2".
        t().INF.DOCUMENTO = std::string("B-") + vehicle;
        t().INF.FECHA = march(5);
        t().INF.UNIDAD = vehicle;
        t().INF.CHOFER = "C1";
        t().INF.LUGAR = "Av. Constitución, Monterrey";
        t().INF.MOTIVO = "Exceso de velocidad";
        t().INF.IMPORTE = testing::amount("2500.00");
        ASSERT_EQ(t().Access.INFRACCI.Insert(), 0);
    }
    void addLogEntry(const char* vehicle) {
        t().Access.BITACORA.Open();
        t().BIT.clear();
        t().BIT.FECHA = march(5);
        t().BIT.HORA = timeOfDay(8, 0);
        t().BIT.UNIDAD = vehicle;
        t().BIT.CHOFER = "C1";
        // The note names the vehicle, for example "Oil changed on u1.", so the golden shows which
        // of the two entries printed.
        t().BIT.NOTA = std::string("Oil changed on ") + vehicle + ".";
        ASSERT_EQ(t().Access.BITACORA.Insert(), 0);
    }
    void addAccident(const char* vehicle) {
        t().Access.SINIESTR.Open();
        t().SIN.clear();
        t().SIN.FECHA = march(5);
        t().SIN.HORA = timeOfDay(7, 30);
        t().SIN.UNIDAD = vehicle;
        t().SIN.CHOFER = "C1";
        t().SIN.LUGAR = "Av. Universidad, San Nicolás";
        t().SIN.TIPO = "Colisión";
        t().SIN.MONTODANOS = testing::amount("12000.00");
        t().SIN.DESCRIPCION = std::string("Alcance por detrás, ") + vehicle + ".";
        ASSERT_EQ(t().Access.SINIESTR.Insert(), 0);
    }
};

// Whether a view filter or the report's own step tests the code, "u1" lies in U1..U1 and prints under
// U1's name, and U2 does not: the five families compare codes as their keys do.
TEST_F(LowerCaseCodes, LieInTheirUpperCaseRange) {
    const struct {
        const char* name;
        ReportDeclaration report;
        // An empty step, as given for trips and orders, leaves the report without a record step of
        // its own.
        ReportRun::TakeRecord takeRecord;
    } families[] = {
        {"lower_case_code_trips", ReporteViajesUnidadDeclaration(), {}},
        {"lower_case_code_orders", ReportePedidosUnidadDeclaration(), {}},
        {"lower_case_code_tickets", ReporteInfraccionesUnidadDeclaration(),
         ReporteInfraccionesUnidadRecord()},
        {"lower_case_code_log", ReporteBitacoraUnidadDeclaration(), ReporteBitacoraUnidadRecord()},
        {"lower_case_code_accidents", ReporteSiniestrosUnidadDeclaration(), ReporteSiniestrosUnidadRecord()},
    };
    // March 1 to 31 holds every record's date of March 5, so only the code range U1..U1 decides
    // which vehicle prints.
    const MemoryValues globals = testing::rangeValues(march(1), march(31), "U1", "U1");
    for (const auto& family : families) {
        // The trace labels each failure with the family's name, which is also the name of its
        // golden.
        SCOPED_TRACE(family.name);
        testing::expectReportGolden(t(), family.report, globals, {.name = family.name}, family.takeRecord);
    }
}

} // namespace
} // namespace karvento::reports
