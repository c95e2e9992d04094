#include "dictionary/storage_fixture.h"
#include "golden.h"
#include "reports/engine/memory_record_source.h"
#include "reports/engine/report_run.h"
#include "reports/engine/table_record_source.h"
#include "reports/engine/text_output.h"
#include "runtime/date.h"
#include "sample_report.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace karvento::reports {
namespace {

// Fuel loads of March 2007 by vehicle, with the vehicle's description and the station's name joined.
ReportView fuelView() {
    ReportView view;
    view.table = "CARGAS";
    view.key = "CAR:KEYUNIDAD";
    view.joins = {{"UNIDADES", "UNI:KEYCLAVE", "CAR:UNIDAD"}, {"ESTACIONES", "EST:KEYCLAVE", "CAR:ESTACION"}};
    view.filter = "car:fecha >=glo:fecha1 and car:fecha <= glo:fecha2";
    view.progressField = "CAR:UNIDAD";
    return view;
}

class TableRecordSourceTest : public karvento::testing::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        session = std::make_unique<Session>(dir.string());
        for (FileManager* file : {&t().Access.CARGAS, &t().Access.UNIDADES, &t().Access.ESTACIONES})
            file->Open();
        globals.set("GLO:EMPRESA", FieldValue::text("Transportes Smith & <Sons>"));
        globals.set("GLO:FECHA1", FieldValue::date(dayNumber(2007, 3, 1)));
        globals.set("GLO:FECHA2", FieldValue::date(dayNumber(2007, 3, 31)));
    }
    void TearDown() override {
        session.reset();
        StorageTest::TearDown();
    }

    Session& t() { return *session; }

    void addVehicle(const char* code, const char* description) {
        t().UNI.clear();
        t().UNI.CLAVE = code;
        t().UNI.DESCRIPCION = description;
        ASSERT_EQ(t().Access.UNIDADES.Insert(), 0);
    }
    void addStation(const char* code, const char* name) {
        t().EST.clear();
        t().EST.CLAVE = code;
        t().EST.NOMBRE = name;
        ASSERT_EQ(t().Access.ESTACIONES.Insert(), 0);
    }
    void addLoad(const char* vehicle, const char* station, std::int32_t day, const char* gallons,
                 const char* amount) {
        t().CAR.clear();
        t().CAR.UNIDAD = vehicle;
        t().CAR.ESTACION = station;
        t().CAR.FECHA = day;
        t().CAR.LITROS = *Decimal::parse(gallons);
        t().CAR.IMPORTE = *Decimal::parse(amount);
        ASSERT_EQ(t().Access.CARGAS.Insert(), 0);
    }

    // Two vehicles over three stations, one of them unknown, and loads outside March that the filter
    // leaves out, stored in no particular order.
    void addFleet() {
        addVehicle("A01", "Pickup 2005");
        addVehicle("B07", "Truck 9000");
        addStation("E1", "Gas del Norte");
        addStation("E2", "Station <Sur> & Co");
        const struct {
            const char* vehicle;
            const char* station;
            int month, day;
            const char* gallons;
            const char* amount;
        } loads[] = {
            {"B07", "E3", 3, 19, "39.9", "1197.00"},       {"A01", "E2", 3, 14, "15.5", "465.00"},
            {"B07", "E1", 3, 8, "38.4", "1152.00"},        {"A01", "e1", 3, 9, "8.25", "247.75"},
            {"B07", "E3", 3, 31, "1234567", "9999999.99"}, {"A01", "E1", 2, 28, "99", "999.00"},
            {"B07", "E3", 3, 12, "41", "1230.00"},         {"A01", "E1", 3, 5, "12", "360.50"},
            {"B07", "E3", 4, 1, "50", "1500.00"},          {"A01", "E2", 3, 11, "20", "1234.50"},
            {"B07", "E1", 3, 3, "40", "1200.00"},          {"B07", "E3", 3, 28, "40", "1200.00"},
            {"A01", "E1", 3, 2, "10.5", "315.00"},         {"B07", "E3", 3, 22, "42.1", "-50.25"},
        };
        for (const auto& load : loads)
            addLoad(load.vehicle, load.station, dayNumber(2007, load.month, load.day), load.gallons,
                    load.amount);
    }

    std::vector<std::string> readAll(TableRecordSource& records, const char* label) {
        std::vector<std::string> values;
        while (records.next())
            values.push_back(records.value(label).text());
        return values;
    }

    std::unique_ptr<Session> session;
    MemoryValues globals;
};

