/*
 * Tests the expense and sale line forms that the lists of stored trip T1's change form open with
 * their Insert buttons. Each test opens T1, starts a new line, and types entries one after
 * another. It then checks what the form works out (taxes, totals, refusals, lookups), presses OK
 * and reads the stored rows back. Rows are compared in the order they were typed, so a table
 * returning lines in any other order fails them.
 */
#include "trips_fixture.h"

namespace karvento {
namespace {

// The expense and sale forms over the lines of stored trip T1.
class TripLines : public TripsTest {
protected:
    // The base SetUp opens the tables, so it must run before addTrip inserts the T1 every test
    // here opens.
    void SetUp() override {
        TripsTest::SetUp();
        addTrip({"T1"});
    }
    QString focusName() const {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString("<none>");
    }
    // A new line typed into the line form the list's Insert opens; the form left open.
    void newLine(const char* list, const std::vector<std::pair<const char*, const char*>>& entries) {
        // A failed ASSERT here only returns from this helper, so the calling test goes on without
        // the entries typed.
        press(changeForm, QStringLiteral("?Insert:") + list);
        ASSERT_NE(window(newForm), nullptr);
        typeAll(newForm, entries);
    }
};

TEST_F(TripLines, TheTaxesAndTotalOfAnExpenseFollowItsAmount) {
    const struct {
        const char* percent;
        const char* amount;
        const char* taxes;
        const char* shownTotal;
        const char* stored; // amount|taxes|total text
    } cases[] = {
        {"16", "100", "16.00", "116.00", "100.00|16.00|116"},
        {"16", "10.05", "1.61", "11.66", "10.05|1.61|11.66"},
        {"16", "-50", "-8.00", "-58.00", "-50.00|-8.00|-58"},
        {"16", "0", "0.00", "0.00", "0.00|0.00|0"},
        {"10", "116.50", "11.65", "128.15", "116.50|11.65|128.15"},
    };
    // The change form stays open throughout, and every line goes into T1.
    openTrip("T1");
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        newLine("BRW8", {{"GAS:PORCENTAJEIVA", c.percent}, {"GAS:SUBTOTAL", c.amount}});
        // Worked example for the second case: 16% of 10.05 is 1.608, shown rounded as 1.61, and
        // the total is 10.05 + 1.61 = 11.66.
        EXPECT_EQ(text(newForm, "GAS:IVA"), c.taxes);
        EXPECT_EQ(text(newForm, "GAS:TOTAL"), c.shownTotal);
        click(newForm, "&OK");
        ASSERT_EQ(window(newForm), nullptr);
        // The stored total is text: "116" and "-58" lose their zero places while "11.66" keeps
        // them.
        expected.push_back(std::string("T1|") + c.stored);
    }
    EXPECT_EQ(expenses(), expected);
    // No message box appears for any case, negative and zero amounts included.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(TripLines, TheAmountTaxesAndTotalOfASaleFollowItsQuantityAndPrice) {
    const struct {
        const char* percent;
        const char* quantity;
        const char* price;
        const char* amount;
        const char* taxes;
        const char* total;
    } cases[] = {
        {"16", "3", "10", "30.00", "4.80", "34.80"},
        {"16", "0.33", "10.05", "3.32", "0.53", "3.85"},
        {"10", "1", "-0.05", "-0.05", "-0.01", "-0.06"},
    };
    openTrip("T1");
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        newLine("BRW10", {{"ENT:PORCENTAJEIVA", c.percent},
                          {"ENT:CANTIDAD", c.quantity},
                          {"ENT:PRECIOUNITARIO", c.price}});
        // Second case: 0.33 × 10.05 = 3.3165, which rounds to 3.32; taxes are 0.53 and the total
        // is 3.85. Third case: 10% of -0.05 is -0.005, which rounds away from zero to -0.01.
        EXPECT_EQ(text(newForm, "ENT:SUBTOTAL"), c.amount);
        EXPECT_EQ(text(newForm, "ENT:IVA"), c.taxes);
        EXPECT_EQ(text(newForm, "ENT:TOTAL"), c.total);
        click(newForm, "&OK");
        ASSERT_EQ(window(newForm), nullptr);
        // Unlike the expense total, the stored sale total keeps its places.
        expected.push_back(std::string("T1|") + c.amount + "|" + c.taxes + "|" + c.total);
    }
    EXPECT_EQ(sales(), expected);
}

