#include "range_reports.h"
#include "reports/engine/text_metrics.h"
#include "reports/order_reports.h"
#include "reports/ticket_reports.h"
#include "reports/trip_reports.h"
#include "runtime/clock_time.h"

namespace karvento::reports {
namespace {

using testing::march;

// Names and texts at the full length of their fields (40 characters each).
const char* kDriver = "María Guadalupe Villarreal de Montemayor";
const char* kCause = "ESTACIONARSE EN LUGAR PROHIBIDO DE NOCHE";
const char* kVehicle = "Tractocamión Kenworth T880 con Remolques";

// A trip, a ticket and an order whose driver, cause and vehicle fill their fields.
class FullLengthTexts : public testing::RangeReportTest {
protected:
    void SetUp() override {
        RangeReportTest::SetUp();
        addVehicles({{"U1", kVehicle, "2019"}});
        addNamed(t().Access.CHOFERES, t().CHO.CLAVE, t().CHO.NOMBRE, {{"C1", kDriver}});

        t().Access.VIAJES.Open();
        t().VIA.clear();
        t().VIA.REFERENCIA = "V001";
        t().VIA.UNIDAD = "U1";
        t().VIA.CHOFER = "C1";
        t().VIA.INICIO = march(5);
        t().VIA.FIN = march(6);
        t().VIA.ORIGEN = "San Pedro Garza García, Nuevo León, Méx";
        t().VIA.DESTRINO = "Monterrey";
        t().VIA.TOTALENTREGAS = testing::amount("10.00");
        t().VIA.TOTALGASTOS = testing::amount("1.00");
        testing::storeAsItStands(t().Access.VIAJES);

        t().Access.INFRACCI.Open();
        t().INF.clear();
        t().INF.DOCUMENTO = "B001";
        t().INF.FECHA = march(5);
        t().INF.UNIDAD = "U1";
        t().INF.CHOFER = "C1";
        t().INF.MOTIVO = kCause;
        t().INF.IMPORTE = testing::amount("2500.00");
        ASSERT_EQ(t().Access.INFRACCI.Insert(), 0);

        t().Access.PEDIDOS.Open();
        t().PED.clear();
        t().PED.UNIDAD = "U1";
        t().PED.FECHA = march(5);
        t().PED.HORA = timeOfDay(9, 30);
        t().PED.CHOFER = "C1";
        t().PED.ENTREGADO = 1;
        ASSERT_EQ(t().Access.PEDIDOS.Insert(), 0);
    }
};

// Each text is cut to the characters that fit its box, from its start, so it no longer runs over the next
// column: the driver into the other city of the trips by destination, the driver and the cause of the
// tickets into each other and the fine, the vehicle of the orders into the supplied box.
TEST_F(FullLengthTexts, ANameIsCutAtItsBox) {
    const struct {
        const char* name;
        ReportDeclaration report;
        ReportRun::TakeRecord takeRecord;
        std::vector<const char*> cut;
    } reports[] = {
        {"full_length_trips_by_destination", ReporteViajesDestinoDeclaration(), {}, {kDriver}},
        {"full_length_tickets_by_vehicle",
         ReporteInfraccionesUnidadDeclaration(),
         ReporteInfraccionesUnidadRecord(),
         {kDriver, kCause}},
        {"full_length_orders_by_driver", ReportePedidosChoferDeclaration(), {}, {kVehicle}},
    };
    // Vehicles and drivers have codes of their own: one range takes in both.
    const MemoryValues globals = testing::rangeValues(march(1), march(31), "C1", "U1");
    TextMetrics metrics;
    for (const auto& r : reports) {
        SCOPED_TRACE(r.name);
        testing::expectReportGolden(t(), r.report, globals, {.name = r.name, .pdf = true}, r.takeRecord);
        const std::vector<Page> pages = pagesOf(r.report, globals, r.takeRecord);
        ASSERT_EQ(pages.size(), 1u);
        for (const std::string full : r.cut) {
            const auto shown =
                std::find_if(pages[0].items.begin(), pages[0].items.end(), [&](const PageItem& i) {
                    return i.kind == ItemKind::Text && !i.text.empty() && full.starts_with(i.text) &&
                           i.rect.width > 0;
                });
            ASSERT_NE(shown, pages[0].items.end()) << full;
            EXPECT_LT(shown->text.size(), full.size()) << full;
            EXPECT_LE(metrics.width(FontSpec{}, shown->text), shown->rect.width) << shown->text;
            EXPECT_GT(metrics.width(FontSpec{}, shown->text), shown->rect.width - 150)
                << "cut at the box's edge";
        }
    }
}

} // namespace
} // namespace karvento::reports

namespace karvento::reports {
namespace {

// The layout measures only a text that could be wider than its box: one with more bytes than the box
// holds widths of 1.05 em. No character of the serving fonts is wider than that for each of its bytes.
TEST(FittedTexts, NoCharacterIsWiderThanTheLayoutAssumes) {
    TextMetrics metrics;
    for (const char* face : {"Arial", "MS Sans Serif", "Times New Roman", "Courier New"}) {
        for (const bool bold : {false, true}) {
            const FontSpec font{.face = face, .points = 8, .bold = bold};
            const double em = 8 * 1000.0 / 72.0;
            for (char32_t c = 0x20; c < 0x250; ++c) {
                if (c >= 0x7F && c < 0xA0) continue;
                const QString character = QString::fromUcs4(&c, 1);
                const std::string utf8 = character.toStdString();
                EXPECT_LE(metrics.width(font, utf8), double(utf8.size()) * 1.05 * em)
                    << face << (bold ? " bold " : " ") << utf8;
            }
        }
    }
}

} // namespace
} // namespace karvento::reports
