#include "range_reports.h"
#include "reports/order_reports.h"
#include "runtime/clock_time.h"
#include "runtime/time_format.h"

namespace karvento::reports {
namespace {

using testing::rangeValues;

struct Order {
    int folio, day, month, hour, minute;
    const char *vehicle, *driver, *customer;
    bool supplied;
};

// March 2026: orders 4 and 6 have no driver, order 5 the codes of no driver and no vehicle, order 6 of no
// customer; 7 and 8 lie outside March. Stored in the order of their numbers, which the table gives them.
const Order orders[] = {
    {1, 2, 3, 9, 5, "U1", "C1", "K1", true},   {2, 2, 3, 17, 30, "U2", "C2", "K2", false},
    {3, 15, 3, 10, 0, "U1", "C1", "K3", true}, {4, 31, 3, 8, 0, "U2", "", "K1", false},
    {5, 1, 3, 12, 15, "U9", "C9", "K2", true}, {6, 20, 3, 14, 45, "U1", "", "K9", false},
    {7, 28, 2, 11, 0, "U1", "C1", "K1", true}, {8, 1, 4, 11, 0, "U2", "C2", "K2", true},
};

class OrderReports : public testing::RangeReportTest {
protected:
    void SetUp() override {
        RangeReportTest::SetUp();
        setTimeFormat({':', true, true});
        addVehicles({{"U1", "Camión Volvo FH", ""}, {"U2", "Pick-up Nissan NP300", ""}});
        addNamed(t().Access.CHOFERES, t().CHO.CLAVE, t().CHO.NOMBRE,
                 {{"C1", "Ana Ruiz Salinas"}, {"C2", "Luis Mora Treviño"}});
        addNamed(t().Access.CLIENTES, t().CLI.CLAVE, t().CLI.NOMBRE,
                 {{"K1", "Abarrotes La Esperanza"},
                  {"K2", "Ferretería El Tornillo"},
                  {"K3", "Farmacia San José"}});
        t().Access.PEDIDOS.Open();
        for (const Order& o : orders) {
            t().PED.clear();
            t().PED.FECHA = dayNumber(2026, o.month, o.day);
            t().PED.HORA = timeOfDay(o.hour, o.minute);
            t().PED.UNIDAD = o.vehicle;
            t().PED.CHOFER = o.driver;
            t().PED.CLIENTE = o.customer;
            t().PED.ENTREGADO = o.supplied ? 1 : 0;
            ASSERT_EQ(t().Access.PEDIDOS.Insert(), 0);
            ASSERT_EQ(t().PED.FOLIO.toInt(), o.folio);
        }
    }
    void TearDown() override {
        setTimeFormat(kept);
        RangeReportTest::TearDown();
    }

    static MemoryValues march(const char* first, const char* last) {
        return rangeValues(dayNumber(2026, 3, 1), dayNumber(2026, 3, 31), first, last);
    }

    const TimeFormat kept = timeFormat();
};

// A group per driver headed by the name, no footer; both ends of the range included; the code of no driver
// heads its group with a blank name and the missing vehicle prints blank. Supplied orders show a marked box.
TEST_F(OrderReports, ByDriver) {
    testing::expectReportGolden(t(), ReportePedidosChoferDeclaration(), march("C1", "C9"),
                                {.name = "reporte_pedidos_chofer"});
}

// Both codes blank: only the orders without a driver, under a blank name.
TEST_F(OrderReports, ByDriverWithBothCodesBlank) {
    testing::expectReportGolden(t(), ReportePedidosChoferDeclaration(), march("", ""),
                                {.name = "reporte_pedidos_chofer_sin_chofer"});
}

// A group per customer: only the customer's code is tested, and the driver without a record prints blank.
TEST_F(OrderReports, ByCustomer) {
    testing::expectReportGolden(t(), ReportePedidosClienteDeclaration(), march("K1", "K2"),
                                {.name = "reporte_pedidos_cliente"});
}

// In date order, whatever the codes say.
TEST_F(OrderReports, ByDate) {
    testing::expectReportGolden(t(), ReportePedidosFechaDeclaration(), march("ZZ", "AA"),
                                {.name = "reporte_pedidos_fecha"});
}

TEST_F(OrderReports, WhatTheRangesTakeIn) {
    const struct {
        ReportDeclaration report;
        MemoryValues globals;
        long long orders;
    } cases[] = {
        {ReportePedidosChoferDeclaration(), march("C1", "C1"), 2},
        {ReportePedidosChoferDeclaration(), march("c2", "C2"), 1},
        {ReportePedidosChoferDeclaration(), march("", "C1"), 4},
        {ReportePedidosClienteDeclaration(), march("K3", "K9"), 2},
        {ReportePedidosClienteDeclaration(),
         rangeValues(dayNumber(2026, 2, 28), dayNumber(2026, 4, 1), "K1", "K2"), 6},
        {ReportePedidosFechaDeclaration(), rangeValues(dayNumber(2026, 3, 2), dayNumber(2026, 3, 2)), 2},
        {ReportePedidosFechaDeclaration(), rangeValues(dayNumber(2026, 4, 1), dayNumber(2026, 3, 1)), 0},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(run(cases[i].report, cases[i].globals), cases[i].orders) << "case " << i;
}

} // namespace
} // namespace karvento::reports