// A percentage changed after the amount shows only when the amount (or quantity or price) is accepted
// again, which the save does; what was typed into the worked-out entries is replaced.
TEST_F(TripLines, APercentageChangedLaterCountsWhenTheLineIsSaved) {
    openTrip("T1");
    newLine("BRW8", {{"GAS:PORCENTAJEIVA", "16"}, {"GAS:SUBTOTAL", "100"}, {"GAS:PORCENTAJEIVA", "10"}});
    // The percentage is now 10, but the taxes still hold the 16% worked out when the amount was
    // typed.
    EXPECT_EQ(text(newForm, "GAS:IVA"), "16.00") << "until the amount is accepted again";
    // These typed values are overwritten at save: 10% of 100 gives 10.00 and a total of 110.
    typeIn(newForm, "GAS:IVA", "999");
    typeIn(newForm, "GAS:TOTAL", "5");
    click(newForm, "&OK");
    EXPECT_EQ(expenses(), (std::vector<std::string>{"T1|100.00|10.00|110"}));

    newLine("BRW10", {{"ENT:PORCENTAJEIVA", "16"}, {"ENT:CANTIDAD", "2"}, {"ENT:PRECIOUNITARIO", "50"}});
    typeIn(newForm, "ENT:PORCENTAJEIVA", "10");
    EXPECT_EQ(text(newForm, "ENT:IVA"), "16.00");
    // The typed amount 1 is replaced at save by the 2 × 50 = 100 worked out from quantity and
    // price.
    typeIn(newForm, "ENT:SUBTOTAL", "1");
    typeIn(newForm, "ENT:TOTAL", "1");
    click(newForm, "&OK");
    EXPECT_EQ(sales(), (std::vector<std::string>{"T1|100.00|10.00|110.00"}));
    // The trip's expense and sale sums both take the one line each now stored.
    EXPECT_EQ(storedTotals("T1"),
              (std::vector<std::string>{"100.00", "10.00", "110.00", "100.00", "10.00", "110.00"}));
}

TEST_F(TripLines, TabPassesTheWorkedOutEntriesBy) {
    openTrip("T1");
    newLine("BRW8", {});
    // Tab from the amount goes straight to OK, past the taxes and total entries.
    focus(named<QWidget>(newForm, "GAS:SUBTOTAL"));
    key(Qt::Key_Tab);
    EXPECT_EQ(focusName(), "?OK");
    // Cancel closes the expense form, so the next newLine's check finds the sale form.
    click(newForm, "&Cancel");
    newLine("BRW10", {});
    focus(named<QWidget>(newForm, "ENT:PRECIOUNITARIO"));
    key(Qt::Key_Tab);
    EXPECT_EQ(focusName(), "?OK");
}

// Categories and creditors are looked up when typed and again when the line is saved; a blank code is
// accepted.
TEST_F(TripLines, TheExpensesCategoryAndCreditorAreValidatedWhenSaved) {
    addCategory("CAS", "Casetas");
    addCreditor("A1", "Autopistas del Norte");
    openTrip("T1");
    // ZZ matches no creditor, so leaving the entry opens the creditors lookup.
    newLine("BRW8", {{"GAS:SUBTOTAL", "10"}, {"GAS:PROVEEDOR", "ZZ"}});
    ASSERT_EQ(windowsTitled("Acreedores"), 1);
    click("Acreedores", "&Close");
    EXPECT_EQ(focusName(), "GAS:PROVEEDOR");
    EXPECT_EQ(text(newForm, "GAS:PROVEEDOR"), "ZZ") << "the typed code stays";
    click(newForm, "&OK");
    ASSERT_EQ(windowsTitled("Acreedores"), 1) << "the save looks the creditor up too";
    click("Acreedores", "&Close");
    EXPECT_NE(window(newForm), nullptr);
    EXPECT_TRUE(expenses().empty());

    typeIn(newForm, "GAS:PROVEEDOR", "a1");
    EXPECT_EQ(label(newForm, "ACR:NOMBRE"), "Autopistas del Norte");
    // XX matches no category, and the lookup offers CAS, the only one added.
    typeIn(newForm, "GAS:CONCEPTO", "XX");
    ASSERT_EQ(windowsTitled("Categories of expenses"), 1);
    click("Categories of expenses", "&Select");
    EXPECT_EQ(text(newForm, "GAS:CONCEPTO"), "CAS");
    EXPECT_EQ(label(newForm, "CATG:CONCEPTO"), "Casetas");
    click(newForm, "&OK");
    EXPECT_EQ(window(newForm), nullptr);
    // The buffer is cleared so that the checks below see only the stored row, read afresh.
    data->GAS.clear();
    data->Access.GASTOSVIAJE.Set();
    ASSERT_EQ(data->Access.GASTOSVIAJE.Next(), Level::Benign);
    EXPECT_EQ(data->GAS.CONCEPTO.text(), "CAS");
    EXPECT_EQ(data->GAS.PROVEEDOR.text(), "a1");
    // Saving the line updates the trip form's expense total.
    EXPECT_EQ(label(changeForm, "VIA:TOTALGASTOS"), "10.00");
    // The list shows the category's name, not its code.
    EXPECT_EQ(column(lines(changeForm, "BRW8"), 1), (std::vector<QString>{"Casetas"}));
}

