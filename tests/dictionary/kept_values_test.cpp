// A repair keeps the subtotal, tax and total of its part lines, and the lines keep the repair's date and
// vehicle: whatever writes them through the managers, the stored records agree after every commit.
#include "dictionary/kept_values.h"
#include "runtime/storage/open_transactions.h"
#include "storage_fixture.h"

using namespace karvento;
using karvento::testing::StorageTest;

namespace {

// Turns a literal such as "15.00" into a Decimal; every literal passed in these tests is well
// formed.
Decimal number(const char* text) {
    return *Decimal::parse(text);
}

// Two sessions on one directory: t does the writing and other reads back what is stored, so no
// check looks at t's own buffers.
class KeptValuesTest : public StorageTest {
protected:
    std::unique_ptr<Session> t, other;

    void SetUp() override {
        StorageTest::SetUp();
        t = std::make_unique<Session>(dir.string());
        other = std::make_unique<Session>(dir.string());
        // Both sessions open the repairs and their lines through Relate, so either one's writes go
        // through the kept-value rules.
        for (Session* s : {t.get(), other.get()}) {
            s->Relate.REPARACIONES.Open();
            s->Relate.PIEZAS.Open();
        }
    }
    void TearDown() override {
        // Both sessions are released before the base fixture's own tear-down runs.
        t.reset();
        other.reset();
        StorageTest::TearDown();
    }

