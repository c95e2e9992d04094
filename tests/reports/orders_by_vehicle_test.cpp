#include "dictionary/storage_fixture.h"
#include "golden.h"
#include "report_catalogues.h"
#include "reports/engine/memory_record_source.h"
#include "reports/orders_by_vehicle.h"
#include "runtime/clock_time.h"
#include "runtime/date.h"

namespace karvento::reports {
namespace {

struct Order {
    int folio;
    const char* vehicle;
    std::int32_t day, time;
    const char *customer, *driver;
    bool supplied;
};

std::int32_t march(int day) {
    return dayNumber(2026, 3, day);
}

// Orders of vehicles "1" and "10" within March and the codes "1".."5", one of them of an unknown
// customer; one a day after the range; one of vehicle "6", outside the codes; one of vehicle "2", which has
// no record.
void fillOrders(Session& t) {
    testing::addVehicles(t, {{"6", "Tractocamión Kenworth T680", "2021"},
                             {"1", "Camión Volvo FH 2019", "2019"},
                             {"10", "Pick-up Nissan NP300", "2018"}});
    testing::addDrivers(t, {{"C2", "Luis Mora Treviño"}, {"C1", "Ana Ruiz Salinas"}});
    t.Access.CLIENTES.Open();
    for (const auto& [code, name] :
         {std::pair{"CL1", "Abarrotes La Esperanza"}, {"CL2", "Ferretería Garza"}}) {
        t.CLI.clear();
        t.CLI.CLAVE = code;
        t.CLI.NOMBRE = name;
        t.Access.CLIENTES.Insert();
    }
    t.Access.CLIENTES.Close();
    const Order orders[] = {
        {42, "1", march(31), timeOfDay(9, 5), "CL1", "C1", true},
        {7, "1", dayNumber(2026, 4, 1), timeOfDay(10, 0), "CL2", "C2", true},
        {3, "10", march(5), timeOfDay(16, 30), "CLX", "C2", false},
        {8, "6", march(6), timeOfDay(11, 0), "CL1", "C1", true},
        {9, "10", march(1), timeOfDay(7, 45), "CL2", "C1", true},
        {11, "2", march(12), timeOfDay(13, 15), "CL1", "C9", false},
    };
    t.Access.PEDIDOS.Open();
    for (const Order& order : orders) {
        t.PED.clear();
        t.PED.UNIDAD = order.vehicle;
        t.PED.FECHA = order.day;
        t.PED.HORA = order.time;
        t.PED.CLIENTE = order.customer;
        t.PED.CHOFER = order.driver;
        t.PED.ENTREGADO = order.supplied ? 1 : 0;
        // The key numbers a new order itself; the order then takes the folio it had.
        ASSERT_EQ(t.Access.PEDIDOS.Insert(), Level::Benign);
        t.PED.FOLIO = order.folio;
        ASSERT_EQ(t.Access.PEDIDOS.Update(), Level::Benign);
    }
    t.Access.PEDIDOS.Close();
}

class OrdersByVehicle : public karvento::testing::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        session = std::make_unique<Session>(dir.string());
        fillOrders(*session);
    }
    void TearDown() override {
        session.reset();
        StorageTest::TearDown();
    }
    std::unique_ptr<Session> session;
};

// Vehicles "1", "10" and "2" (blank heading: no record) within "1".."5", each headed by its description
// and model year; folio 42 prints "0000000042" and its supplied box "[X]", an unsupplied one "[_]"; the
// order of the day after the range and the vehicle "6" are left out; no totals.
TEST_F(OrdersByVehicle, GroupsTheOrdersOfTheRangeByVehicle) {
    MemoryValues globals;
    globals.set("GLO:EMPRESA", FieldValue::text("Transportes del Norte"));
    globals.set("GLO:FECHA1", FieldValue::date(march(1)));
    globals.set("GLO:FECHA2", FieldValue::date(march(31)));
    globals.set("GLO:CLAVE1", FieldValue::text("1"));
    globals.set("GLO:CLAVE2", FieldValue::text("5"));
    reports::testing::expectReportGolden(*session, ReportePedidosUnidadDeclaration(), globals,
                                         {.name = "reporte_pedidos_unidad", .pdf = true});
}

} // namespace
} // namespace karvento::reports
