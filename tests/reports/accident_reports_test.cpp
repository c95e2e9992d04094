#include "dictionary/storage_fixture.h"
#include "filter_windows.h"
#include "golden.h"
#include "pdf_text.h"
#include "range_reports.h"
#include "report_catalogues.h"
#include "reports/accident_reports.h"
#include "reports/filtro_fecha_unidad.h"
#include "runtime/clock_time.h"
#include "runtime/date.h"

#include <QTemporaryDir>

namespace karvento::reports {
namespace {

using testing::bandsOf;
using testing::countOf;
using testing::textsOf;

struct Accident {
    std::int32_t date;
    int hour, minute;
    const char *vehicle, *driver, *insurer, *place, *kind;
    const char *damage, *covered, *deductible;
    std::string description;
};

std::int32_t february(int day) {
    return dayNumber(2026, 2, day);
}

// A description as long as the memo holds: sentences repeated up to 1,000 characters.
std::string longDescription() {
    const std::string sentence = "El tractocamión perdió el control en la curva mojada y golpeó la barrera "
                                 "central; el remolque quedó atravesado en dos carriles. ";
    std::string text;
    while (text.size() + sentence.size() <= 1000)
        text += sentence;
    return text + std::string(1000 - text.size(), 'x');
}

// Vehicles U1 and U2, drivers C1 and C2, insurers A1 (twice: the key allows it) and A2. The accidents name
// also a vehicle (U9), driver (C9) and insurer (A9) of no record, and one has no insurer. Stored out of
// order; the second's covered amount and deductible do not add up to its damage.
std::vector<Accident> accidents() {
    return {
        {february(10), 16, 40, "U2", "C2", "A2", "Av. Gonzalitos y Ruiz Cortines, Monterrey", "Colisión",
         "30000.00", "20000.00", "3000.00", longDescription()},
        {february(1), 8, 5, "U1", "C1", "A1", "Carretera 57 km 120, Saltillo", "Volcadura", "45000.00",
         "40500.00", "4500.00", "Volcadura en Carretera 57 km 120, Saltillo. Sin lesionados."},
        {dayNumber(2026, 1, 31), 12, 0, "U2", "C1", "A2", "Blvd. Díaz Ordaz, San Pedro", "Cristales",
         "2500.00", "2250.00", "250.00", "Parabrisas estrellado por una piedra."},
        {february(28), 23, 59, "U1", "C2", "", "Calle Hidalgo y Morelos, Apodaca", "Robo parcial", "8000.00",
         "0.00", "0.00", "Robo de espejos laterales durante la noche."},
        {dayNumber(2026, 3, 1), 7, 30, "U1", "C1", "A1", "Av. Universidad, San Nicolás", "Colisión",
         "12000.00", "10800.00", "1200.00", "Alcance por detrás en un semáforo."},
        {february(15), 11, 20, "U9", "C9", "A9", "Carretera 85 km 12, Escobedo", "Colisión", "5000.00",
         "4500.00", "500.00", "Golpe lateral al incorporarse a la carretera."},
    };
}

void add(Session& t, const Accident& a) {
    t.SIN.clear();
    t.SIN.FECHA = a.date;
    t.SIN.HORA = timeOfDay(a.hour, a.minute);
    t.SIN.UNIDAD = a.vehicle;
    t.SIN.CHOFER = a.driver;
    t.SIN.ASEGURADORA = a.insurer;
    t.SIN.LUGAR = a.place;
    t.SIN.TIPO = a.kind;
    t.SIN.MONTODANOS = *Decimal::parse(a.damage);
    t.SIN.MONTOCUBIERTO = *Decimal::parse(a.covered);
    t.SIN.MONTODEDUCIBLE = *Decimal::parse(a.deductible);
    t.SIN.DESCRIPCION = a.description;
    ASSERT_EQ(t.Access.SINIESTR.Insert(), 0);
}

// Stores the vehicles, drivers and insurers that the accidents name, and opens the accidents' table.
void addNames(Session& t) {
    testing::addVehicles(t, {{"U1", "Tractocamión Kenworth T680"}, {"U2", "Camioneta Ford Transit"}});
    testing::addDrivers(t, {{"C1", "Ana Ruiz Salinas"}, {"C2", "Luis Mora Treviño"}});
    t.Access.ASEGURADORAS.Open();
    for (const auto& [code, name] : {std::pair{"A1", "Seguros del Norte"},
                                     {"A2", "Aseguradora Regia"},
                                     {"A1", "Seguros del Norte (duplicada)"}}) {
        t.ASE.clear();
        t.ASE.CLAVE = code;
        t.ASE.NOMBRE = name;
        ASSERT_EQ(t.Access.ASEGURADORAS.Insert(), 0);
    }
    t.Access.SINIESTR.Open();
}

class AccidentReports : public testing::RangeReportTest {
protected:
    void SetUp() override {
        RangeReportTest::SetUp();
        addNames(t());
    }
    void add(const Accident& a) { reports::add(t(), a); }
    void addAll() {
        for (const Accident& a : accidents())
            add(a);
    }
};

// February by date: both ends of the range print, the day before and the day after do not; names of no
// record and a missing insurer print blank; the long description is cut to its box.
TEST_F(AccidentReports, ByDate) {
    addAll();
    reports::testing::expectReportGolden(
        t(), ReporteSiniestrosFechaDeclaration(), testing::rangeValues(february(1), february(28)),
        {.name = "reporte_siniestros_fecha", .pages = 2, .pdf = true}, ReporteSiniestrosFechaRecord());
}

// Two vehicles: a header before each one's accidents and no subtotal, one set of grand totals. The amounts
// print and add up as stored, though the second vehicle's covered amount and deductible do not make its
// damage. The vehicle of no record lies outside the range.
TEST_F(AccidentReports, ByVehicle) {
    addAll();
    reports::testing::expectReportGolden(t(), ReporteSiniestrosUnidadDeclaration(),
                                         testing::rangeValues(february(1), february(28), "U1", "U2"),
                                         {.name = "reporte_siniestros_unidad", .pages = 1},
                                         ReporteSiniestrosUnidadRecord());
}

TEST_F(AccidentReports, ByDriver) {
    addAll();
    reports::testing::expectReportGolden(t(), ReporteSiniestrosChoferDeclaration(),
                                         testing::rangeValues(february(1), february(28), "C1", "C2"),
                                         {.name = "reporte_siniestros_chofer", .pages = 1},
                                         ReporteSiniestrosChoferRecord());
}

// In English, with its own captions ("Totals", "Daamges:"). The accident without an insurer is not in the
// insurer key and the insurer of no record (A9) lies past the range.
TEST_F(AccidentReports, ByInsurer) {
    addAll();
    reports::testing::expectReportGolden(t(), ReporteSiniestrosAseguradoraDeclaration(),
                                         testing::rangeValues(february(1), february(28), "A1", "A2"),
                                         {.name = "reporte_siniestros_aseguradora", .pages = 1},
                                         ReporteSiniestrosAseguradoraRecord());
}

// Two insurers share the code A1: the accident of that code prints once, under the first of them in key
// order, and adds its amounts once.
TEST_F(AccidentReports, AnInsurerCodeHeldTwicePrintsTheAccidentOnce) {
    addAll();
    const std::vector<Page> r = pagesOf(ReporteSiniestrosAseguradoraDeclaration(),
                                        testing::rangeValues(february(1), february(28), "A1", "A1"),
                                        ReporteSiniestrosAseguradoraRecord());
    ASSERT_EQ(r.size(), 1u);
    const Page page = r[0];
    EXPECT_EQ(textsOf(page, BandKind::GroupHeader),
              (std::vector<std::string>{"Company:", "Seguros del Norte"}));
    EXPECT_EQ(countOf(page, BandKind::Detail), 1);
    const std::vector<std::string> totals = textsOf(page, BandKind::GrandTotal);
    EXPECT_EQ(totals, (std::vector<std::string>{"Totals", "Daamges:", "45,000.00", "Coverage:", "40,500.00",
                                                "Deductible:", "4,500.00"}));
    const std::vector<std::string> detail = textsOf(page, BandKind::Detail);
    EXPECT_EQ(std::count(detail.begin(), detail.end(), "Seguros del Norte (duplicada)"), 0);
}

// The description fills the box's width and stops at the last whole line that fits its height: the lines
// shown are the text's beginning, and none passes the box's foot.
TEST_F(AccidentReports, ALongDescriptionIsCutToItsBox) {
    add(accidents()[0]);
    const std::vector<Page> r =
        pagesOf(ReporteSiniestrosUnidadDeclaration(),
                testing::rangeValues(february(1), february(28), "U2", "U2"), ReporteSiniestrosUnidadRecord());
    ASSERT_EQ(r.size(), 1u);
    const std::vector<testing::PrintedBand> bands = bandsOf(r[0]);
    const auto detail = std::find_if(
        bands.begin(), bands.end(), [](const testing::PrintedBand& b) { return b.kind == BandKind::Detail; });
    ASSERT_NE(detail, bands.end());
    std::vector<PageItem> lines;
    for (const PageItem& item : detail->items)
        if (item.rect.width == 4600) lines.push_back(item);
    ASSERT_GE(lines.size(), 2u);
    const int top = lines.front().rect.y;
    std::string shown;
    for (const PageItem& line : lines) {
        EXPECT_LE(line.rect.y + line.rect.height, top + 500);
        shown += (shown.empty() ? "" : " ") + line.text;
    }
    const std::string description = longDescription();
    EXPECT_LT(shown.size(), description.size());
    EXPECT_EQ(description.substr(0, shown.size()), shown);
}

// What the code ranges take in: both ends, a reversed range (the header and three zero sums, no group), a
// blank range (only blank codes, which the insurer key leaves out).
TEST_F(AccidentReports, CodeRanges) {
    addAll();
    const struct {
        ReportDeclaration report;
        ReportRun::TakeRecord step;
        const char *first, *last;
        int groups, accidents;
        const char* damage;
    } cases[] = {
        {ReporteSiniestrosUnidadDeclaration(), ReporteSiniestrosUnidadRecord(), "U1", "U1", 1, 2,
         "53,000.00"},
        {ReporteSiniestrosUnidadDeclaration(), ReporteSiniestrosUnidadRecord(), "u2", "U9", 2, 2,
         "35,000.00"},
        {ReporteSiniestrosUnidadDeclaration(), ReporteSiniestrosUnidadRecord(), "U2", "U1", 0, 0, "0.00"},
        {ReporteSiniestrosChoferDeclaration(), ReporteSiniestrosChoferRecord(), "C2", "C2", 1, 2,
         "38,000.00"},
        {ReporteSiniestrosChoferDeclaration(), ReporteSiniestrosChoferRecord(), "", "", 0, 0, "0.00"},
        {ReporteSiniestrosAseguradoraDeclaration(), ReporteSiniestrosAseguradoraRecord(), "A1", "A9", 3, 3,
         "80,000.00"},
        {ReporteSiniestrosAseguradoraDeclaration(), ReporteSiniestrosAseguradoraRecord(), "", "", 0, 0,
         "0.00"},
    };
    for (const auto& c : cases) {
        const std::string name = c.report.layout.procedureName + " " + c.first + ".." + c.last;
        const std::vector<Page> r =
            pagesOf(c.report, testing::rangeValues(february(1), february(28), c.first, c.last), c.step);
        ASSERT_EQ(r.size(), 1u) << name;
        const Page page = r[0];
        EXPECT_EQ(countOf(page, BandKind::GroupHeader), c.groups) << name;
        EXPECT_EQ(countOf(page, BandKind::Detail), c.accidents) << name;
        EXPECT_EQ(countOf(page, BandKind::GroupFooter), 0) << name;
        const std::vector<std::string> totals = textsOf(page, BandKind::GrandTotal);
        ASSERT_EQ(totals.size(), 7u) << name;
        EXPECT_EQ(totals[2], c.damage) << name;
    }
}

// A date range that holds nothing in a table that holds accidents: one page with the header and three
// zero sums. A table without accidents gives no page at all.
TEST_F(AccidentReports, NothingInTheRangeAndNothingAtAll) {
    const std::vector<Page> empty =
        pagesOf(ReporteSiniestrosFechaDeclaration(), testing::rangeValues(february(1), february(28)),
                ReporteSiniestrosFechaRecord());
    EXPECT_TRUE(empty.empty());

    addAll();
    const std::vector<Page> reversed =
        pagesOf(ReporteSiniestrosFechaDeclaration(), testing::rangeValues(february(28), february(1)),
                ReporteSiniestrosFechaRecord());
    ASSERT_EQ(reversed.size(), 1u);
    const Page page = reversed[0];
    EXPECT_EQ(countOf(page, BandKind::Detail), 0);
    EXPECT_EQ(
        textsOf(page, BandKind::GrandTotal),
        (std::vector<std::string>{"Totales:", "Daños:", "0.00", "Cobertura:", "0.00", "Deducible:", "0.00"}));
    EXPECT_EQ(textsOf(page, BandKind::PageHeader)[1], "Reporte de siniestros por fecha");
}

// The date-and-code filter's report 6 as the user runs it: Save in "Filter report", the preview, Save As
// PDF. Another window that changes the ranges while the report runs changes nothing in it. The PDF is a
// portrait letter page named after the accident report by date.
class AccidentReportWindows : public testing::FilterWindowTest {};

TEST_F(AccidentReportWindows, ByVehicleFromTheFilterToPdf) {
    addNames(*tables);
    for (const Accident& a : accidents())
        add(*tables, a);
    for (FileManager* file : {&tables->Access.ASEGURADORAS, &tables->Access.SINIESTR})
        file->Close();
    QWidget* window =
        open([] { FiltroFechaUnidad(6, QStringLiteral("Unidades")); }, QStringLiteral("Filter report"));
    ASSERT_NE(window, nullptr);
    save(window, {QStringLiteral("1/02/2026"), QStringLiteral("28/02/2026"), QStringLiteral("U1"),
                  QStringLiteral("U2")});
    GLO.FECHA1 = dayNumber(2026, 2, 20);
    GLO.CLAVE2 = "U1";
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("accidents.pdf"));
    previewToPdf(window, pdf);
    close(window);

    const QString text = testing::pdfPageTexts(pdf).join(QLatin1Char(' ')).simplified();
    for (const char* shown : {"Reporte de siniestros por unidad", "1/02/2026 - 28/02/2026",
                              "Tractocamión Kenworth T680", "Camioneta Ford Transit", "Volcadura",
                              "Robo parcial", "Totales:", "83,000.00", "60,500.00", "7,500.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << " in " << text.toStdString();
    testing::expectPdfInformation(pdf, QStringLiteral("612 x 792"), QStringLiteral("ReporteSiniestrosFecha"),
                                  QStringLiteral("Selvarondika"));
}

} // namespace
} // namespace karvento::reports
