/*
 * Checks that writing expense lines (GASTOSVIAJE) and sale lines (ENTREGAS) stores the linked
 * trip's six totals (VIAJES) in the same transaction, with no extra write passed in by the caller.
 * Two sessions share one directory. Session t writes lines and the trip form's record, and session
 * other adds trips and reads totals back, so each check sees what is stored rather than t's
 * buffers. Failures show as the returned Level and as the message boxes recorded in boxes.shown.
 * SQL triggers added through rawSql make a table refuse a write, which forces a rollback.
 * deleteRows is given StoredRow pairs of rowid and record image.
 */
#include "storage_fixture.h"

#include <sqlite3.h>

using namespace karvento;
using karvento::testing::rawSql;
using karvento::testing::StorageTest;

namespace {

// Trips whose totals follow their expense and sale lines, as every write of a line keeps them; and a
// second session that reads what is stored.
class TripTotalsKept : public StorageTest {
protected:
    // t writes lines and the trip form's record; other adds trips and reads totals, so what it
    // reads comes from the files and not from t's buffers.
    std::unique_ptr<Session> t, other;

    void SetUp() override {
        StorageTest::SetUp();
        t = std::make_unique<Session>(dir.string());
        other = std::make_unique<Session>(dir.string());
        for (Session* s : {t.get(), other.get()})
            for (FileManager* f : {&s->Access.VIAJES, &s->Access.GASTOSVIAJE, &s->Access.ENTREGAS})
                f->Open();
        // Only t opens the expense relation, whose Update and Delete the tests call on t.
        t->Relate.GASTOSVIAJE.Open();
    }
    void TearDown() override {
        t.reset();
        other.reset();
        StorageTest::TearDown();
    }

