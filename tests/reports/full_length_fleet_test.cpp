/*
 * Runs every declared report over a generated fleet whose text fields and memos are padded to full
 * length. It checks that each drawn text fits its box and that group headers and footers stay with
 * their lines. The fixture generates the fleet, then walks each table's file and rewrites its
 * records through atFullLength. The test opens the order-line file so the order printout finds a
 * line in its buffer. It then drives each report from open through takeEvent to finish and
 * inspects the pages of its document.
 */
#include "dictionary/storage_fixture.h"
#include "dictionary/tables.h"
#include "fleet/fleet_fixture.h"
#include "reports/accident_reports.h"
#include "reports/catalogue_listings.h"
#include "reports/engine/memory_record_source.h"
#include "reports/engine/table_record_source.h"
#include "reports/engine/text_metrics.h"
#include "reports/fuel_reports.h"
#include "reports/imprime_pedido.h"
#include "reports/log_reports.h"
#include "reports/order_reports.h"
#include "reports/orders_by_vehicle.h"
#include "reports/repair_reports.h"
#include "reports/servicios_pendientes.h"
#include "reports/ticket_reports.h"
#include "reports/trip_reports.h"
#include "runtime/date.h"
#include "runtime/utf8.h"

namespace karvento::reports {
namespace {

// The text filled up to `size` characters with capital W, the widest letter, after what it held.
std::string atFullLength(const std::string& text, int size) {
    std::string full = text;
    // Counts code points, not bytes, so a two-byte accented letter counts once. The loop has no
    // step of its own: nextCodePoint must move i past each code point, or the loop never ends.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < full.size();) {
        nextCodePoint(full, i);
        ++characters;
    }
    // The space keeps the filler apart from the text as a word, and is skipped for empty or full
    // text. With size 6, "Ana" becomes "Ana " and then "Ana WW"; with size 4, "abc" becomes "abc "
    // with no W; empty text of size 3 becomes "WWW".
    if (!full.empty() && characters < std::size_t(size)) {
        full += ' ';
        ++characters;
    }
    // std::max keeps the count at zero for text already at or past size, so such text comes back
    // unchanged.
    full.append(std::size_t(std::max(0, size - int(characters))), 'W');
    return full;
}

// A generated fleet whose every text field, memos included, is filled to its full length. Codes are filled
// alike in every table, so the joins on them still find their records.
class FullLengthFleet : public karvento::testing::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        // A small fleet with a fixed seed, so every run fills and checks the same records.
        FleetOptions o;
        o.directory = dir.string();
        o.vehicles = 4;
        o.years = 1;
        o.seed = 3;
        o.today = dayNumber(2025, 6, 30);
        o.fuelLoadsPerVehicleYear = 12;
        generateFleet(o);
        session = std::make_unique<Session>(dir.string());
        // Each file is walked once, through the table not marked as sharing another's file;
        // encrypted tables keep their generated texts.
        for (const TableDef* table : allTables())
            if (!table->sharesFileOf && !table->encrypted) fillTexts(session->access(*table));
    }
    void TearDown() override {
        session.reset();
        StorageTest::TearDown();
    }

    static void fillTexts(FileManager& file) {
        // A failed ASSERT here ends only this function: SetUp goes on with the next table, and the
        // failure is still reported.
        ASSERT_EQ(file.Open(), 0) << file.fileName();
        Record& record = file.buffer();
        // Set, then Next until it returns nonzero, visits the records in turn; each is changed in
        // the buffer and stored back with Update.
        file.Set();
        while (file.Next() == 0) {
            for (int i = 0; i < record.fieldCount(); ++i) {
                Field& field = record.field(i);
                if (field.type() == FieldType::String) field = atFullLength(field.text(), field.size());
            }
            // A table without a memo gives null here and is left alone.
            if (Field* memo = record.memo()) *memo = atFullLength(memo->text(), memo->size());
            ASSERT_EQ(file.Update(), 0) << file.fileName();
        }
        file.Close();
    }

    std::unique_ptr<Session> session;
};

// One entry of the run list: a name for the trace, the declared layout and view, and a per-record
// step left empty where a report has none.
struct Report {
    const char* name;
    ReportDeclaration declaration;
    ReportRun::TakeRecord takeRecord = {};
};

