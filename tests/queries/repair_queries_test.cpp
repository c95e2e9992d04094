#include "query_fixture.h"

#include <sqlite3.h>

namespace karvento::queries::testing {
namespace {

const QString ByDate = QStringLiteral("Repairs by date");
const QString ByWorkshop = QStringLiteral("Repairs by workshop");
const QString ByVehicle = QStringLiteral("Repairs view");

class RepairsByDateTest : public QueryTest {
protected:
    void SetUp() override {
        QueryTest::SetUp();
        addVehicle("V1", "Torton blanco");
        addWorkshop("T1", "Taller Norte");
        addWorkshop("T2", "Frenos del Sur");
        addPart("P1", "Balatas");
        addPart("P2", "Filtro de aceite");
        addRepair({1, day(28, 2, 2010), "V1", "T1", "100.00", "Antes del mes"});
        addRepair({2, day(1, 3, 2010), "V1", "T1", "200.00", "Frenos", "F-2"});
        addRepair({3, day(15, 3, 2010), "XX", "T2", "300.00", "Aceite"});
        addRepair({4, day(31, 3, 2010), "V1", "T2", "400.00", "Fin de mes"});
        addRepair({5, day(1, 4, 2010), "V1", "T1", "500.00", "Despues"});
        addPartLine(2, "P1", "2", "150.00");
        addPartLine(2, "P2", "1", "50.00");
        addPartLine(3, "P2", "3", "300.00");
        GLO.FECHA1 = day(1, 3, 2010);
        GLO.FECHA2 = day(31, 3, 2010);
    }
    BrowseBox* repairs() const { return list(ByDate, "BRW1"); }
    BrowseBox* parts() const { return list(ByDate, "BRW8"); }
};

// The repairs dated on either end of the range are listed, with their part lines beside the selected one;
// a vehicle code of no vehicle leaves its Vehicle column empty.
TEST_F(RepairsByDateTest, ListsTheRepairsOfTheRangeWithTheirParts) {
    ASSERT_NE(open(RepairsByDate, ByDate), nullptr);
    ASSERT_NE(repairs(), nullptr);
    EXPECT_EQ(column(repairs()), (std::vector<QString>{"0000000002", "0000000003", "0000000004"}));
    EXPECT_EQ(column(repairs(), 1)[0], "F-2");
    EXPECT_EQ(column(repairs(), 2)[0], "1/03/2010");
    EXPECT_EQ(column(repairs(), 3), (std::vector<QString>{"Torton blanco", "", "Torton blanco"}));
    EXPECT_EQ(column(repairs(), 6)[0], "200.00");
    EXPECT_EQ(column(parts()), (std::vector<QString>{"Balatas", "Filtro de aceite"}));
    EXPECT_EQ(column(parts(), 3), (std::vector<QString>{"150.00", "50.00"}));
    EXPECT_EQ(shows(ByDate, "TAL:NOMBRE"), "Taller Norte");
    EXPECT_EQ(shows(ByDate, "REP:DESCRIPCION"), "Frenos");
    EXPECT_EQ(dateEntry(ByDate, "GLO:FECHA1")->text().trimmed(), "1/03/2010");
}

// Another selection shows its parts and its workshop and description at once; a repair without part
// lines shows an empty parts list.
TEST_F(RepairsByDateTest, AnotherSelectionUpdatesThePartsAndTheStrings) {
    open(RepairsByDate, ByDate);
    select(repairs(), 1);
    EXPECT_EQ(column(parts()), (std::vector<QString>{"Filtro de aceite"}));
    EXPECT_EQ(shows(ByDate, "TAL:NOMBRE"), "Frenos del Sur");
    EXPECT_EQ(shows(ByDate, "REP:DESCRIPCION"), "Aceite");
    select(repairs(), 2);
    EXPECT_EQ(parts()->rowCount(), 0);
    EXPECT_EQ(shows(ByDate, "REP:DESCRIPCION"), "Fin de mes");
}

// Typed dates change nothing until "&View", which lists the new range from the repair selected; a start
// after the end empties both lists and the strings.
TEST_F(RepairsByDateTest, TypedDatesWaitForView) {
    open(RepairsByDate, ByDate);
    typeDate(ByDate, "GLO:FECHA1", "15/3/2010");
    typeDate(ByDate, "GLO:FECHA2", "1/4/2010");
    EXPECT_EQ(GLO.FECHA1, day(15, 3, 2010));
    EXPECT_EQ(GLO.FECHA2, day(1, 4, 2010));
    EXPECT_EQ(column(repairs()), (std::vector<QString>{"0000000002", "0000000003", "0000000004"}))
        << "the rows stay as they were";
    click(ByDate, "&View");
    EXPECT_EQ(column(repairs()), (std::vector<QString>{"0000000003", "0000000004", "0000000005"}));
    EXPECT_EQ(column(parts()), (std::vector<QString>{"Filtro de aceite"}));

    typeDate(ByDate, "GLO:FECHA1", "2/4/2010");
    click(ByDate, "&View");
    EXPECT_EQ(repairs()->rowCount(), 0);
    EXPECT_EQ(parts()->rowCount(), 0);
    EXPECT_EQ(shows(ByDate, "TAL:NOMBRE"), "");
    EXPECT_EQ(shows(ByDate, "REP:DESCRIPCION"), "");
}

// A calendar button asks the picker on its date; a chosen date is stored and shown and the lists read
// again; a cancelled one still reads them again with the dates in effect.
TEST_F(RepairsByDateTest, CalendarButtonsReadBothListsAgainEvenWhenCancelled) {
    open(RepairsByDate, ByDate);
    dates.answers = {day(28, 2, 2010)};
    pressCalendar(ByDate, "GLO:FECHA1");
    ASSERT_EQ(dates.asked.size(), 1u);
    EXPECT_EQ(dates.asked[0].title, "Elija una fecha");
    EXPECT_EQ(dates.asked[0].day, day(1, 3, 2010));
    EXPECT_TRUE(dates.asked[0].selectOnClose);
    EXPECT_EQ(GLO.FECHA1, day(28, 2, 2010));
    EXPECT_EQ(dateEntry(ByDate, "GLO:FECHA1")->text(), "28/02/2010");
    EXPECT_EQ(column(repairs()).front(), "0000000001");

    typeDate(ByDate, "GLO:FECHA2", "28/2/2010");
    EXPECT_EQ(repairs()->rowCount(), 4);
    pressCalendar(ByDate, "GLO:FECHA2"); // cancelled
    EXPECT_EQ(GLO.FECHA2, day(28, 2, 2010));
    EXPECT_EQ(column(repairs()), (std::vector<QString>{"0000000001"}));
    EXPECT_EQ(parts()->rowCount(), 0);
    EXPECT_EQ(shows(ByDate, "REP:DESCRIPCION"), "Antes del mes");
}

// With both dates blank only the repairs without a date are listed.
TEST_F(RepairsByDateTest, BlankDatesListTheRepairsWithoutADate) {
    addRepair({6, 0, "V1", "T1", "10.00", "Sin fecha"});
    GLO.FECHA1 = GLO.FECHA2 = 0;
    open(RepairsByDate, ByDate);
    EXPECT_EQ(column(repairs()), (std::vector<QString>{"0000000006"}));
}

// A second start brings the running window forward and opens no other.
TEST_F(RepairsByDateTest, ASecondStartBringsTheWindowForward) {
    open(RepairsByDate, ByDate);
    open(RepairsByWorkshop, ByWorkshop);
    EXPECT_EQ(area()->activeSubWindow()->windowTitle(), ByWorkshop);
    pick(RepairsByDate);
    EXPECT_EQ(windowsTitled(ByDate), 1);
    EXPECT_EQ(area()->activeSubWindow()->windowTitle(), ByDate);
}

class RepairTotalsTest : public QueryTest {
protected:
    void SetUp() override {
        QueryTest::SetUp();
        addVehicle("V1", "Torton blanco");
        addVehicle("V2", "Pick up");
        addWorkshop("T1", "Taller Norte");
        addWorkshop("T2", "Frenos del Sur");
        GLO.FECHA1 = day(1, 1, 2011);
        GLO.FECHA2 = day(31, 12, 2011);
    }
    // Fifty repairs of T1 for V1 through 2011, of 1.01, 2.00, 3.01 ... 50.00: 1275.25 in all; one of
    // 1000.00 the day before the range.
    void fiftyRepairs() {
        for (int i = 1; i <= 50; ++i) {
            const std::string total = std::to_string(i) + "." + (i % 2 ? "01" : "00");
            addRepair({i, day(1, 1, 2011) + i * 7 - 7, "V1", "T1", total.c_str()});
        }
        addRepair({51, day(31, 12, 2010), "V1", "T1", "1000.00"});
    }
};

// The workshop's total covers every repair of the range, the bounds included, not only the rows shown:
// the same before and after scrolling to the last one.
TEST_F(RepairTotalsTest, AWorkshopsTotalCoversEveryRepairOfTheRange) {
    fiftyRepairs();
    addRepair({52, day(31, 12, 2011), "V2", "T1", "0.25"});
    open(RepairsByWorkshop, ByWorkshop);
    BrowseBox* repairs = list(ByWorkshop, "BRW5");
    ASSERT_NE(repairs, nullptr);
    EXPECT_LT(repairs->rowCount(), 51) << "more than a page";
    EXPECT_EQ(shows(ByWorkshop, "LOC:TOTAL"), "1,275.50");
    focus(repairs->table());
    key(Qt::Key_End);
    EXPECT_EQ(highlighted(repairs, 4), "0.25");
    EXPECT_EQ(shows(ByWorkshop, "LOC:TOTAL"), "1,275.50");
}

// Amounts add to the cent; a workshop without repairs in the range shows an empty list and 0.00; a typed
// date takes effect at the next workshop selected.
TEST_F(RepairTotalsTest, AmountsAddExactlyAndATypedDateAppliesAtTheNextWorkshop) {
    addRepair({1, day(2, 1, 2011), "V1", "T1", "0.10"});
    addRepair({2, day(3, 1, 2011), "V2", "T1", "0.20"});
    addRepair({3, day(3, 6, 2010), "V2", "T2", "7.00"});
    open(RepairsByWorkshop, ByWorkshop);
    BrowseBox* workshops = list(ByWorkshop, "BRW1");
    BrowseBox* repairs = list(ByWorkshop, "BRW5");
    EXPECT_EQ(shows(ByWorkshop, "LOC:TOTAL"), "0.30");
    EXPECT_EQ(column(repairs, 1), (std::vector<QString>{"Torton blanco", "Pick up"}));
    select(workshops, 1);
    EXPECT_EQ(repairs->rowCount(), 0);
    EXPECT_EQ(shows(ByWorkshop, "LOC:TOTAL"), "0.00");

    typeDate(ByWorkshop, "GLO:FECHA1", "1/1/2010");
    EXPECT_EQ(shows(ByWorkshop, "LOC:TOTAL"), "0.00") << "nothing read again yet";
    select(workshops, 0);
    select(workshops, 1);
    EXPECT_EQ(repairs->rowCount(), 1);
    EXPECT_EQ(shows(ByWorkshop, "LOC:TOTAL"), "7.00");

    typeDate(ByWorkshop, "GLO:FECHA1", "1/1/2012");
    pressCalendar(ByWorkshop, "GLO:FECHA1"); // cancelled: read again with the start after the end
    EXPECT_EQ(repairs->rowCount(), 0);
    EXPECT_EQ(shows(ByWorkshop, "LOC:TOTAL"), "0.00");
}

// With no workshop at all, the repairs without a workshop are not shown under the empty list.
TEST_F(RepairTotalsTest, AnEmptyUpperListShowsNoRepairs) {
    addRepair({1, day(2, 1, 2011), "V1", "", "10.00"});
    addRepair({2, day(2, 1, 2011), "", "T1", "20.00"});
    data->TAL.CLAVE = "T1";
    ASSERT_EQ(data->Access.TALLERES.Fetch(data->TAL.KEYCLAVE), Level::Benign);
    ASSERT_EQ(data->Access.TALLERES.DeleteRecord(false), Level::Benign);
    data->TAL.CLAVE = "T2";
    ASSERT_EQ(data->Access.TALLERES.Fetch(data->TAL.KEYCLAVE), Level::Benign);
    ASSERT_EQ(data->Access.TALLERES.DeleteRecord(false), Level::Benign);
    open(RepairsByWorkshop, ByWorkshop);
    EXPECT_EQ(list(ByWorkshop, "BRW1")->rowCount(), 0);
    EXPECT_EQ(list(ByWorkshop, "BRW5")->rowCount(), 0);
    EXPECT_EQ(shows(ByWorkshop, "LOC:TOTAL"), "0.00");

    data->UNI.CLAVE = "V1";
    ASSERT_EQ(data->Access.UNIDADES.Fetch(data->UNI.KEYCLAVE), Level::Benign);
    ASSERT_EQ(data->Access.UNIDADES.DeleteRecord(false), Level::Benign);
    data->UNI.CLAVE = "V2";
    ASSERT_EQ(data->Access.UNIDADES.Fetch(data->UNI.KEYCLAVE), Level::Benign);
    ASSERT_EQ(data->Access.UNIDADES.DeleteRecord(false), Level::Benign);
    open(RepairsByVehicle, ByVehicle);
    EXPECT_EQ(list(ByVehicle, "BRW6")->rowCount(), 0);
    EXPECT_EQ(shows(ByVehicle, "LOC:TOTAL"), "0.00");
}

// The vehicle's total covers its repairs of every date and stays when the repairs are sorted by a header;
// the strings follow the selected vehicle and repair, "Work shop:" the repair's workshop.
TEST_F(RepairTotalsTest, AVehiclesTotalCoversEveryDateAndStaysWhenSorted) {
    fiftyRepairs();
    addRepair({60, day(5, 5, 1999), "V1", "T2", "0.75", "Muy vieja"});
    addRepair({61, day(5, 5, 2011), "V2", "T2", "3.00", "Llantas"});
    open(RepairsByVehicle, ByVehicle);
    BrowseBox* repairs = list(ByVehicle, "BRW6");
    ASSERT_NE(repairs, nullptr);
    EXPECT_EQ(shows(ByVehicle, "LOC:TOTAL"), "2,276.00");
    EXPECT_EQ(shows(ByVehicle, "UNI:PLACAS"), "P-V1");
    EXPECT_EQ(shows(ByVehicle, "UNI:KILOMETRAJE"), "00000000000");
    clickHeader(repairs, 4);
    EXPECT_EQ(highlighted(repairs, 4), "0.75") << "sorted by amount";
    EXPECT_EQ(shows(ByVehicle, "TAL:NOMBRE"), "Frenos del Sur");
    EXPECT_EQ(shows(ByVehicle, "REP:DESCRIPCION"), "Muy vieja");
    EXPECT_EQ(shows(ByVehicle, "LOC:TOTAL"), "2,276.00");
    clickHeader(repairs, 4);
    EXPECT_EQ(shows(ByVehicle, "LOC:TOTAL"), "2,276.00");
    select(list(ByVehicle, "BRW1"), 1);
    EXPECT_EQ(shows(ByVehicle, "LOC:TOTAL"), "3.00");
    EXPECT_EQ(shows(ByVehicle, "UNI:PLACAS"), "P-V2");
    EXPECT_EQ(shows(ByVehicle, "REP:DESCRIPCION"), "Llantas");
}

// A table that cannot be read while the totals are taken: one message, the window closes.
TEST_F(RepairTotalsTest, AFailedReadClosesTheWindowWithOneMessage) {
    fiftyRepairs();
    open(RepairsByWorkshop, ByWorkshop);
    const std::size_t before = boxes.shown.size();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(data->Access.REPARACIONES.file().path().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    select(list(ByWorkshop, "BRW1"), 1);
    dispatchPending();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(boxes.shown.size(), before + 1) << "one message";
    EXPECT_EQ(window(ByWorkshop), nullptr);
}

} // namespace
} // namespace karvento::queries::testing
