/*
 * Tests an AlsoWrites passed to Insert, Update and Delete, whose run does further writes inside
 * the line's own transaction. amountsOfTrips builds one that stores each linked trip's sum of line
 * amounts into its SUBGASTOS. Session t writes lines, and session other adds trips and reads them
 * back from the files. hookAnswer lets a test make the run fail after its stores, and hookRuns
 * counts its calls. SQL triggers make a table refuse writes. deleteRows is given plain rowids
 * here.
 */
#include "storage_fixture.h"

#include <sqlite3.h>

using namespace karvento;
using karvento::testing::rawSql;
using karvento::testing::StorageTest;

namespace {

// Trips whose expense amount follows their expense lines, as a write of a line carries it along; and a
// second session that reads what is stored.
class WriteAlong : public StorageTest {
protected:
    std::unique_ptr<Session> t, other;
    // Returned by run once every trip is stored; setting it to Notify shows whether stores already
    // made are undone with the write.
    int hookAnswer = Level::Benign;
    // Counts calls to run across a whole test, including runs of writes that fail.
    int hookRuns = 0;

    void SetUp() override {
        StorageTest::SetUp();
        t = std::make_unique<Session>(dir.string());
        other = std::make_unique<Session>(dir.string());
        for (Session* s : {t.get(), other.get()})
            for (FileManager* f : {&s->Access.VIAJES, &s->Access.GASTOSVIAJE, &s->Access.ENTREGAS})
                f->Open();
        t->Relate.GASTOSVIAJE.Open();
    }
    void TearDown() override {
        t.reset();
        other.reset();
        StorageTest::TearDown();
    }