std::vector<Report> everyReport() {
    return {
        {"ReporteCargasEstacion", ReporteCargasEstacionDeclaration()},
        {"ReporteCargasFecha", ReporteCargasFechaDeclaration()},
        {"ReporteCargasFecha1", ReporteCargasFecha1Declaration()},
        {"ReporteCargasUnidad", ReporteCargasUnidadDeclaration()},
        {"ReporteRendimientos", ReporteRendimientosDeclaration()},
        {"ReporteAseguradoras", ReporteAseguradorasDeclaration()},
        {"ReporteChoferes", ReporteChoferesDeclaration()},
        {"ReporteEstaciones", ReporteEstacionesDeclaration()},
        {"ReporteTalleres", ReporteTalleresDeclaration()},
        {"ReporteDeUnidades", ReporteDeUnidadesDeclaration()},
        {"ReporteReparacionCat", ReporteReparacionCatDeclaration()},
        {"ReporteReparacionTaller", ReporteReparacionTallerDeclaration()},
        {"ReporteReparacionUnidad", ReporteReparacionUnidadDeclaration()},
        {"ReportePedidosChofer", ReportePedidosChoferDeclaration()},
        {"ReportePedidosCliente", ReportePedidosClienteDeclaration()},
        {"ReportePedidosFecha", ReportePedidosFechaDeclaration()},
        {"ReportePedidosUnidad", ReportePedidosUnidadDeclaration()},
        {"ImprimePedido", ImprimePedidoDeclaration()},
        {"ReporteServiciosPendientes", ReporteServiciosPendientesDeclaration(),
         ReporteServiciosPendientesRecord()},
        {"ReporteBitacoraFecha", ReporteBitacoraFechaDeclaration(), ReporteBitacoraFechaRecord()},
        {"ReporteBitacoraUnidad", ReporteBitacoraUnidadDeclaration(), ReporteBitacoraUnidadRecord()},
        {"ReporteBitacoraChofer", ReporteBitacoraChoferDeclaration(), ReporteBitacoraChoferRecord()},
        {"ReporteViajesFecha", ReporteViajesFechaDeclaration()},
        {"ReporteViajesUnidad", ReporteViajesUnidadDeclaration()},
        {"ReporteViajesChofer", ReporteViajesChoferDeclaration()},
        {"ReporteViajesDestino", ReporteViajesDestinoDeclaration()},
        {"ReporteViajesOrigen", ReporteViajesOrigenDeclaration()},
        {"ReporteInfraccionesFecha", ReporteInfraccionesFechaDeclaration(), ReporteInfraccionesFechaRecord()},
        {"ReporteInfraccionesPendientes", ReporteInfraccionesPendientesDeclaration(),
         ReporteInfraccionesPendientesRecord()},
        {"ReporteInfraccionesUnidad", ReporteInfraccionesUnidadDeclaration(),
         ReporteInfraccionesUnidadRecord()},
        {"ReporteInfraccionesChofer", ReporteInfraccionesChoferDeclaration(),
         ReporteInfraccionesChoferRecord()},
        {"ReporteSiniestrosFecha", ReporteSiniestrosFechaDeclaration(), ReporteSiniestrosFechaRecord()},
        {"ReporteSiniestrosUnidad", ReporteSiniestrosUnidadDeclaration(), ReporteSiniestrosUnidadRecord()},
        {"ReporteSiniestrosChofer", ReporteSiniestrosChoferDeclaration(), ReporteSiniestrosChoferRecord()},
        {"ReporteSiniestrosAseguradora", ReporteSiniestrosAseguradoraDeclaration(),
         ReporteSiniestrosAseguradoraRecord()},
    };
}

// Every report over the whole fleet: every text lies within its control's box (a text without a box is as
// wide as itself), no page ends with a group header and none opens with a group footer.
TEST_F(FullLengthFleet, EveryReportDrawsEveryTextInsideItsBox) {
    // The company name is padded to 60 characters; the date and code bounds feed the reports'
    // ranges.
    MemoryValues globals;
    globals.set("GLO:EMPRESA", FieldValue::text(atFullLength("Transportes del Norte", 60)));
    globals.set("GLO:FECHA1", FieldValue::date(0));
    globals.set("GLO:FECHA2", FieldValue::date(dayNumber(2099, 12, 31)));
    globals.set("GLO:CLAVE1", FieldValue::text(""));
    globals.set("GLO:CLAVE2", FieldValue::text("ZZZZZZZZZZ"));
    // The order printout prints the order of the line in the lines' buffer.
    Session& t = *session;
    ASSERT_EQ(t.Access.DATOSPEDIDO.Open(), 0);
    t.Access.DATOSPEDIDO.Set();
    // Next must return 0, so the fleet needs at least one order line; the file stays open with
    // that line in its buffer while every report runs.
    ASSERT_EQ(t.Access.DATOSPEDIDO.Next(), 0);

    TextMetrics metrics;
    for (const Report& report : everyReport()) {
        SCOPED_TRACE(report.name);
        TableRecordSource records(t, report.declaration.view, globals);
        ASSERT_EQ(records.error(), "");
        ReportRun run(report.declaration.layout, records, globals, report.declaration.view.progressField);
        if (report.takeRecord) run.setTakeRecord(report.takeRecord);
        // Only the order printout gets look-ups, built over the same session.
        if (std::string_view(report.name) == "ImprimePedido") run.setLookUps(ImprimePedidoLookUps(t));
        ASSERT_TRUE(run.open());
        // takeEvent is called until the state leaves Looping, which runs the whole report in one
        // go.
        while (run.takeEvent([] { return 0LL; }) == ReportRun::State::Looping) {
        }
        ASSERT_TRUE(run.finish());
        const ReportDocument& document = run.document();
        ASSERT_GT(document.pages.count(), 0);
        int texts = 0;
        for (int p = 0; p < document.pages.count(); ++p) {
            const Page page = document.pages.page(p);
            std::vector<BandKind> body;
            // body keeps the page's bands in order, without page header and footer, so its ends
            // are the first and last bands of the page body.
            for (const PageItem& item : page.items) {
                if (item.kind == ItemKind::BandBegin && item.band != BandKind::PageHeader &&
                    item.band != BandKind::PageFooter)
                    body.push_back(item.band);
                // A text with no width has no box to fit and is not counted.
                if (item.kind != ItemKind::Text || item.rect.width <= 0) continue;
                ++texts;
                // Each item is measured in its own font from the document, so a bold or larger
                // face is measured as drawn.
                EXPECT_LE(metrics.width(document.fonts[item.font], item.text), item.rect.width)
                    << "page " << p + 1 << ": \"" << item.text << "\" in " << item.rect.width;
            }
            if (body.empty()) continue;
            EXPECT_NE(body.back(), BandKind::GroupHeader) << "page " << p + 1 << " ends with a group header";
            EXPECT_NE(body.front(), BandKind::GroupFooter)
                << "page " << p + 1 << " opens with a group footer";
        }
        // At least one boxed text must have been drawn, so the width check did not pass on
        // nothing.
        EXPECT_GT(texts, 0);
    }
}

} // namespace
} // namespace karvento::reports
