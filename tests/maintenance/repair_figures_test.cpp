#include "dictionary/repair_figures.h"
#include "dictionary/session.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace karvento {
namespace {

Decimal number(const char* text) {
    return *Decimal::parse(text);
}

// A line's amount: quantity times price, exactly, rounded half away from zero to cents.
TEST(RepairFigures, ALinesAmountIsItsQuantityTimesItsPrice) {
    struct Case {
        const char* quantity;
        const char* price;
        const char* amount;
    } cases[] = {
        {"2.50", "3.33", "8.33"},          // 8.325 rounds away from zero
        {"0", "125.00", "0.00"},           // no quantity, no amount
        {"1.50", "0.01", "0.02"},          // 0.015
        {"3", "0.05", "0.15"},             //
        {"0.01", "0.49", "0.00"},          // 0.0049
        {"0.01", "0.50", "0.01"},          // 0.0050
        {"1000", "9999.99", "9999990.00"}, //
        {"9999999.99", "1", "9999999.99"}, // the largest amount a line holds
        {"3.00", "-1.25", "-3.75"},        // a credit
        {"1.50", "-0.01", "-0.02"},        // -0.015 rounds away from zero too
    };
    PIEZAS line;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + " x " + c.price);
        line.CANTIDAD = number(c.quantity);
        line.PRECIO = number(c.price);
        EXPECT_EQ(workOutLineAmount(line), "");
        EXPECT_EQ(line.IMPORTE.decimal(), number(c.amount));
    }
}

TEST(RepairFigures, AnAmountALineCannotHoldIsRefusedAndNothingChanges) {
    PIEZAS line;
    line.IMPORTE = number("12.00");
    line.CANTIDAD = number("2500");
    line.PRECIO = number("5000");
    const std::string why = workOutLineAmount(line);
    EXPECT_NE(why.find("12,500,000.00"), std::string::npos) << why;
    EXPECT_NE(why.find("9,999,999.99"), std::string::npos) << why;
    EXPECT_EQ(line.IMPORTE.decimal(), number("12.00")) << "left as it was";
}

// Tax = percentage / 100 x subtotal rounded half away from zero; total = subtotal + that rounded tax.
TEST(RepairFigures, ARepairsTaxAndTotalFollowItsSubtotalAndPercentage) {
    struct Case {
        const char* subtotal;
        const char* percent;
        const char* tax;
        const char* total;
    } cases[] = {
        {"0", "16.00", "0.00", "0.00"},                // a repair without lines
        {"10.10", "15.00", "1.52", "11.62"},           // 1.515
        {"10.05", "15.00", "1.51", "11.56"},           // 1.5075
        {"100.00", "0", "0.00", "100.00"},             // no tax
        {"0.03", "50.00", "0.02", "0.05"},             // 0.015
        {"33.33", "16.00", "5.33", "38.66"},           // 5.3328
        {"86206.89", "16.00", "13793.10", "99999.99"}, // 13793.1024: the largest total
        {"100.00", "999.99", "999.99", "1099.99"},     // the largest percentage
        {"-10.10", "15.00", "-1.52", "-11.62"},        // a credit, rounded away from zero too
    };
    REPARACIONES repair;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.subtotal) + " at " + c.percent + "%");
        repair.PORCENTAJE_IVA = number(c.percent);
        repair.SUB_TOTAL = number(c.subtotal);
        EXPECT_EQ(workOutRepairTotals(repair), "");
        EXPECT_EQ(repair.SUB_TOTAL.decimal(), number(c.subtotal));
        EXPECT_EQ(repair.IVA.decimal(), number(c.tax));
        EXPECT_EQ(repair.TOTAL.decimal(), number(c.total));
    }
}

// The subtotal is the sum of the line amounts; worked out from the lines it is exact.
TEST(RepairFigures, TheSubtotalOfLinesIsTheirExactSum) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> lines; // quantity, price
        const char* percent;
        const char* subtotal;
        const char* tax;
        const char* total;
    } cases[] = {
        {{{"1", "0.10"}, {"1", "0.20"}, {"1", "0.30"}}, "16.00", "0.60", "0.10", "0.70"},
        {{{"2.50", "3.33"}, {"1", "1.77"}}, "15.00", "10.10", "1.52", "11.62"},
        {{{"1", "10.05"}}, "15.00", "10.05", "1.51", "11.56"},
        {{}, "16.00", "0.00", "0.00", "0.00"},
    };
    PIEZAS line;
    REPARACIONES repair;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subtotal);
        Decimal sum;
        for (const auto& [quantity, price] : c.lines) {
            line.CANTIDAD = number(quantity);
            line.PRECIO = number(price);
            ASSERT_EQ(workOutLineAmount(line), "");
            sum += line.IMPORTE.decimal();
        }
        repair.PORCENTAJE_IVA = number(c.percent);
        EXPECT_EQ(workOutRepairTotals(repair, sum), "");
        EXPECT_EQ(repair.SUB_TOTAL.decimal(), number(c.subtotal));
        EXPECT_EQ(repair.IVA.decimal(), number(c.tax));
        EXPECT_EQ(repair.TOTAL.decimal(), number(c.total));
    }
}

TEST(RepairFigures, FiguresARepairCannotHoldAreRefusedAndNothingChanges) {
    struct Case {
        const char* subtotal;
        const char* percent;
    } cases[] = {
        {"100000.00", "0"},     // the subtotal itself
        {"86206.90", "16.00"},  // the total: 86206.90 + 13793.10 = 100000.00
        {"99999.99", "0.01"},   // a cent of tax more
        {"20000.00", "999.99"}, // the tax alone
    };
    REPARACIONES repair;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.subtotal) + " at " + c.percent + "%");
        repair.SUB_TOTAL = number("1.00");
        repair.IVA = number("0.16");
        repair.TOTAL = number("1.16");
        repair.PORCENTAJE_IVA = number(c.percent);
        const std::string why = workOutRepairTotals(repair, number(c.subtotal));
        EXPECT_NE(why.find("99,999.99"), std::string::npos) << why;
        EXPECT_EQ(repair.SUB_TOTAL.decimal(), number("1.00"));
        EXPECT_EQ(repair.IVA.decimal(), number("0.16"));
        EXPECT_EQ(repair.TOTAL.decimal(), number("1.16"));
    }
}

} // namespace
} // namespace karvento