    // A repair numbered and stored, with its percentage; answers its number.
    std::int64_t addRepair(const char* percent, const char* vehicle = "U1", std::int32_t date = 80000) {
        // PrimeRecord gives the new repair its FOLIO before Insert stores it. EXPECT is used
        // rather than ASSERT because ASSERT only works in a void function.
        EXPECT_EQ(t->Access.REPARACIONES.PrimeRecord(), 0);
        t->REP.PORCENTAJE_IVA = number(percent);
        t->REP.UNIDAD = vehicle;
        t->REP.FECHA = std::int64_t{date};
        EXPECT_EQ(t->Access.REPARACIONES.Insert(), 0);
        return t->REP.FOLIO.toInt();
    }
    int addLine(std::int64_t folio, const char* amount, Session* s = nullptr) {
        // With no session given, the line is written through t.
        Session& in = s ? *s : *t;
        // Clearing first keeps fields from an earlier fetch out of the new line, so a line stored
        // here has a blank vehicle and date 0 until a repair save copies them in.
        in.PIE.clear();
        in.PIE.FOLIO = folio;
        in.PIE.IMPORTE = number(amount);
        // Answers 0 when stored, or the level of the refusal, such as Level::Notify.
        return in.Access.PIEZAS.Insert();
    }
    // The repair as stored: "subtotal|tax|total".
    std::string figures(std::int64_t folio) {
        // Reads through other, so t's REP buffer, which a test may be editing, stays as it is.
        other->REP.FOLIO = folio;
        if (other->Access.REPARACIONES.Fetch(other->REP.KEYFOLIO) != 0) return "<none>";
        // Decimal text drops trailing zeros, so 0.10 reads "0.1" and 5.00 reads "5".
        return other->REP.SUB_TOTAL.text() + "|" + other->REP.IVA.text() + "|" + other->REP.TOTAL.text();
    }
    // Every line of the repair as stored: "amount vehicle date".
    std::vector<std::string> lines(std::int64_t folio) {
        std::vector<std::string> out;
        other->PIE.clear();
        other->PIE.FOLIO = folio;
        // Set positions on the folio key. The loop ends at the first record of another folio, so a
        // line of folio 0 is never listed for folio 77.
        other->Access.PIEZAS.Set(other->PIE.KEYFOLIO);
        while (other->Access.PIEZAS.Next() == 0 && other->PIE.FOLIO.toInt() == folio)
            out.push_back(other->PIE.IMPORTE.text() + " " + other->PIE.UNIDAD.text() + " " +
                          other->PIE.FECHA.text());
        return out;
    }
    // Reads the line with that amount of the repair into t's buffer.
    void fetchLine(std::int64_t folio, const char* amount) {
        t->PIE.clear();
        t->PIE.FOLIO = folio;
        t->Access.PIEZAS.Set(t->PIE.KEYFOLIO);
        // Scans forward from the folio and compares amounts as Decimals, so "9.80" matches a
        // stored 9.8. FAIL returns from this void helper.
        while (t->Access.PIEZAS.Next() == 0)
            if (t->PIE.IMPORTE.decimal() == number(amount)) return;
        FAIL() << "no line of " << amount;
    }
};

TEST_F(KeptValuesTest, TheRepairsAndTheTripsKeepValuesOfTheirLines) {
    std::vector<std::string> relations;
    // The expected list below is in order, so the order keptValues() answers is checked too.
    for (const KeptValues& kept : keptValues())
        relations.push_back(kept.parent->label + "<" + kept.child->label +
                            (kept.copied.empty() ? "" : " and copies"));
    EXPECT_EQ(relations, (std::vector<std::string>{"REPARACIONES<PIEZAS and copies", "VIAJES<GASTOSVIAJE",
                                                   "VIAJES<ENTREGAS"}));
}

// Tax is subtotal times percentage over 100, rounded to cents. For example, 0.10 at 15% gives
// 0.015, which rounds to 0.02; after 0.20 and 9.80 are added, the subtotal 10.10 gives 1.515,
// which rounds to 1.52, for a total of 11.62.
TEST_F(KeptValuesTest, EachLineStoredOrDeletedWorksTheRepairsFiguresOutAgain) {
    const std::int64_t folio = addRepair("15.00");
    const std::int64_t another = addRepair("16.00");
    ASSERT_EQ(addLine(folio, "0.10"), 0);
    EXPECT_EQ(figures(folio), "0.1|0.02|0.12");
    ASSERT_EQ(addLine(folio, "0.20"), 0);
    ASSERT_EQ(addLine(folio, "9.80"), 0);
    EXPECT_EQ(figures(folio), "10.1|1.52|11.62");
    ASSERT_EQ(addLine(another, "5.00"), 0);
    EXPECT_EQ(figures(another), "5|0.8|5.8");
    EXPECT_EQ(figures(folio), "10.1|1.52|11.62") << "another repair's line changes nothing here";

    // Changing 9.80 to 9.75 makes the subtotal 10.05; its tax 1.5075 rounds to 1.51.
    fetchLine(folio, "9.80");
    t->PIE.IMPORTE = number("9.75");
    ASSERT_EQ(t->Relate.PIEZAS.Update(), 0);
    EXPECT_EQ(figures(folio), "10.05|1.51|11.56");

    // Deleting the 0.20 line leaves 9.85; its tax 1.4775 rounds to 1.48.
    fetchLine(folio, "0.20");
    ASSERT_EQ(t->Relate.PIEZAS.Delete(false), 0);
    EXPECT_EQ(figures(folio), "9.85|1.48|11.33");

    // This time the table manager's Access calls delete and update without Relate, and the figures
    // still follow: only 1.00 is left, taxed 0.15.
    fetchLine(folio, "0.10");
    ASSERT_EQ(t->Access.PIEZAS.DeleteRecord(), 0);
    fetchLine(folio, "9.75");
    t->PIE.IMPORTE = number("1.00");
    ASSERT_EQ(t->Access.PIEZAS.Update(), 0);
    EXPECT_EQ(figures(folio), "1|0.15|1.15") << "the table manager's own writes keep them too";
    // None of the writes above shows a box.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(KeptValuesTest, ALineMovedToAnotherRepairLeavesBothRight) {
    // At 0% tax each repair's total equals its subtotal.
    const std::int64_t first = addRepair("0");
    const std::int64_t second = addRepair("0");
    ASSERT_EQ(addLine(first, "3.00"), 0);
    ASSERT_EQ(addLine(first, "4.00"), 0);
    fetchLine(first, "4.00");
    // Changing FOLIO moves the line, and both the repair it leaves and the one it joins are worked
    // out again.
    t->PIE.FOLIO = second;
    ASSERT_EQ(t->Relate.PIEZAS.Update(), 0);
    EXPECT_EQ(figures(first), "3|0|3");
    EXPECT_EQ(figures(second), "4|0|4");
}

TEST_F(KeptValuesTest, ALineOfNoRepairIsStoredAsItIs) {
    // Neither folio 77 nor folio 0 has a repair; both lines are stored with no box and nothing
    // copied in, so each keeps a blank vehicle and date 0.
    ASSERT_EQ(addLine(77, "5.00"), 0);
    ASSERT_EQ(addLine(0, "6.00"), 0);
    EXPECT_EQ(lines(77), std::vector<std::string>{"5  0"});
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(KeptValuesTest, ALineThatWouldTakeTheTotalPastWhatARepairHoldsIsRefused) {
    const std::int64_t folio = addRepair("16.00");
    // 86206.89 at 16% is 13793.1024, which rounds to 13793.10, making the total exactly 99999.99.
    ASSERT_EQ(addLine(folio, "86206.89"), 0);
    EXPECT_EQ(figures(folio), "86206.89|13793.1|99999.99");
    // One cent more gives 86206.90 plus 13793.104 (rounded to 13793.10), a total of 100000.00.
    // That is refused with Notify, and the box quotes the 100,000.00 limit.
    EXPECT_EQ(addLine(folio, "0.01"), Level::Notify);
    ASSERT_EQ(boxes.titles(), std::vector<std::string>{"Amount too large"});
    EXPECT_NE(boxes.shown[0].text.find("100,000.00"), std::string::npos) << boxes.shown[0].text;
    EXPECT_EQ(lines(folio).size(), 1u) << "the line is not stored";
    EXPECT_EQ(figures(folio), "86206.89|13793.1|99999.99");

    fetchLine(folio, "86206.89");
    // Raising the stored line to 90000.00 is refused the same way, and the stored line keeps its
    // old amount.
    t->PIE.IMPORTE = number("90000.00");
    EXPECT_EQ(t->Relate.PIEZAS.Update(), Level::Notify);
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(lines(folio), std::vector<std::string>{"86206.89  0"}) << "nor its change";
}

TEST_F(KeptValuesTest, SavingTheRepairCopiesItsDateAndVehicleIntoAllItsLines) {
    // The two repairs get different vehicles and dates, so a copy into the wrong repair's lines
    // would show.
    const std::int64_t folio = addRepair("10.00", "U1", 80000);
    const std::int64_t another = addRepair("10.00", "U9", 80009);
    ASSERT_EQ(addLine(folio, "1.00"), 0);
    ASSERT_EQ(addLine(folio, "2.00"), 0);
    ASSERT_EQ(addLine(another, "5.00"), 0);
    // The repair is fetched, then its vehicle, date and percentage are changed; Relate's Update
    // copies them into this repair's lines only.
    t->REP.FOLIO = folio;
    ASSERT_EQ(t->Access.REPARACIONES.Fetch(t->REP.KEYFOLIO), 0);
    t->REP.UNIDAD = "U2";
    t->REP.FECHA = std::int64_t{80100};
    t->REP.PORCENTAJE_IVA = number("20.00");
    ASSERT_EQ(t->Relate.REPARACIONES.Update(), 0);
    EXPECT_EQ(lines(folio), (std::vector<std::string>{"1 U2 80100", "2 U2 80100"}));
    EXPECT_EQ(lines(another), std::vector<std::string>{"5  0"}) << "another repair's lines keep theirs";
    // 3.00 at the newly saved 20% gives 0.6.
    EXPECT_EQ(figures(folio), "3|0.6|3.6") << "worked out with the saved percentage";
    EXPECT_EQ(t->REP.TOTAL.text(), "3.6") << "and in the record saved";
}

TEST_F(KeptValuesTest, ANewRepairSavedOverItsNumberCopiesIntoTheLinesAddedMeanwhile) {
    // PrimeRecord reserves the folio before the repair is stored. The other session stores a line
    // under it, and the later Insert copies U3 and 81000 into that line and works out 4.00 at 25%.
    ASSERT_EQ(t->Access.REPARACIONES.PrimeRecord(), 0);
    const std::int64_t folio = t->REP.FOLIO.toInt();
    ASSERT_EQ(addLine(folio, "4.00", other.get()), 0);
    t->REP.UNIDAD = "U3";
    t->REP.FECHA = std::int64_t{81000};
    t->REP.PORCENTAJE_IVA = number("25.00");
    ASSERT_EQ(t->Access.REPARACIONES.Insert(), 0);
    EXPECT_EQ(lines(folio), std::vector<std::string>{"4 U3 81000"});
    EXPECT_EQ(figures(folio), "4|1|5");
}

TEST_F(KeptValuesTest, ARenumberedRepairTakesItsLinesAlong) {
    const std::int64_t folio = addRepair("0", "U1", 80000);
    ASSERT_EQ(addLine(folio, "1.00"), 0);
    ASSERT_EQ(addLine(folio, "2.00"), 0);
    // Renumbering through Relate's Update moves both lines to folio 50, keeping their vehicle and
    // date.
    t->REP.FOLIO = 50;
    ASSERT_EQ(t->Relate.REPARACIONES.Update(), 0);
    EXPECT_TRUE(lines(folio).empty());
    EXPECT_EQ(lines(50), (std::vector<std::string>{"1 U1 80000", "2 U1 80000"}));
    EXPECT_EQ(figures(50), "3|0|3");
}

// Lines stored on a thread while its repair is held for change there: saving the repair afterwards is no
// clash, while a change by another session still is.
TEST_F(KeptValuesTest, TheRepairHeldForChangeFollowsTheFiguresItsOwnLinesWrote) {
    // The image is taken before this thread's own line rewrites the repair's figures; restoring it
    // brings back the stale figures. Update still passes, and what is stored is the lines'
    // figures: 7.00 at 10% gives 0.7.
    const std::int64_t folio = addRepair("10.00");
    t->REP.FOLIO = folio;
    ASSERT_EQ(t->Access.REPARACIONES.Fetch(t->REP.KEYFOLIO), 0);
    const RecordImage onForm = t->REP.image();
    ASSERT_EQ(addLine(folio, "7.00"), 0);
    t->REP.restore(onForm); // the form's record, as the user left it
    t->REP.DESCRIPCION = "Frenos";
    ASSERT_EQ(t->Relate.REPARACIONES.Update(), 0) << "no message 8";
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(figures(folio), "7|0.7|7.7") << "the figures of the lines stored, not the form's";

    // After a fresh fetch, a line from the other session changes the stored repair, so this
    // session's Update is refused with a box.
    ASSERT_EQ(t->Access.REPARACIONES.Fetch(t->REP.KEYFOLIO), 0);
    ASSERT_EQ(addLine(folio, "1.00", other.get()), 0); // another session's line
    t->REP.DESCRIPCION = "Frenos y balatas";
    EXPECT_EQ(t->Relate.REPARACIONES.Update(), Level::Notify);
    EXPECT_EQ(boxes.titles(), std::vector<std::string>{"Registro no Actualizado"});
}

TEST_F(KeptValuesTest, DeletingARepairDeletesItsLines) {
    const std::int64_t folio = addRepair("0");
    const std::int64_t another = addRepair("0");
    ASSERT_EQ(addLine(folio, "1.00"), 0);
    ASSERT_EQ(addLine(another, "2.00"), 0);
    // Deleting through Relate removes this folio's lines; the other repair's line and figures are
    // untouched.
    t->REP.FOLIO = folio;
    ASSERT_EQ(t->Access.REPARACIONES.Fetch(t->REP.KEYFOLIO), 0);
    ASSERT_EQ(t->Relate.REPARACIONES.Delete(false), 0);
    EXPECT_TRUE(lines(folio).empty());
    EXPECT_EQ(lines(another).size(), 1u);
    EXPECT_EQ(figures(another), "2|0|2");
}

TEST_F(KeptValuesTest, AFailedWriteOfTheRepairsFiguresLeavesTheLineUnstored) {
    const std::int64_t folio = addRepair("0");
    ASSERT_EQ(addLine(folio, "1.00"), 0);
    // One injected update fault on REPARACIONES makes the figures rewrite fail. The line insert is
    // undone, so one line and 1|0|1 remain, and the box names the repair file and the fault text.
    storage::injectWriteFaults("REPARACIONES", storage::WriteKind::Update, 1, "disco lleno");
    EXPECT_EQ(addLine(folio, "2.00"), Level::Notify);
    // The fault is cleared before the reads below so they are not affected.
    storage::clearInjectedWriteFaults();
    ASSERT_EQ(boxes.titles(), std::vector<std::string>{"Registro no fue Actualizado"});
    EXPECT_NE(boxes.shown[0].text.find("REPARACI.DTK"), std::string::npos) << boxes.shown[0].text;
    EXPECT_NE(boxes.shown[0].text.find("disco lleno"), std::string::npos) << boxes.shown[0].text;
    EXPECT_EQ(lines(folio).size(), 1u);
    EXPECT_EQ(figures(folio), "1|0|1");
}

// While a box says why a line was refused, this session holds no transaction: another workstation's line
// for another repair is begun and committed at once, and both repairs agree with their lines.
TEST_F(KeptValuesTest, AnotherSessionWritesWhileALinesRefusalIsShown) {
    // Each case refuses the line a different way: over the limit (1.00 plus 99999.99 at 0% is
    // 100000.99) or through a failed figures write.
    const struct {
        const char* name;
        const char* amount;
        bool figuresFail;
        const char* title;
    } cases[] = {{"too large", "99999.99", false, "Amount too large"},
                 {"figures not stored", "1.00", true, "Registro no fue Actualizado"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.shown.clear();
        const std::int64_t refused = addRepair("0"), another = addRepair("0");
        ASSERT_EQ(addLine(refused, "1.00"), 0);
        // Both start at values the checks reject, so a callback that never runs fails the test.
        bool held = true;
        int written = -1;
        // Runs while the box is up: it records whether this thread holds a transaction, then has
        // the other session add a line to a different repair.
        boxes.whileShown = [&] {
            held = storage::transactionOpenOnThisThread();
            written = addLine(another, "3.00", other.get());
        };
        if (c.figuresFail) storage::injectWriteFaults("REPARACIONES", storage::WriteKind::Update, 1, "held");
        EXPECT_EQ(addLine(refused, c.amount), Level::Notify);
        storage::clearInjectedWriteFaults();
        EXPECT_EQ(boxes.titles(), std::vector<std::string>{c.title}) << "no message 24";
        EXPECT_FALSE(held);
        EXPECT_EQ(written, 0);
        EXPECT_EQ(lines(refused).size(), 1u);
        EXPECT_EQ(figures(refused), "1|0|1");
        EXPECT_EQ(figures(another), "3|0|3");
    }
}

// The rule the boxes check in debug builds.
TEST_F(KeptValuesTest, NoBoxIsAskedForWhileATransactionIsOpen) {
    // Opens the file and begins a transaction by hand. messageBoxes() must then abort in debug
    // builds with a message about the transaction; after the rollback none is open and no box was
    // shown.
    FileManager& repairs = t->Access.REPARACIONES;
    ASSERT_EQ(repairs.UseFile(), 0);
    ASSERT_TRUE(repairs.file().begin());
    EXPECT_TRUE(storage::transactionOpenOnThisThread());
    EXPECT_DEBUG_DEATH(messageBoxes(), "transaction");
    repairs.file().rollback();
    EXPECT_FALSE(storage::transactionOpenOnThisThread());
    EXPECT_TRUE(boxes.shown.empty());
}

} // namespace
