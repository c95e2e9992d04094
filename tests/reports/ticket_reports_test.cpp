#include "dictionary/storage_fixture.h"
#include "filter_windows.h"
#include "golden.h"
#include "pdf_text.h"
#include "range_reports.h"
#include "reports/filtro_fechas.h"
#include "reports/ticket_reports.h"
#include "runtime/date.h"

#include <QTemporaryDir>

namespace karvento::reports {
namespace {

struct Ticket {
    const char* document;
    std::int32_t date;
    const char *vehicle, *driver, *place, *cause;
    const char* fine;
    int term;
    bool paid;
};

std::int32_t february(int day) {
    return dayNumber(2026, 2, day);
}

// Vehicles U1, U2 and U10, drivers C1 and C2; the tickets name also a vehicle (U7) and a driver (C9) of no
// record, a blank vehicle, and U1 with a trailing blank. Stored out of order.
const Ticket kTickets[] = {
    {"B004", february(28), "U2", "C2", "Av. Gonzalitos 300, Monterrey",
     "No respetar la luz roja del semáforo", "3100.00", 15, true},
    {"B001", dayNumber(2026, 1, 31), "U1", "C1", "Carretera Nacional km 12", "Exceso de velocidad", "2000.00",
     10, true},
    {"B002", february(1), "U1", "C1", "Av. Constitución y Zaragoza, Monterrey", "Exceso de velocidad",
     "2500.00", 30, true},
    {"B003", february(10), "U1 ", "C2", "Periférico Luis Echeverría, Saltillo", "Vuelta prohibida", "1200.50",
     10, false},
    {"B005", dayNumber(2026, 3, 1), "U10", "C1", "Blvd. Díaz Ordaz, San Pedro", "Luces en mal estado",
     "600.00", 15, true},
    {"B006", february(15), "", "C9", "Calle Hidalgo 45, Apodaca", "Obstruir la circulación", "800.00", 15,
     false},
    {"B007", february(12), "U7", "C1", "Av. Ruiz Cortines, Guadalupe", "Estacionarse en lugar prohibido",
     "950.00", 10, false},
    {"B008", dayNumber(2026, 1, 15), "U2", "C2", "Carretera a Laredo km 9, Escobedo",
     "No portar licencia de conducir", "1400.00", 30, false},
    {"B009", dayNumber(2026, 1, 20), "U10", "C1", "Av. Universidad 1200, San Nicolás",
     "Falta de verificación vehicular", "1750.00", 0, false},
    {"B010", february(20), "U10", "C2", "Av. Lázaro Cárdenas, San Pedro", "Circular en carril confinado",
     "2300.00", 15, false},
};

class TicketReports : public testing::RangeReportTest {
protected:
    void SetUp() override {
        RangeReportTest::SetUp();
        t().Access.INFRACCI.Open();
        addVehicles({{"U1", "Camión Volvo FH", "2019"},
                     {"U2", "Pick-up Nissan NP300", "2021"},
                     {"U10", "Camioneta Ford Transit", "2018"}});
        addNamed(t().Access.CHOFERES, t().CHO.CLAVE, t().CHO.NOMBRE,
                 {{"C1", "Ana Ruiz Salinas"}, {"C2", "Luis Mora Treviño"}});
    }
    void add(const Ticket& ticket) {
        t().INF.clear();
        t().INF.DOCUMENTO = ticket.document;
        t().INF.FECHA = ticket.date;
        t().INF.UNIDAD = ticket.vehicle;
        t().INF.CHOFER = ticket.driver;
        t().INF.LUGAR = ticket.place;
        t().INF.MOTIVO = ticket.cause;
        t().INF.IMPORTE = *Decimal::parse(ticket.fine);
        t().INF.PLAZO = ticket.term;
        t().INF.PAGADA = ticket.paid ? 1 : 0;
        ASSERT_EQ(t().Access.INFRACCI.Insert(), 0);
    }
    void addAll() {
        for (const Ticket& ticket : kTickets)
            add(ticket);
    }
};

using testing::bandsOf;
using testing::countOf;
using testing::textsOf;

// Tickets dated on either end of the range print, the day before and the day after do not. A paid ticket
// shows "PAG" right of its fine and counts in the total as an unpaid one does. A ticket of no vehicle or of
// an unknown one, or of an unknown driver, prints with the names blank. The range is the one the report
// took when it started: the program-wide values another window may set meanwhile do not count.
TEST_F(TicketReports, ByDateTakesBothEndsOfTheRange) {
    addAll();
    const auto kept = GLO;
    GLO.FECHA1 = dayNumber(2030, 1, 1);
    GLO.FECHA2 = dayNumber(2030, 1, 1);
    reports::testing::expectReportGolden(
        t(), ReporteInfraccionesFechaDeclaration(), testing::rangeValues(february(1), february(28)),
        {.name = "reporte_infracciones_fecha", .pages = 1, .pdf = true}, ReporteInfraccionesFechaRecord());
    GLO = kept;
}

// A first date after the last: nothing prints but the header and the zero total.
TEST_F(TicketReports, ByDateWithTheRangeReversedPrintsAZeroTotal) {
    addAll();
    reports::testing::expectReportGolden(
        t(), ReporteInfraccionesFechaDeclaration(), testing::rangeValues(february(28), february(1)),
        {.name = "reporte_infracciones_fecha_reversed", .pages = 1}, ReporteInfraccionesFechaRecord());
}

// Fines that add up past the 9,999,999.99 that the amount's picture holds: the grand total shows whole,
// widened to the left with its right edge where the fines' column ends.
TEST_F(TicketReports, AGrandTotalPastItsPictureShowsWhole) {
    for (const char* document : {"G1", "G2"})
        add({document, february(3), "U1", "C1", "Carretera Nacional km 12", "Exceso de dimensiones o de peso",
             "9999999.99", 15, false});
    add({"G3", february(4), "U2", "C2", "Carretera a Laredo km 9", "Exceso de dimensiones o de peso",
         "1234567.89", 15, true});
    reports::testing::expectReportGolden(
        t(), ReporteInfraccionesFechaDeclaration(), testing::rangeValues(february(1), february(28)),
        {.name = "reporte_infracciones_fecha_large_total", .pages = 1}, ReporteInfraccionesFechaRecord());

    const std::vector<Page> r =
        pagesOf(ReporteInfraccionesFechaDeclaration(), testing::rangeValues(february(1), february(28)),
                ReporteInfraccionesFechaRecord());
    std::optional<PageItem> fine, total;
    for (const testing::PrintedBand& band : bandsOf(r[0]))
        for (std::size_t i = 0; i < band.texts.size(); ++i) {
            if (band.kind == BandKind::Detail && band.texts[i] == "1234567.89") fine = band.items[i];
            if (band.kind == BandKind::GrandTotal && i == 1) total = band.items[i];
        }
    ASSERT_TRUE(fine && total);
    EXPECT_EQ(total->text, "21,234,567.87");
    EXPECT_EQ(total->rect.x + total->rect.width, fine->rect.x + fine->rect.width);
    EXPECT_LT(total->rect.x, fine->rect.x);
}

// Unpaid tickets of every date, oldest first, each due its term's days after its date (15/01/2026 and 30
// days: 14/02/2026; no term: the ticket's own date). Paid tickets are left out; the header has no range.
TEST_F(TicketReports, PendingTicketsWithTheirDueDates) {
    addAll();
    reports::testing::expectReportGolden(
        t(), ReporteInfraccionesPendientesDeclaration(), testing::rangeValues(0, 0),
        {.name = "reporte_infracciones_pendientes", .pages = 1}, ReporteInfraccionesPendientesRecord());
}

// A ticket without a date is due the day whose number is its term: 30 days from day 0 fall in 1801.
TEST_F(TicketReports, APendingTicketWithoutADateIsDueItsTermFromDayZero) {
    add({"B100", 0, "U1", "C1", "Sin lugar", "Vuelta prohibida", "700.00", 30, false});
    const std::vector<Page> r = pagesOf(ReporteInfraccionesPendientesDeclaration(),
                                        testing::rangeValues(0, 0), ReporteInfraccionesPendientesRecord());
    const std::vector<std::string> detail = textsOf(r[0], BandKind::Detail);
    EXPECT_NE(std::find(detail.begin(), detail.end(), "27/01/1801"), detail.end());
}

// The first and last vehicle code both "U1": the ticket stored as "U1 " counts as U1 and the two print as
// one group, whose total is the grand total; U10 lies past U1 and the blank vehicle is not in the view.
TEST_F(TicketReports, ByVehicleTakesACodeWithTrailingBlanks) {
    addAll();
    reports::testing::expectReportGolden(t(), ReporteInfraccionesUnidadDeclaration(),
                                         testing::rangeValues(february(1), february(28), "U1", "U1"),
                                         {.name = "reporte_infracciones_unidad", .pages = 1},
                                         ReporteInfraccionesUnidadRecord());
}

// What a vehicle range takes in over February: codes compare as text, U7 (no vehicle record) forms a
// group under a blank name, a blank range holds nothing (such tickets are not in the vehicle key), and a
// range that holds nothing still prints the header and a zero total.
TEST_F(TicketReports, ByVehicleRanges) {
    addAll();
    const struct {
        const char *first, *last;
        int groups, tickets;
        const char* total;
    } cases[] = {{"U1", "U1", 1, 2, "3,700.50"},  {"U1", "U1        ", 1, 2, "3,700.50"},
                 {"u1", "U1", 1, 2, "3,700.50"},  {"U1", "U9", 4, 5, "10,050.50"},
                 {"U10", "U2", 2, 2, "5,400.00"}, {"U2", "U1", 0, 0, "0.00"},
                 {"", "", 0, 0, "0.00"}};
    for (const auto& c : cases) {
        const std::vector<Page> r = pagesOf(ReporteInfraccionesUnidadDeclaration(),
                                            testing::rangeValues(february(1), february(28), c.first, c.last),
                                            ReporteInfraccionesUnidadRecord());
        ASSERT_EQ(r.size(), 1u) << c.first << ".." << c.last;
        const Page page = r[0];
        EXPECT_EQ(countOf(page, BandKind::GroupHeader), c.groups) << c.first << ".." << c.last;
        EXPECT_EQ(countOf(page, BandKind::Detail), c.tickets) << c.first << ".." << c.last;
        EXPECT_EQ(textsOf(page, BandKind::GrandTotal), (std::vector<std::string>{"Total:", c.total}))
            << c.first << ".." << c.last;
    }
}

// Two drivers, each a group of its tickets in date order with the sum of its fines; the sums add up to the
// grand total. The driver of no record (C9) lies outside the range.
TEST_F(TicketReports, ByDriverSumsEachDriver) {
    addAll();
    reports::testing::expectReportGolden(t(), ReporteInfraccionesChoferDeclaration(),
                                         testing::rangeValues(february(1), february(28), "C1", "C2"),
                                         {.name = "reporte_infracciones_chofer", .pages = 1},
                                         ReporteInfraccionesChoferRecord());
}

// A table without tickets gives no page at all; nor does the vehicle report when every ticket lacks a
// vehicle, since none is in its key.
TEST_F(TicketReports, NoTicketsNoPage) {
    const std::pair<ReportDeclaration, ReportRun::TakeRecord> reports[] = {
        {ReporteInfraccionesFechaDeclaration(), ReporteInfraccionesFechaRecord()},
        {ReporteInfraccionesPendientesDeclaration(), ReporteInfraccionesPendientesRecord()},
        {ReporteInfraccionesUnidadDeclaration(), ReporteInfraccionesUnidadRecord()},
        {ReporteInfraccionesChoferDeclaration(), ReporteInfraccionesChoferRecord()}};
    for (const auto& [report, step] : reports) {
        const std::vector<Page> r = pagesOf(report, testing::rangeValues(0, february(28), "", "zzz"), step);
        EXPECT_TRUE(r.empty()) << report.layout.procedureName;
    }
    add({"B200", february(2), "", "C1", "Calle Hidalgo 45", "Vuelta prohibida", "700.00", 15, false});
    EXPECT_TRUE(pagesOf(ReporteInfraccionesUnidadDeclaration(),
                        testing::rangeValues(0, february(28), "", "zzz"), ReporteInfraccionesUnidadRecord())
                    .empty());
}

// The date filter's report 2 as the user runs it: Save in "Filter report", the preview, Save As PDF. The
// PDF is a landscape letter page that reads back with the tickets of the range, and says which report
// family it comes from.
class TicketReportWindows : public testing::FilterWindowTest {};

TEST_F(TicketReportWindows, TicketsByDateFromTheDateFilterToPdf) {
    tables->Access.INFRACCI.Open();
    for (const Ticket& ticket : kTickets) {
        tables->INF.clear();
        tables->INF.DOCUMENTO = ticket.document;
        tables->INF.FECHA = ticket.date;
        tables->INF.UNIDAD = ticket.vehicle;
        tables->INF.IMPORTE = *Decimal::parse(ticket.fine);
        tables->INF.PAGADA = ticket.paid ? 1 : 0;
        ASSERT_EQ(tables->Access.INFRACCI.Insert(), 0);
    }
    tables->Access.INFRACCI.Close();
    QWidget* window = open([] { FiltroFechas(2); }, QStringLiteral("Filter report"));
    ASSERT_NE(window, nullptr);
    save(window, {QStringLiteral("1/02/2026"), QStringLiteral("12/02/2026")});
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("tickets.pdf"));
    previewToPdf(window, pdf);
    close(window);

    const QStringList pages = testing::pdfPageTexts(pdf);
    ASSERT_FALSE(pages.isEmpty());
    const QString text = pages[0].simplified();
    for (const char* document : {"B002", "B003", "B007"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(document))) << document;
    for (const char* document : {"B001", "B004", "B006"})
        EXPECT_FALSE(text.contains(QString::fromLatin1(document))) << document;
    EXPECT_TRUE(text.contains(QStringLiteral("2,500.00 PAG"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Total: 4,650.50"))) << text.toStdString();
    testing::expectPdfInformation(pdf, QStringLiteral("792 x 612"), QStringLiteral("FiltroInfraccionesFecha"),
                                  QStringLiteral("Selvarondika"));
}

} // namespace
} // namespace karvento::reports