    // Every trip the written line links to (now and as read) gets the sum of its lines' amounts.
    AlsoWrites amountsOfTrips() {
        AlsoWrites also;
        // Lists the trip table, the one run stores into.
        also.tables = {&tableDef<VIAJES>()};
        also.run = [this](WriteTransaction& tx) {
            ++hookRuns;
            // The trips the line links to now and as read, so a line moved between trips updates
            // both.
            for (const storage::SqlValue& trip : tx.linkValues(t->GAS.REFERENCIA)) {
                std::vector<double> sums;
                // sums[0] receives the sum of SUBTOTAL over the lines linked to this trip; a
                // failed read gives Notify.
                if (!tx.sums(t->GAS.REFERENCIA, trip, {&t->GAS.SUBTOTAL}, sums)) return int(Level::Notify);
                // The sum is stored as whole hundredths, rounded half away from zero: 17.25 gives
                // 1725.0 + 0.5, truncated to 1725, so a product such as 1724.9999 still yields
                // 1725.
                if (!tx.store(
                        t->VIA.REFERENCIA, trip,
                        {{&t->VIA.SUBGASTOS, std::int64_t(sums[0] * 100 + (sums[0] < 0 ? -0.5 : 0.5))}}))
                    return int(Level::Notify);
            }
            return hookAnswer;
        };
        return also;
    }
    void addTrip(const char* number) {
        other->VIA.clear();
        other->VIA.REFERENCIA = number;
        ASSERT_EQ(other->Access.VIAJES.Insert(), Level::Benign);
    }
    std::string amountOf(const char* trip) {
        other->VIA.REFERENCIA = trip;
        if (other->Access.VIAJES.Fetch(other->VIA.KEYREFERENCIA) != Level::Benign) return "<none>";
        return other->VIA.SUBGASTOS.decimal().toString(2);
    }
    std::int64_t count(FileManager& table) {
        table.UseFile();
        return table.file().count({});
    }
    std::int64_t lines() { return count(other->Access.GASTOSVIAJE); }
    void line(const char* trip, const char* amount) {
        t->GAS.clear();
        t->GAS.REFERENCIA = trip;
        t->GAS.SUBTOTAL = amount;
    }
};

TEST_F(WriteAlong, EachWriteOfALineStoresItsTripsSumInTheSameTransaction) {
    addTrip("T1");
    addTrip("T2");
    line("T1", "10.25");
    ASSERT_EQ(t->Access.GASTOSVIAJE.Insert(amountsOfTrips()), Level::Benign);
    line("t1", "5.00"); // the link compares as its key does
    ASSERT_EQ(t->Access.GASTOSVIAJE.Insert(amountsOfTrips()), Level::Benign);
    // 10.25 + 5.00, with "t1" linking to T1.
    EXPECT_EQ(amountOf("T1"), "15.25");

    t->GAS.SUBTOTAL = "7.00";
    ASSERT_EQ(t->Relate.GASTOSVIAJE.Update(true, amountsOfTrips()), Level::Benign);
    // 10.25 + 7.00 once the inserted "t1" line becomes 7.00.
    EXPECT_EQ(amountOf("T1"), "17.25");

    t->GAS.REFERENCIA = "T2"; // moved to another trip: both trips follow
    ASSERT_EQ(t->Relate.GASTOSVIAJE.Update(true, amountsOfTrips()), Level::Benign);
    // The moved 7.00 leaves T1 and goes to T2.
    EXPECT_EQ(amountOf("T1"), "10.25");
    EXPECT_EQ(amountOf("T2"), "7.00");

    ASSERT_EQ(t->Relate.GASTOSVIAJE.Delete(false, amountsOfTrips()), Level::Benign);
    EXPECT_EQ(amountOf("T2"), "0.00");
    EXPECT_EQ(lines(), 1);

    line("", "3.00"); // a line of no trip stores no trip's sum
    ASSERT_EQ(t->Access.GASTOSVIAJE.Insert(amountsOfTrips()), Level::Benign);
    EXPECT_EQ(amountOf("T1"), "10.25");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(WriteAlong, WhatTheWriteCarriesAlongFailingUndoesTheWrite) {
    addTrip("T1");
    line("T1", "10.00");
    ASSERT_EQ(t->Access.GASTOSVIAJE.Insert(amountsOfTrips()), Level::Benign);
    // From here run stores the trip, then answers Notify.
    hookAnswer = Level::Notify;

    line("T1", "99.00");
    // The insert and its trip store are undone: one line stays.
    EXPECT_EQ(t->Access.GASTOSVIAJE.Insert(amountsOfTrips()), Level::Notify);
    EXPECT_EQ(lines(), 1);

    // Set and Next with an empty amount fetch the stored T1 line into t's buffer, so the Update
    // and Delete below act on a stored row.
    line("T1", "");
    ASSERT_EQ(t->Access.GASTOSVIAJE.Set(t->GAS.KEYREFERENCIA), Level::Benign);
    ASSERT_EQ(t->Access.GASTOSVIAJE.Next(), Level::Benign);
    t->GAS.SUBTOTAL = "50.00";
    EXPECT_EQ(t->Relate.GASTOSVIAJE.Update(true, amountsOfTrips()), Level::Notify);
    EXPECT_EQ(t->Relate.GASTOSVIAJE.Delete(false, amountsOfTrips()), Level::Notify);
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(amountOf("T1"), "10.00") << "neither the line nor the trip changed";
    // One run each for the inserts at 594 and 598, the Update and the Delete: a failed write still
    // ran its hook once.
    EXPECT_EQ(hookRuns, 4);

    rawSql(dir / "VIAJES.DTK",
           "CREATE TRIGGER held BEFORE UPDATE ON VIAJES BEGIN SELECT RAISE(ABORT, 'held'); END;");
    // run answers Benign again, but the trigger makes its store fail, so run itself returns
    // Notify.
    hookAnswer = Level::Benign;
    line("T1", "1.00");
    EXPECT_EQ(t->Access.GASTOSVIAJE.Insert(amountsOfTrips()), Level::Notify) << "a trip that can't be stored";
    EXPECT_EQ(lines(), 1);
}

TEST_F(WriteAlong, ATripReadForChangeTakesWhatALineStoredIntoIt) {
    addTrip("T1");
    t->Relate.VIAJES.Open();
    t->VIA.REFERENCIA = "T1";
    ASSERT_EQ(t->Access.VIAJES.Fetch(t->VIA.KEYREFERENCIA), Level::Benign); // the trip form's record
    const RecordImage trip = t->VIA.image();
    line("T1", "12.00");
    ASSERT_EQ(t->Access.GASTOSVIAJE.Insert(amountsOfTrips()), Level::Benign);
    t->VIA.restore(trip);
    t->VIA.SUBGASTOS = "12.00";
    t->VIA.ORIGEN = "Monterrey";
    // The form's copy, matching what the line stored, is not taken as another workstation's
    // change.
    EXPECT_EQ(t->Relate.VIAJES.Update(true), Level::Benign) << "no other workstation changed it";
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(amountOf("T1"), "12.00");

    other->VIA.REFERENCIA = "T1";
    ASSERT_EQ(other->Access.VIAJES.Fetch(other->VIA.KEYREFERENCIA), Level::Benign);
    other->VIA.DESTRINO = "Saltillo";
    ASSERT_EQ(other->Relate.VIAJES.Update(true), Level::Benign);
    t->VIA.KILOMETROS = 80;
    // other's change to DESTRINO makes t's older copy be refused.
    EXPECT_EQ(t->Relate.VIAJES.Update(true), Level::Notify) << "another workstation's change still counts";
}

TEST_F(WriteAlong, RowsOfSeveralTablesAreDeletedInOneTransaction) {
    std::vector<std::int64_t> expenses, sales;
    for (const char* trip : {"T1", "T1", "T2"}) {
        other->GAS.clear();
        other->GAS.REFERENCIA = trip;
        ASSERT_EQ(other->Access.GASTOSVIAJE.Insert(), Level::Benign);
        expenses.push_back(other->Access.GASTOSVIAJE.rowid());
        other->ENT.clear();
        other->ENT.REFERENCIA = trip;
        ASSERT_EQ(other->Access.ENTREGAS.Insert(), Level::Benign);
        sales.push_back(other->Access.ENTREGAS.rowid());
    }
    rawSql(dir / "ENTREGAS.DTK", "CREATE TRIGGER held BEFORE DELETE ON ENTREGAS WHEN old.rowid = " +
                                     std::to_string(sales[1]) + " BEGIN SELECT RAISE(ABORT, 'held'); END;");
    // The trigger blocks only the second sale, and the whole call fails with nothing deleted.
    EXPECT_EQ(deleteRows({{&t->Access.GASTOSVIAJE, {expenses[0], expenses[1]}},
                          {&t->Access.ENTREGAS, {sales[0], sales[1]}}}),
              Level::Notify);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Registro no fue Borrado");
    EXPECT_EQ(lines(), 3) << "nothing deleted";
    EXPECT_EQ(count(other->Access.ENTREGAS), 3);

    rawSql(dir / "ENTREGAS.DTK", "DROP TRIGGER held");
    // Rowid 999 holds no row and is passed over.
    EXPECT_EQ(deleteRows({{&t->Access.GASTOSVIAJE, {expenses[0], expenses[1], 999}},
                          {&t->Access.ENTREGAS, {sales[0], sales[1]}}}),
              Level::Benign)
        << "a row gone already is passed over";
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(count(other->Access.ENTREGAS), 1);

    // A trip deleted so takes its sale lines with it, as its relation says; a trip without a number none.
    addTrip("T2");
    const std::int64_t trip = other->Access.VIAJES.rowid();
    addTrip("");
    const std::int64_t blank = other->Access.VIAJES.rowid();
    // A sale of no trip; the blank trip's delete must leave it.
    other->ENT.clear();
    ASSERT_EQ(other->Access.ENTREGAS.Insert(), Level::Benign);
    EXPECT_EQ(deleteRows({{&t->Access.VIAJES, {trip, blank}}}), Level::Benign);
    EXPECT_EQ(count(other->Access.VIAJES), 0);
    // Only T2's sale from the loop went with its trip.
    EXPECT_EQ(count(other->Access.ENTREGAS), 1) << "the line of no trip stays";
    EXPECT_EQ(lines(), 1) << "expense lines stay";
}

} // namespace
