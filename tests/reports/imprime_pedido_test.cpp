#include "dictionary/storage_fixture.h"
#include "golden.h"
#include "reports/engine/memory_record_source.h"
#include "reports/imprime_pedido.h"
#include "runtime/clock_time.h"
#include "runtime/date.h"

#include <gtest/gtest.h>

namespace karvento::reports {
namespace {

// The order printout over orders made in the test through the dictionary: each prints the order of the
// line left in the DATOSPEDIDO buffer, as the order list leaves it.
class ImprimePedidoTest : public karvento::testing::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        session = std::make_unique<Session>(dir.string());
        for (FileManager* file : {&t().Access.DATOSPEDIDO, &t().Access.PEDIDOS, &t().Access.CLIENTES,
                                  &t().Access.CHOFERES, &t().Access.UNIDADES, &t().Access.PRODUCTO})
            file->Open();
    }
    void TearDown() override {
        session.reset();
        StorageTest::TearDown();
    }
    Session& t() { return *session; }

    struct Order {
        const char* vehicle;
        const char* driver;
        const char* customer;
        const char* address1;
        const char* address2;
    };
    void addOrder(const Order& o) {
        ASSERT_EQ(t().Access.PEDIDOS.PrimeRecord(), 0);
        t().PED.FECHA = dayNumber(2007, 3, 5);
        t().PED.HORA = timeOfDay(17, 30);
        t().PED.UNIDAD = o.vehicle;
        t().PED.CHOFER = o.driver;
        t().PED.CLIENTE = o.customer;
        t().PED.DOMICILIO_1 = o.address1;
        t().PED.DOMICILIO_2 = o.address2;
        t().PED.ELABORO = "Ana";
        ASSERT_EQ(t().Access.PEDIDOS.Insert(), 0);
    }
    void addLine(int order, const std::string& product, const char* quantity) {
        t().DAT.clear();
        t().DAT.FOLIO = order;
        t().DAT.PRODUCTO = product;
        t().DAT.CANTIDAD = *Decimal::parse(quantity);
        ASSERT_EQ(t().Access.DATOSPEDIDO.Insert(), 0);
    }
    // A line of the order in the buffer, as the list leaves its highlighted line there; the other
    // buffers hold what another window left.
    void holdLineOf(int order, const char* product) {
        t().DAT.clear();
        t().DAT.FOLIO = order;
        t().DAT.PRODUCTO = product;
        t().PED.clear();
        t().PED.FOLIO = 99;
        t().CHO.clear();
        t().CHO.NOMBRE = "left by another window";
    }

    std::unique_ptr<Session> session;
};

// Three lines of one order and a line of another; an order over two pages ("Order" and the company on
// both, its head once); an order with no driver; one with no second address line.
TEST_F(ImprimePedidoTest, PrintsTheOrderOfTheLineInTheBuffer) {
    const struct {
        const char *code, *name;
    } products[] = {
        {"CEM-50", "Cemento gris 50 kg"}, {"VAR-38", "Varilla corrugada 3/8"}, {"ARE-M3", "Arena"}};
    for (const auto& p : products) {
        t().PROD.clear();
        t().PROD.CLAVE = p.code;
        t().PROD.DESCRIPCION = p.name;
        t().PROD.UNIDAD_DE_VENTA = "Pieza";
        ASSERT_EQ(t().Access.PRODUCTO.Insert(), 0);
    }
    t().CLI.clear();
    t().CLI.CLAVE = "K1";
    t().CLI.NOMBRE = "Materiales y Acabados del Noreste, S.A. de C.V.";
    ASSERT_EQ(t().Access.CLIENTES.Insert(), 0);
    t().CHO.clear();
    t().CHO.CLAVE = "C1";
    t().CHO.NOMBRE = "Mario Lopez";
    ASSERT_EQ(t().Access.CHOFERES.Insert(), 0);
    t().UNI.clear();
    t().UNI.CLAVE = "V1";
    t().UNI.DESCRIPCION = "Torton blanco";
    ASSERT_EQ(t().Access.UNIDADES.Insert(), 0);

    addOrder({"V1", "C1", "K1", "Av. Constitucion 400", "Col. Centro"}); // 1: three lines
    addOrder({"V1", "C1", "K1", "Carretera a Laredo km 9", "Escobedo"}); // 2: forty lines
    addOrder({"V1", "", "K1", "Hidalgo 120", "Col. Obrera"});            // 3: no driver
    addOrder({"V1", "C1", "ZZ", "Juarez 4", ""});                        // 4: no second line, no customer
    addLine(1, "CEM-50", "12");
    addLine(2, "VAR-38", "1");
    addLine(1, "VAR-38", "1234.5");
    addLine(3, "ARE-M3", "3");
    addLine(1, "XX-99", "0.25"); // a product not in the catalogue
    for (int i = 1; i <= 39; ++i)
        addLine(2, "ARE-M3", std::to_string(i).c_str());
    addLine(4, "CEM-50", "7");

    MemoryValues globals;
    globals.set("GLO:EMPRESA", FieldValue::text("Transportes del Norte"));
    const struct {
        const char* name;
        int order;
        const char* line;
        int pages;
    } cases[] = {{"imprime_pedido_three_lines", 1, "VAR-38", 1},
                 {"imprime_pedido_two_pages", 2, "ARE-M3", 2},
                 {"imprime_pedido_blank_driver", 3, "ARE-M3", 1},
                 {"imprime_pedido_blank_address", 4, "CEM-50", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        holdLineOf(c.order, c.line);
        testing::expectReportGolden(
            t(), ImprimePedidoDeclaration(), globals,
            {.name = c.name, .pages = c.pages, .pdf = c.pages > 1, .lookUps = ImprimePedidoLookUps(t())});
    }
}

} // namespace
} // namespace karvento::reports