// The two-group report read from the tables: in vehicle order, then station and date order within each
// vehicle; groups, their sums, page and grand totals, the joined names (blank for a station that does not
// exist) and only the loads of the range.
TEST_F(TableRecordSourceTest, GroupBreaksAndSumsOverRealTables) {
    addFleet();
    const ReportLayout layout = testing::sampleLayout();
    ReportView view = fuelView();
    view.appendedOrder = {"CAR:ESTACION", "CAR:FECHA"};
    TableRecordSource records(t(), view, globals);
    ASSERT_EQ(records.error(), "");
    ReportRun run(layout, records, globals, "CAR:UNIDAD");
    ASSERT_TRUE(run.open());
    while (run.takeEvent([] { return 0LL; }) == ReportRun::State::Looping) {
    }
    ASSERT_TRUE(run.finish());
    EXPECT_EQ(run.recordsRead(), 12);
    testing::expectGolden("sample_report.tables.txt", documentText(run.document()));
}

TEST_F(TableRecordSourceTest, ReadsPagesInKeyOrderAndTakesTheRangeOnce) {
    addVehicle("A01", "Pickup");
    const int loads = 2 * TableRecordSource::pageSize + 50;
    t().Access.CARGAS.file().begin();
    for (int i = loads; i >= 1; --i) {
        char code[8];
        std::snprintf(code, sizeof code, "U%04d", i);
        addLoad(code, "E1", dayNumber(2007, 3, 1 + i % 28), "1", "1");
    }
    t().Access.CARGAS.file().commit();

    TableRecordSource records(t(), fuelView(), globals);
    ASSERT_EQ(records.error(), "");
    // Another window narrows the range while the report runs: the report keeps the one it started with.
    globals.set("GLO:FECHA2", FieldValue::date(dayNumber(2007, 3, 1)));
    const auto [first, last] = records.limits("CAR:UNIDAD");
    EXPECT_EQ(first.text(), "U0001");
    EXPECT_EQ(last.text(), "U0250");
    const std::vector<std::string> codes = readAll(records, "CAR:UNIDAD");
    ASSERT_EQ(codes.size(), std::size_t(loads));
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
    EXPECT_EQ(codes[TableRecordSource::pageSize], "U0101");
}

TEST_F(TableRecordSourceTest, RangeOnTheKeyFromProgramWideValues) {
    addFleet();
    ReportView view = fuelView();
    view.filter.clear();
    view.joins.clear();
    view.rangeLow = "glo:clave1";
    view.rangeHigh = "glo:clave2";
    globals.set("GLO:CLAVE1", FieldValue::text("b07"));
    globals.set("GLO:CLAVE2", FieldValue::text("B07"));
    TableRecordSource records(t(), view, globals);
    ASSERT_EQ(records.error(), "");
    EXPECT_EQ(readAll(records, "CAR:UNIDAD"), std::vector<std::string>(8, "B07"));
}

TEST_F(TableRecordSourceTest, AViewThatCannotBeReadSaysWhyAndReadsNothing) {
    addFleet();
    const std::pair<const char*, const char*> views[] = {
        {"NOSUCHTABLE", ""},
        {"CARGAS", "car:nosuchfield = 1"},
        {"CARGAS", "car:fecha >="},
    };
    for (const auto& [table, filter] : views) {
        ReportView view = fuelView();
        view.table = table;
        view.filter = filter;
        TableRecordSource records(t(), view, globals);
        EXPECT_NE(records.error(), "") << table << " " << filter;
        EXPECT_FALSE(records.next());
    }
}