TEST_F(TripLines, AChosenProductGivesTheSaleItsCodeOnly) {
    addProduct("P1", "Diesel", "25.50");
    addCustomer("K1", "Ferreteria Lopez");
    openTrip("T1");
    // K9 matches no customer; Select in the lookup takes K1, the only customer added.
    newLine("BRW10", {{"ENT:CLIENTE", "K9"}});
    ASSERT_EQ(windowsTitled("Customers"), 1);
    click("Customers", "&Select");
    EXPECT_EQ(text(newForm, "ENT:CLIENTE"), "K1");
    EXPECT_EQ(label(newForm, "CLI:NOMBRE"), "Ferreteria Lopez");
    press(newForm, "?ENT:PRODUCTO:Lookup");
    ASSERT_EQ(windowsTitled("Items"), 1);
    click("Items", "&Select");
    EXPECT_EQ(text(newForm, "ENT:PRODUCTO"), "P1");
    EXPECT_EQ(label(newForm, "PROD:DESCRIPCION"), "Diesel");
    // The product's 25.50 price is not copied.
    EXPECT_EQ(text(newForm, "ENT:PRECIOUNITARIO"), "0.00") << "the price is typed, not copied";
    typeAll(newForm, {{"ENT:CANTIDAD", "2"}, {"ENT:PRECIOUNITARIO", "24"}, {"ENT:UM", "Litros"}});
    click(newForm, "&OK");
    EXPECT_EQ(window(newForm), nullptr);
    data->ENT.clear();
    data->Access.ENTREGAS.Set();
    ASSERT_EQ(data->Access.ENTREGAS.Next(), Level::Benign);
    EXPECT_EQ(data->ENT.PRODUCTO.text(), "P1");
    EXPECT_EQ(data->ENT.DESCRIPCION.text(), "") << "nothing but the code";
    EXPECT_EQ(data->ENT.CLIENTE.text(), "K1");
    EXPECT_EQ(data->ENT.UM.text(), "Litros");
    // The sale's reference comes from the trip, not from any entry typed.
    EXPECT_EQ(data->ENT.REFERENCIA.text(), "T1");
    // The list shows the product's description, looked up from the product table.
    EXPECT_EQ(column(lines(changeForm, "BRW10")), (std::vector<QString>{"Diesel"}));
}

// A worked-out amount its field can't hold is never stored cut: the entry that produced it is refused with
// the reason and its value goes back, and the save stops on it. A typed amount beyond the field's digits is
// refused when the entry is left.
TEST_F(TripLines, AmountsTooLargeForTheLineStopTheSave) {
    openTrip("T1");
    // Here 99% of 9,999,999.99 rounds to 9,899,999.99, and adding the amount gives 19,899,999.98,
    // over the field's limit.
    newLine("BRW8", {{"GAS:PORCENTAJEIVA", "99"}, {"GAS:SUBTOTAL", "9999999.99"}});
    EXPECT_EQ(statusLine(), "Total would be 19,899,999.98, more than it can hold (at most 9,999,999.99).");
    EXPECT_EQ(focusName(), "GAS:SUBTOTAL");
    EXPECT_EQ(text(newForm, "GAS:SUBTOTAL"), "0.00") << "the amount goes back";
    // The percentage is set to 0 first, so 9,000,000 is accepted with no taxes.
    typeAll(newForm, {{"GAS:PORCENTAJEIVA", "0"}, {"GAS:SUBTOTAL", "9000000"}});
    typeIn(newForm, "GAS:PORCENTAJEIVA", "99"); // worked out again only at OK
    click(newForm, "&OK");
    // At OK: 9,000,000 × 1.99 = 17,910,000.00.
    EXPECT_EQ(statusLine(), "Total would be 17,910,000.00, more than it can hold (at most 9,999,999.99).")
        << "the save stops on it";
    EXPECT_EQ(focusName(), "GAS:SUBTOTAL");
    EXPECT_NE(window(newForm), nullptr);
    typeIn(newForm, "GAS:SUBTOTAL", "12345678");
    EXPECT_FALSE(text(newForm, "GAS:SUBTOTAL").contains("12345678")) << "eight digits are refused";
    EXPECT_EQ(focusName(), "GAS:SUBTOTAL");
    click(newForm, "&Cancel");
    EXPECT_TRUE(expenses().empty());

    // The amount 9,999,999 × 10 = 99,999,990 is too large, so the price entry is refused.
    newLine("BRW10", {{"ENT:CANTIDAD", "9999999"}, {"ENT:PRECIOUNITARIO", "10"}});
    EXPECT_EQ(statusLine(), "Amount would be 99,999,990.00, more than it can hold (at most 9,999,999.99).");
    EXPECT_EQ(focusName(), "ENT:PRECIOUNITARIO");
    EXPECT_EQ(text(newForm, "ENT:PRECIOUNITARIO"), "0.00") << "the price goes back";
    // With this price the amount is 8,999,999.10 and 99% taxes are 8,909,999.11, so the total
    // reaches 17,909,998.21.
    typeIn(newForm, "ENT:PRECIOUNITARIO", "0.9");
    typeIn(newForm, "ENT:PORCENTAJEIVA", "99");
    click(newForm, "&OK");
    EXPECT_EQ(statusLine(), "Total would be 17,909,998.21, more than it can hold (at most 9,999,999.99).");
    EXPECT_EQ(focusName(), "ENT:CANTIDAD") << "on the first entry that works it out";
    EXPECT_TRUE(sales().empty());
    // Refusals appear only on the status line, never in a message box.
    EXPECT_TRUE(boxes.shown.empty());
}

} // namespace
} // namespace karvento
