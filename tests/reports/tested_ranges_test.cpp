#include "range_reports.h"
#include "reports/accident_reports.h"
#include "reports/log_reports.h"
#include "reports/ticket_reports.h"
#include "runtime/clock_time.h"
#include "runtime/storage/table_file.h"

namespace karvento::reports {
namespace {

using testing::march;

// The reports that test a range on their key's field read only the records within it. Stored beside
// each other: codes on both sides of each end of the range, in both cases, and ends of it stored with
// trailing blanks (as a file written by another program may hold them).
class TestedRanges : public testing::RangeReportTest {
protected:
    static constexpr const char* kCodes[] = {"U0299", "u0300", "U0300",  "U03",   "U0450",
                                             "u0499", "U0499", "U04990", "U0500", "U1"};

    void SetUp() override {
        RangeReportTest::SetUp();
        addNamed(t().Access.CHOFERES, t().CHO.CLAVE, t().CHO.NOMBRE,
                 {{"u0300", "Ana Ruiz Salinas"}, {"U0499", "Luis Mora Treviño"}});
        addNamed(t().Access.ASEGURADORAS, t().ASE.CLAVE, t().ASE.NOMBRE, {{"U0450", "Seguros del Norte"}});
        addVehicles({{"U0300", "Camión Volvo FH", "2019"}, {"U0499", "Pick-up Nissan NP300", "2021"}});
        int day = 1;
        for (const char* code : kCodes) {
            for (const int shift : {0, 20}) {
                addTicket(code, march(day + shift));
                addLogEntry(code, march(day + shift));
                addAccident(code, march(day + shift));
            }
            ++day;
        }
        // "U0300  " and "u0499 " as stored by another program: right-trimmed, they equal the ends.
        for (FileManager* file : {&t().Access.INFRACCI, &t().Access.BITACORA, &t().Access.SINIESTR})
            for (const char* field : {"UNIDAD", "CHOFER"})
                padCodes(*file, field);
    }

    void padCodes(FileManager& file, const char* column) {
        ASSERT_EQ(file.UseFile(), 0);
        storage::Connection& c = file.file().connection();
        storage::Statement& pad = c.prepare("UPDATE \"" + file.def().sqlTable + "\" SET \"" + column +
                                            "\" = ? || ? WHERE \"" + column + "\" = ? COLLATE BINARY");
        for (const char* code : {"U0300", "u0499"}) {
            const storage::Using s(pad);
            pad.bind(1, std::string_view(code));
            pad.bind(2, std::string_view(code[0] == 'U' ? "  " : " "));
            pad.bind(3, std::string_view(code));
            ASSERT_EQ(pad.step(), SQLITE_DONE) << c.errorText();
        }
    }
    void addTicket(const char* code, std::int32_t date) {
        t().Access.INFRACCI.Open();
        t().INF.clear();
        t().INF.DOCUMENTO = std::string("B-") + code;
        t().INF.FECHA = date;
        t().INF.UNIDAD = code;
        t().INF.CHOFER = code;
        t().INF.IMPORTE = testing::amount("100.00");
        ASSERT_EQ(t().Access.INFRACCI.Insert(), 0);
    }
    void addLogEntry(const char* code, std::int32_t date) {
        t().Access.BITACORA.Open();
        t().BIT.clear();
        t().BIT.FECHA = date;
        t().BIT.HORA = timeOfDay(8, 0);
        t().BIT.UNIDAD = code;
        t().BIT.CHOFER = code;
        t().BIT.NOTA = std::string("Entry of ") + code + ".";
        ASSERT_EQ(t().Access.BITACORA.Insert(), 0);
    }
    void addAccident(const char* code, std::int32_t date) {
        t().Access.SINIESTR.Open();
        t().SIN.clear();
        t().SIN.FECHA = date;
        t().SIN.UNIDAD = code;
        t().SIN.CHOFER = code;
        t().SIN.ASEGURADORA = code;
        t().SIN.MONTODANOS = testing::amount("1000.00");
        t().SIN.DESCRIPCION = std::string("Accident of ") + code + ".";
        ASSERT_EQ(t().Access.SINIESTR.Insert(), 0);
    }