TEST_F(TableRecordSourceTest, WholeNumbersCompareWithDecimalFieldsByValue) {
    addFleet();
    ReportView view = fuelView();
    view.filter = "car:litros >= 40 and car:litros < 41";
    TableRecordSource records(t(), view, globals);
    ASSERT_EQ(records.error(), "");
    EXPECT_EQ(readAll(records, "CAR:LITROS").size(), 2u); // 40 on the 3rd and on the 28th; 41 is out
}

// Decimal values in a filter compare with the stored whole units of a decimal column, exactly, whether
// they fall on a stored unit or between two.
TEST_F(TableRecordSourceTest, DecimalValuesCompareWithDecimalFieldsExactly) {
    addFleet();
    globals.set("GLO:LITROS", FieldValue::number(*Decimal::parse("38.4")));
    const std::pair<const char*, std::size_t> cases[] = {
        {"car:litros > 15.5", 8},   {"car:litros >= 15.5", 9},       {"car:litros = 8.25", 1},
        {"car:litros < 8.25", 0},   {"car:litros <= 8.25", 1},       {"car:litros > 15.499", 9},
        {"car:litros < 15.501", 4}, {"car:litros = 15.499", 0},      {"car:litros <> 15.499", 12},
        {"15.5 < car:litros", 8},   {"car:litros <= glo:litros", 6},
    };
    for (const auto& [filter, count] : cases) {
        ReportView view = fuelView();
        view.filter += std::string(" and ") + filter;
        TableRecordSource records(t(), view, globals);
        ASSERT_EQ(records.error(), "") << filter;
        EXPECT_EQ(readAll(records, "CAR:LITROS").size(), count) << filter;
    }
}

// A key value with more records than a page: its records come whole, in the order of the appended field.
TEST_F(TableRecordSourceTest, FieldsAppendedToTheKeyOrderEachKeyValue) {
    t().Access.CARGAS.file().begin();
    const int loads = TableRecordSource::pageSize + 40;
    for (int i = 0; i < loads; ++i)
        addLoad(i % 3 == 0 ? "B07" : "A01", "E1", dayNumber(2007, 1, 1) + (i * 37) % 300, "1", "1");
    t().Access.CARGAS.file().commit();
    ReportView view = fuelView();
    view.filter.clear();
    view.appendedOrder = {"CAR:FECHA"};
    TableRecordSource records(t(), view, globals);
    ASSERT_EQ(records.error(), "");
    std::vector<std::pair<std::string, std::int32_t>> order;
    while (records.next())
        order.emplace_back(records.value("CAR:UNIDAD").text(),
                           int(records.value("CAR:FECHA").number().toInt64()));
    ASSERT_EQ(order.size(), std::size_t(loads));
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_EQ(order.front().first, "A01");
    EXPECT_EQ(order.back().first, "B07");

    view.appendedOrder = {"CAR:NOSUCHFIELD"};
    EXPECT_NE(TableRecordSource(t(), view, globals).error(), "");
}

} // namespace
} // namespace karvento::reports

namespace karvento::reports {
namespace {

// A joined record that cannot be read is reported through its table, not passed off as missing.
TEST_F(TableRecordSourceTest, AJoinedReadThatFailsIsReported) {
    addVehicle("A01", "Pickup");
    addStation("E1", "Gas del Norte");
    addLoad("A01", "E1", dayNumber(2007, 3, 5), "12", "360.50");
    TableRecordSource records(t(), fuelView(), globals);
    ASSERT_EQ(records.error(), "");

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / t().Access.UNIDADES.def().fileName).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_TRUE(records.next());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text.find("UNIDADES"), std::string::npos) << boxes.shown[0].text;
    EXPECT_EQ(records.value("UNI:DESCRIPCION").text(), "");
    EXPECT_EQ(records.value("EST:NOMBRE").text(), "Gas del Norte");
}