    void addTrip(const char* number) {
        // Clearing first keeps fields of an earlier fetch out of the new trip; a failed ASSERT
        // here ends only this helper, not the calling test.
        other->VIA.clear();
        other->VIA.REFERENCIA = number;
        ASSERT_EQ(other->Access.VIAJES.Insert(), Level::Benign);
    }
    // The trip's six totals as stored: the expenses' amount, taxes and total, then the sales'.
    std::string totalsOf(const char* trip) {
        other->VIA.REFERENCIA = trip;
        if (other->Access.VIAJES.Fetch(other->VIA.KEYREFERENCIA) != Level::Benign) return "<none>";
        const VIAJES& v = other->VIA;
        std::string text;
        for (const Field* f :
             {&v.SUBGASTOS, &v.IVAGASTOS, &v.TOTALGASTOS, &v.SUBENTREGAS, &v.IVAENTREGAS, &v.TOTALENTREGAS})
            text += (text.empty() ? "" : " ") + f->decimal().toString(2);
        return text;
    }
    std::string amountOf(const char* trip) {
        const std::string totals = totalsOf(trip);
        return totals.substr(0, totals.find(' '));
    }
    std::int64_t count(FileManager& table) {
        table.UseFile();
        return table.file().count({});
    }
    std::int64_t lines() { return count(other->Access.GASTOSVIAJE); }
    // The rowid and image of the table's current buffer, the pair deleteRows is given for a row as
    // this session stored it.
    static StoredRow stored(FileManager& table) { return {table.rowid(), table.buffer().image()}; }
    // IVA is left as cleared; callers set it after this when they need it.
    void line(const char* trip, const char* amount, const char* total = "") {
        t->GAS.clear();
        t->GAS.REFERENCIA = trip;
        t->GAS.SUBTOTAL = amount;
        t->GAS.TOTAL = total;
    }
};

TEST_F(TripTotalsKept, EachWriteOfALineStoresItsTripsTotalsInTheSameTransaction) {
    addTrip("T1");
    addTrip("T2");
    line("T1", "10.25", "116");
    t->GAS.IVA = "1.64";
    ASSERT_EQ(t->Access.GASTOSVIAJE.Insert(), Level::Benign);
    line("t1", "5.00", "0.25"); // the link compares as its key does
    ASSERT_EQ(t->Access.GASTOSVIAJE.Insert(), Level::Benign);
    // 10.25 + 5.00 = 15.25, 1.64 + 0 = 1.64, 116 + 0.25 = 116.25; sales stay 0.00.
    EXPECT_EQ(totalsOf("T1"), "15.25 1.64 116.25 0.00 0.00 0.00") << "the total read from its text";

    // The buffer still holds the "t1" line just inserted, so 10.25 + 7.00 = 17.25.
    t->GAS.SUBTOTAL = "7.00";
    ASSERT_EQ(t->Relate.GASTOSVIAJE.Update(true), Level::Benign);
    EXPECT_EQ(amountOf("T1"), "17.25");

    t->GAS.REFERENCIA = "T2"; // moved to another trip: both trips follow
    ASSERT_EQ(t->Relate.GASTOSVIAJE.Update(true), Level::Benign);
    // T1 drops the 7.00 (17.25 - 7.00), and T2 takes it.
    EXPECT_EQ(amountOf("T1"), "10.25");
    EXPECT_EQ(amountOf("T2"), "7.00");

    // Deleting the moved line leaves T2 with no expense lines, and only the first line stays
    // stored.
    ASSERT_EQ(t->Relate.GASTOSVIAJE.Delete(false), Level::Benign);
    EXPECT_EQ(amountOf("T2"), "0.00");
    EXPECT_EQ(lines(), 1);

    line("", "3.00"); // a line of no trip stores no trip's totals
    ASSERT_EQ(t->Access.GASTOSVIAJE.Insert(), Level::Benign);
    EXPECT_EQ(amountOf("T1"), "10.25");

    t->ENT.clear(); // the sales are kept the same way
    t->ENT.REFERENCIA = "T2";
    t->ENT.SUBTOTAL = "0.10";
    t->ENT.TOTAL = "0.10";
    ASSERT_EQ(t->Access.ENTREGAS.Insert(), Level::Benign);
    t->ENT.SUBTOTAL = "0.20";
    t->ENT.TOTAL = "0.20";
    ASSERT_EQ(t->Access.ENTREGAS.Insert(), Level::Benign);
    // 0.10 + 0.20 = 0.30 in the sales' amount and total; T2's expenses stay 0.00 after the delete
    // above.
    EXPECT_EQ(totalsOf("T2"), "0.00 0.00 0.00 0.30 0.00 0.30");
    // No write here showed a message box.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(TripTotalsKept, ATripThatCantTakeItsTotalsUndoesTheLinesWrite) {
    addTrip("T1");
    line("T1", "10.00", "10");
    ASSERT_EQ(t->Access.GASTOSVIAJE.Insert(), Level::Benign);

    // 10 + 1,000,000,000 = 1,000,000,010.00 in the expenses' total, over 999,999,999.99.
    line("T1", "99.00", "1000000000"); // a total of text: the trip's would pass nine digits
    EXPECT_EQ(t->Access.GASTOSVIAJE.Insert(), Level::Notify);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Amount too large");
    EXPECT_EQ(boxes.shown[0].text, "The expenses' total of trip T1 would come to 1,000,000,010.00: a trip "
                                   "holds at most 999,999,999.99 in each of its totals. Nothing was stored.");
    // The rejected line is not stored and the trip keeps its totals, so the line's write is undone
    // as well as the trip's.
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(totalsOf("T1"), "10.00 0.00 10.00 0.00 0.00 0.00");

    // Every update of VIAJES now aborts, so storing T1's totals fails and the line's insert fails
    // with it.
    rawSql(dir / "VIAJES.DTK",
           "CREATE TRIGGER held BEFORE UPDATE ON VIAJES BEGIN SELECT RAISE(ABORT, 'held'); END;");
    line("T1", "1.00");
    EXPECT_EQ(t->Access.GASTOSVIAJE.Insert(), Level::Notify) << "a trip that can't be stored";
    EXPECT_EQ(lines(), 1);
}

TEST_F(TripTotalsKept, ATripReadForChangeTakesWhatALineStoredIntoIt) {
    addTrip("T1");
    t->Relate.VIAJES.Open();
    t->VIA.REFERENCIA = "T1";
    ASSERT_EQ(t->Access.VIAJES.Fetch(t->VIA.KEYREFERENCIA), Level::Benign); // the trip form's record
    // The image is taken before the line is stored, so it holds the trip's totals from before that
    // line.
    const RecordImage trip = t->VIA.image();
    line("T1", "12.00");
    ASSERT_EQ(t->Access.GASTOSVIAJE.Insert(), Level::Benign);
    // The form's copy, brought up to the 12.00 the line stored, updates with no conflict: a line's
    // write into the trip does not count as another workstation's change.
    t->VIA.restore(trip);
    t->VIA.SUBGASTOS = "12.00";
    t->VIA.ORIGEN = "Monterrey";
    EXPECT_EQ(t->Relate.VIAJES.Update(true), Level::Benign) << "no other workstation changed it";
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(amountOf("T1"), "12.00");

    // other changes the stored trip, so t's older copy must be refused even though it still passes
    // the line's totals check.
    other->VIA.REFERENCIA = "T1";
    ASSERT_EQ(other->Access.VIAJES.Fetch(other->VIA.KEYREFERENCIA), Level::Benign);
    other->VIA.DESTRINO = "Saltillo";
    ASSERT_EQ(other->Relate.VIAJES.Update(true), Level::Benign);
    t->VIA.KILOMETROS = 80;
    EXPECT_EQ(t->Relate.VIAJES.Update(true), Level::Notify) << "another workstation's change still counts";
}

TEST_F(TripTotalsKept, RowsOfSeveralTablesAreDeletedInOneTransaction) {
    std::vector<StoredRow> expenses, sales;
    // Two lines of T1 and one of T2 in each table, keeping each row as stored.
    for (const char* trip : {"T1", "T1", "T2"}) {
        other->GAS.clear();
        other->GAS.REFERENCIA = trip;
        ASSERT_EQ(other->Access.GASTOSVIAJE.Insert(), Level::Benign);
        expenses.push_back(stored(other->Access.GASTOSVIAJE));
        other->ENT.clear();
        other->ENT.REFERENCIA = trip;
        ASSERT_EQ(other->Access.ENTREGAS.Insert(), Level::Benign);
        sales.push_back(stored(other->Access.ENTREGAS));
    }
    // Only the second sale's delete aborts, yet the whole call fails: all three expenses and sales
    // stay, and one box is shown.
    rawSql(dir / "ENTREGAS.DTK", "CREATE TRIGGER held BEFORE DELETE ON ENTREGAS WHEN old.rowid = " +
                                     std::to_string(sales[1].rowid) +
                                     " BEGIN SELECT RAISE(ABORT, 'held'); END;");
    EXPECT_EQ(deleteRows({{&t->Access.GASTOSVIAJE, {expenses[0], expenses[1]}},
                          {&t->Access.ENTREGAS, {sales[0], sales[1]}}}),
              Level::Notify);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Registro no fue Borrado");
    EXPECT_EQ(lines(), 3) << "nothing deleted";
    EXPECT_EQ(count(other->Access.ENTREGAS), 3);

    rawSql(dir / "ENTREGAS.DTK", "DROP TRIGGER held");
    // Rowid 999 holds no row and is skipped; 3 - 2 leaves one row in each table.
    EXPECT_EQ(deleteRows({{&t->Access.GASTOSVIAJE, {expenses[0], expenses[1], {999, expenses[0].image}}},
                          {&t->Access.ENTREGAS, {sales[0], sales[1]}}}),
              Level::Benign)
        << "a row gone already is passed over";
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(count(other->Access.ENTREGAS), 1);

    // A trip deleted so takes its sale lines with it, as its relation says; a trip without a number none.
    addTrip("T2");
    const StoredRow trip = stored(other->Access.VIAJES);
    addTrip("");
    const StoredRow blank = stored(other->Access.VIAJES);
    // A sale of no trip, which deleting the trip with the blank number must not take.
    other->ENT.clear();
    ASSERT_EQ(other->Access.ENTREGAS.Insert(), Level::Benign);
    EXPECT_EQ(deleteRows({{&t->Access.VIAJES, {trip, blank}}}), Level::Benign);
    EXPECT_EQ(count(other->Access.VIAJES), 0);
    // Before the delete ENTREGAS held T2's sale from the loop and this one; only T2's went.
    EXPECT_EQ(count(other->Access.ENTREGAS), 1) << "the line of no trip stays";
    EXPECT_EQ(lines(), 1) << "expense lines stay";
}

// Lines deleted with the form that stored them work their trip's totals out in the same transaction. A
// line another workstation changed meanwhile is no longer as the form stored it: it stays, and so does a
// line another workstation stored in the row of one deleted before.
TEST_F(TripTotalsKept, DeletedRowsWorkTheirTripsTotalsOutAndLeaveOthersRowsAlone) {
    addTrip("T9");
    std::vector<StoredRow> rows;
    // 100 + 30 + 5 = 135 on T9, keeping each row as t stored it.
    for (const char* amount : {"100.00", "30.00", "5.00"}) {
        line("T9", amount);
        ASSERT_EQ(t->Access.GASTOSVIAJE.Insert(), Level::Benign);
        rows.push_back(stored(t->Access.GASTOSVIAJE));
    }
    FileManager& theirs = other->Access.GASTOSVIAJE;
    // other changes the second row to 40.00, so it no longer matches t's image of it.
    ASSERT_EQ(theirs.TryReGet({.rowid = rows[1].rowid}), Level::Benign);
    other->GAS.SUBTOTAL = "40.00";
    ASSERT_EQ(other->Relate.GASTOSVIAJE.Update(false), Level::Benign);
    // other deletes the third row and stores a new line in the same rowid: 100 + 40 + 6 = 146.
    ASSERT_EQ(theirs.TryReGet({.rowid = rows[2].rowid}), Level::Benign);
    ASSERT_EQ(other->Relate.GASTOSVIAJE.Delete(false), Level::Benign);
    other->GAS.clear();
    other->GAS.REFERENCIA = "T9";
    other->GAS.SUBTOTAL = "6.00";
    ASSERT_EQ(theirs.Insert(), Level::Benign);
    ASSERT_EQ(theirs.rowid(), rows[2].rowid) << "the same row";
    EXPECT_EQ(amountOf("T9"), "146.00");

    // Only the first row still matches t's image, so 146 - 100 = 46 and two lines stay.
    EXPECT_EQ(deleteRows({{&t->Access.GASTOSVIAJE, rows}}), Level::Benign);
    EXPECT_EQ(lines(), 2);
    EXPECT_EQ(amountOf("T9"), "46.00");
    EXPECT_TRUE(boxes.shown.empty());
}

// A trip stored from a form takes the totals of its lines as stored, whatever the form summed before.
TEST_F(TripTotalsKept, StoringATripWorksItsTotalsOutFromItsStoredLines) {
    // The line is stored before trip T3 exists.
    line("T3", "12.50", "14");
    ASSERT_EQ(t->Access.GASTOSVIAJE.Insert(), Level::Benign);
    other->VIA.clear();
    other->VIA.REFERENCIA = "T3";
    // The 999.00 is replaced by the line's stored total when the trip is inserted.
    other->VIA.TOTALGASTOS = "999.00";
    ASSERT_EQ(other->Access.VIAJES.Insert(), Level::Benign);
    EXPECT_EQ(totalsOf("T3"), "12.50 0.00 14.00 0.00 0.00 0.00");
    // Totals set by the form are replaced again on update from the stored lines.
    other->VIA.SUBGASTOS = "1.00";
    other->VIA.SUBENTREGAS = "2.00";
    ASSERT_EQ(other->Relate.VIAJES.Update(true), Level::Benign);
    EXPECT_EQ(totalsOf("T3"), "12.50 0.00 14.00 0.00 0.00 0.00");
}

} // namespace