    // What a run shows: whether it read any record, the texts of its bands page by page, and the
    // progress limits.
    struct Shown {
        bool opened = false;
        std::vector<std::vector<testing::PrintedBand>> pages;
        std::string first, last;
        long long read = 0;
    };
    Shown shown(const ReportDeclaration& report, const ReportRun::TakeRecord& step,
                const MemoryValues& globals) {
        Shown out;
        TableRecordSource records(t(), report.view, globals);
        EXPECT_EQ(records.error(), "");
        const auto [first, last] = records.limits(report.view.progressField);
        out.first = first.text() + "|" + first.number().toString();
        out.last = last.text() + "|" + last.number().toString();
        ReportRun run(report.layout, records, globals, report.view.progressField);
        run.setTakeRecord(step);
        out.opened = run.open();
        if (!out.opened) return out;
        while (run.takeEvent([] { return 0LL; }) == ReportRun::State::Looping) {
        }
        run.finish();
        for (int i = 0; i < run.document().pages.count(); ++i)
            out.pages.push_back(testing::bandsOf(run.document().pages.page(i)));
        out.read = run.recordsRead();
        return out;
    }
};

// Each report prints the same pages whether it reads the whole view and tests every record, or only the
// records of the range on its key; the ranges' ends are given in another case and with trailing blanks.
TEST_F(TestedRanges, PrintTheRecordsTheTestPrints) {
    const struct {
        ReportDeclaration report;
        ReportRun::TakeRecord step;
    } reports[] = {
        {ReporteInfraccionesUnidadDeclaration(), ReporteInfraccionesUnidadRecord()},
        {ReporteInfraccionesChoferDeclaration(), ReporteInfraccionesChoferRecord()},
        {ReporteInfraccionesFechaDeclaration(), ReporteInfraccionesFechaRecord()},
        {ReporteBitacoraUnidadDeclaration(), ReporteBitacoraUnidadRecord()},
        {ReporteBitacoraChoferDeclaration(), ReporteBitacoraChoferRecord()},
        {ReporteBitacoraFechaDeclaration(), ReporteBitacoraFechaRecord()},
        {ReporteSiniestrosUnidadDeclaration(), ReporteSiniestrosUnidadRecord()},
        {ReporteSiniestrosChoferDeclaration(), ReporteSiniestrosChoferRecord()},
        {ReporteSiniestrosAseguradoraDeclaration(), ReporteSiniestrosAseguradoraRecord()},
        {ReporteSiniestrosFechaDeclaration(), ReporteSiniestrosFechaRecord()},
    };
    const struct {
        const char* what;
        MemoryValues globals;
    } ranges[] = {
        {"both ends", testing::rangeValues(march(1), march(31), "u0300", "U0499 ")},
        {"a code range in a date range", testing::rangeValues(march(4), march(25), "U0300  ", "u0499")},
        {"no code in range", testing::rangeValues(march(1), march(31), "V", "W")},
        {"no date in range", testing::rangeValues(march(31), march(1), "U0300", "U0499")},
    };
    for (const auto& r : reports) {
        ReportDeclaration whole = r.report;
        whole.view.testedLow.clear();
        whole.view.testedHigh.clear();
        ASSERT_FALSE(r.report.view.testedLow.empty()) << r.report.layout.procedureName;
        for (const auto& range : ranges) {
            SCOPED_TRACE(r.report.layout.procedureName + ", " + range.what);
            const Shown bounded = shown(r.report, r.step, range.globals);
            const Shown tested = shown(whole, r.step, range.globals);
            EXPECT_EQ(bounded.first, tested.first);
            EXPECT_EQ(bounded.last, tested.last);
            EXPECT_EQ(bounded.opened, tested.opened);
            ASSERT_EQ(bounded.pages.size(), tested.pages.size());
            for (std::size_t p = 0; p < bounded.pages.size(); ++p) {
                ASSERT_EQ(bounded.pages[p].size(), tested.pages[p].size()) << "page " << p + 1;
                for (std::size_t b = 0; b < bounded.pages[p].size(); ++b) {
                    EXPECT_EQ(bounded.pages[p][b].kind, tested.pages[p][b].kind);
                    EXPECT_EQ(bounded.pages[p][b].texts, tested.pages[p][b].texts);
                }
            }
            EXPECT_LE(bounded.read, tested.read);
        }
    }
}

// What the range takes in: in the reports by code, the five codes from U0300 to U0499 in either case
// (two of them stored padded), each on the two days of the range; the rest are not even read.
TEST_F(TestedRanges, ReadOnlyTheRangeOfTheKey) {
    const MemoryValues globals = testing::rangeValues(march(1), march(31), "u0300", "U0499 ");
    const Shown tickets =
        shown(ReporteInfraccionesUnidadDeclaration(), ReporteInfraccionesUnidadRecord(), globals);
    EXPECT_EQ(tickets.read, 10);
    long long details = 0;
    for (const auto& page : tickets.pages)
        for (const testing::PrintedBand& band : page)
            details += band.kind == BandKind::Detail;
    EXPECT_EQ(details, 10);
    const Shown byDate = shown(ReporteBitacoraFechaDeclaration(), ReporteBitacoraFechaRecord(),
                               testing::rangeValues(march(2), march(3)));
    EXPECT_EQ(byDate.read, 2);
}

} // namespace
} // namespace karvento::reports