// Loads in date order, each joined to its vehicle's log, whose key allows duplicates: a vehicle with
// entries joins its first entry in key order, every time it comes back; one without joins blank.
TEST_F(TableRecordSourceTest, AJoinByAKeyWithDuplicatesTakesTheFirstRecordInKeyOrder) {
    t().Access.BITACORA.Open();
    for (const auto& [vehicle, driver] : {std::pair{"B07", "Lucia"}, std::pair{"a01", "Pedro"},
                                          std::pair{"A01", "Marta"}, std::pair{"B07", "Juan"}}) {
        t().BIT.clear();
        t().BIT.UNIDAD = vehicle;
        t().BIT.CHOFER = driver;
        ASSERT_EQ(t().Access.BITACORA.Insert(), 0);
    }
    const char* vehicles[] = {"A01", "C33", "B07", "A01", "C33", "B07", "A01"};
    for (int day = 0; day < 7; ++day)
        addLoad(vehicles[day], "E1", dayNumber(2007, 3, 1 + day), "1", "1");

    ReportView view;
    view.table = "CARGAS";
    view.key = "CAR:KEYFECHA";
    view.joins = {{"BITACORA", "BIT:KEYUNIDAD", "CAR:UNIDAD"}};
    TableRecordSource records(t(), view, globals);
    ASSERT_EQ(records.error(), "");
    EXPECT_EQ(readAll(records, "BIT:CHOFER"),
              (std::vector<std::string>{"Pedro", "", "Lucia", "Pedro", "", "Lucia", "Pedro"}));
    t().Access.BITACORA.Close();
}

} // namespace
} // namespace karvento::reports

namespace karvento::reports {
namespace {

// Orders with their lines and customers, as the order printout reads them: the lines in DAT:KEYFOLIO order,
// each joined to its order and, through the order, to its customer.
class OrderLinesTest : public karvento::testing::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        session = std::make_unique<Session>(dir.string());
        for (FileManager* file : {&t().Access.DATOSPEDIDO, &t().Access.PEDIDOS, &t().Access.CLIENTES})
            file->Open();
        for (const auto& [code, name] :
             {std::pair{"C1", "Abarrotes Lupita"}, std::pair{"C2", "Ferreteria Sol"}}) {
            t().CLI.clear();
            t().CLI.CLAVE = code;
            t().CLI.NOMBRE = name;
            ASSERT_EQ(t().Access.CLIENTES.Insert(), 0);
        }
        // Orders 1, 2 and 3 (numbered as they are added); the third names a customer that does not exist.
        for (const char* customer : {"C1", "C2", "C9"}) {
            t().PED.clear();
            t().PED.CLIENTE = customer;
            ASSERT_EQ(t().Access.PEDIDOS.Insert(), 0);
        }
        const std::pair<int, const char*> lines[] = {{2, "P-A"}, {1, "P-B"}, {3, "P-C"}, {2, "P-D"},
                                                     {4, "P-E"}, {1, "P-F"}, {2, "P-G"}};
        for (const auto& [order, product] : lines) {
            t().DAT.clear();
            t().DAT.FOLIO = order;
            t().DAT.PRODUCTO = product;
            t().DAT.CANTIDAD = 1;
            ASSERT_EQ(t().Access.DATOSPEDIDO.Insert(), 0);
        }
    }
    void TearDown() override {
        session.reset();
        StorageTest::TearDown();
    }

    Session& t() { return *session; }

    static ReportView linesView() {
        ReportView view;
        view.table = "DATOSPEDIDO";
        view.key = "DAT:KEYFOLIO";
        view.joins = {{"PEDIDOS", "PED:KEYFOLIO", "DAT:FOLIO"}, {"CLIENTES", "CLI:KEYCLAVE", "PED:CLIENTE"}};
        view.progressField = "DAT:FOLIO";
        return view;
    }

    std::unique_ptr<Session> session;
    MemoryValues globals;
};

// A join on a field of an earlier join: each line's customer is read through its order; a missing order
// or customer leaves the name blank.
TEST_F(OrderLinesTest, AJoinReadsItsCodeFromAnEarlierJoin) {
    TableRecordSource records(t(), linesView(), globals);
    ASSERT_EQ(records.error(), "");
    std::vector<std::pair<std::string, std::string>> read;
    while (records.next())
        read.emplace_back(records.value("DAT:PRODUCTO").text(), records.value("CLI:NOMBRE").text());
    EXPECT_EQ(read, (std::vector<std::pair<std::string, std::string>>{{"P-B", "Abarrotes Lupita"},
                                                                      {"P-F", "Abarrotes Lupita"},
                                                                      {"P-A", "Ferreteria Sol"},
                                                                      {"P-D", "Ferreteria Sol"},
                                                                      {"P-G", "Ferreteria Sol"},
                                                                      {"P-C", ""},
                                                                      {"P-E", ""}}));
}

// A join must read its code from the primary record or a record joined before it.
TEST_F(OrderLinesTest, AJoinOnATableNotReadBeforeItIsRefused) {
    ReportView later = linesView();
    std::swap(later.joins[0], later.joins[1]);
    ReportView elsewhere = linesView();
    elsewhere.joins[1].on = "UNI:CLAVE";
    for (const ReportView& view : {later, elsewhere}) {
        TableRecordSource records(t(), view, globals);
        EXPECT_NE(records.error().find("a field of no table read before it"), std::string::npos)
            << records.error();
        EXPECT_FALSE(records.next());
    }
}

// The order printout: the range is the order number the report's look-ups leave in PED:FOLIO, taken as the
// loop starts (after the view was made); only that order's lines are read, and since they share one
// number the progress shows 50% from the first line.
TEST_F(OrderLinesTest, ARangeBoundByAFieldOfTheBuffersTakesItAsTheLoopStarts) {
    ReportView view = linesView();
    view.rangeLow = view.rangeHigh = "PED:FOLIO";
    t().PED.FOLIO = 3; // what the buffer held before: not the order to print
    t().DAT.FOLIO = 2; // the caller's line, of the order to print
    TableRecordSource records(t(), view, globals);
    ASSERT_EQ(records.error(), "");

    ReportLayout layout;
    layout.detail = {
        "DETAIL", 167, {field("DAT:PRODUCTO", "@s10", {.x = 0, .y = 0, .width = 700, .height = 167})}};
    ReportRun run(layout, records, globals, view.progressField);
    run.setLookUps([this] {
        t().PED.FOLIO = t().DAT.FOLIO.decimal();
        t().Access.PEDIDOS.Fetch(t().PED.KEYFOLIO);
    });
    std::vector<std::string> printed;
    std::vector<int> percents;
    run.setTakeRecord([&](LayoutEngine& engine, const RecordSource& record, const ValueSource&) {
        printed.push_back(record.value("DAT:PRODUCTO").text());
        percents.push_back(run.percent());
        engine.printDetail(record);
    });
    ASSERT_TRUE(run.open());
    while (run.takeEvent([] { return 1000LL; }) == ReportRun::State::Looping) {
    }
    EXPECT_EQ(printed, (std::vector<std::string>{"P-A", "P-D", "P-G"}));
    EXPECT_EQ(percents, (std::vector<int>{50, 50, 50}));
}

TEST_F(OrderLinesTest, ARangeLimitThatNamesNothingIsRefused) {
    for (const char* limit : {"PED:NOSUCHFIELD", "GLO:NOSUCHVALUE"}) {
        ReportView view = linesView();
        view.rangeLow = limit;
        EXPECT_EQ(TableRecordSource(t(), view, globals).error(), std::string("unknown range limit ") + limit);
    }
}

} // namespace
} // namespace karvento::reports
