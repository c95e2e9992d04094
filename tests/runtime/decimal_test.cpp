/*
 * Checks Decimal: parsing text, rounding half away from zero, products kept exact and quotients
 * cut rather than rounded, and storing into a field of given digits and places. It also covers
 * comparing by value whatever the scale, converting with double and int64, and overflow past 38
 * digits that stays overflow through later arithmetic. A seeded random check compares sums,
 * products and quotients of two-place amounts with integer arithmetic on cents.
 */
#include "runtime/decimal.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <utility>

using namespace karvento;

namespace {

// Parses text the test expects to be valid; a refusal is reported as a failure, and zero is
// returned so the test can go on.
Decimal dec(const char* text) {
    auto value = Decimal::parse(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(Decimal());
}

} // namespace

TEST(Decimal, ParsesPlainTextAndRefusesTheRest) {
    struct Case {
        const char* text;
        const char* expected; // nullptr: refused
    };
    // Empty or blank text parses as zero. The scale is the number of digits after the point, so
    // "007.10" keeps two places, and "-0.00" drops its sign. Grouping commas, exponents, inner
    // blanks, trailing or detached signs, and a lone "." or "-" are all refused.
    const Case cases[] = {
        {"-1234.50", "-1234.50"},
        {" 12 ", "12"},
        {".5", "0.5"},
        {"", "0"},
        {"   ", "0"},
        {"+3", "3"},
        {"7.", "7"},
        {"-0.00", "0.00"},
        {"007.10", "7.10"},
        {"0.000", "0.000"},
        {"1,234.5", nullptr},
        {"12a", nullptr},
        {"-", nullptr},
        {".", nullptr},
        {"1.2.3", nullptr},
        {"1e5", nullptr},
        {"- 5", nullptr},
        {"5-", nullptr},
        {"1 2", nullptr},
    };
    for (const auto& c : cases) {
        auto value = Decimal::parse(c.text);
        if (!c.expected) {
            EXPECT_FALSE(value.has_value()) << c.text;
            continue;
        }
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(value->toString(), c.expected) << c.text;
    }
}

TEST(Decimal, RoundsHalfAwayFromZeroOnBothSides) {
    struct Case {
        const char* value;
        int places;
        const char* expected;
    };
    // Halves go away from zero for both signs: 2.675 to two places is 2.68 and -2.675 is -2.68. A
    // carry can add an integer digit, as 999.995 becomes 1000.00, and rounding to more places pads
    // with zeros, as 5 becomes 5.00.
    const Case cases[] = {
        {"2.675", 2, "2.68"},      {"-2.675", 2, "-2.68"},      {"0.5", 0, "1"},        {"-0.5", 0, "-1"},
        {"1.5", 0, "2"},           {"-1.5", 0, "-2"},           {"2.5", 0, "3"},        {"2.4999", 0, "2"},
        {"-2.4999", 0, "-2"},      {"0.005", 2, "0.01"},        {"-0.005", 2, "-0.01"}, {"0.0049", 2, "0.00"},
        {"999.995", 2, "1000.00"}, {"-999.995", 2, "-1000.00"}, {"5", 2, "5.00"},       {"1.25", 1, "1.3"},
        {"-1.25", 1, "-1.3"},      {"1.24", 1, "1.2"},
    };
    for (const auto& c : cases) {
        Decimal r = dec(c.value).rounded(c.places);
        EXPECT_EQ(r.toString(), c.expected) << c.value << " to " << c.places;
        // rounded sets the scale to exactly the requested places, and toString(places) must give
        // the same text as rounded.
        EXPECT_EQ(r.scale(), c.places) << c.value;
        EXPECT_EQ(dec(c.value).toString(c.places), c.expected) << c.value;
    }
}

// Amounts of DECIMAL(9,2) and DECIMAL(5,2) fields multiplied and divided, then stored in a field.
TEST(Decimal, ProductsAndQuotientsStoreCorrectlyRounded) {
    struct Case {
        const char* a;
        char op;
        const char* b;
        const char* exact;  // nullptr: not compared
        int digits, places; // receiving field
        const char* stored; // nullptr: does not fit
    };
    // A product keeps every digit, with the operands' scales added: 1234567.89 * 1.16 =
    // 1432098.7524. Rounding happens only on storing. A DECIMAL(5,2) holds at most 999.99, so
    // 999980.00 does not fit. Dividing by zero gives zero, as the 0.00 and 0 rows show.
    const Case cases[] = {
        {"1234567.89", '*', "1.16", "1432098.7524", 9, 2, "1432098.75"},
        {"19.99", '*', "3.00", "59.9700", 9, 2, "59.97"},
        {"0.05", '*', "0.10", "0.0050", 5, 2, "0.01"},
        {"-0.05", '*', "0.10", "-0.0050", 5, 2, "-0.01"},
        {"999.99", '*', "999.99", "999980.0001", 9, 2, "999980.00"},
        {"999.99", '*', "999.99", nullptr, 5, 2, nullptr},
        {"1234567.89", '*', "100.00", nullptr, 9, 2, nullptr},
        {"100.00", '/', "3.00", nullptr, 9, 2, "33.33"},
        {"200.00", '/', "3.00", nullptr, 9, 2, "66.67"},
        {"-200.00", '/', "3.00", nullptr, 9, 2, "-66.67"},
        {"1.00", '/', "8.00", "0.125", 5, 2, "0.13"},
        {"-1.00", '/', "8.00", "-0.125", 5, 2, "-0.13"},
        {"0.01", '/', "2.00", "0.005", 5, 2, "0.01"},
        {"350.00", '/', "12.5", "28", 5, 2, "28.00"},
        {"999.99", '/', "0.01", "99999", 9, 2, "99999.00"},
        {"999.99", '/', "0.01", "99999", 5, 2, nullptr},
        {"123.45", '/', "0.00", "0", 9, 2, "0.00"},
        {"123.45", '/', "0", "0", 5, 2, "0.00"},
        {"1234567.89", '+', "0.11", "1234568.00", 9, 2, "1234568.00"},
        {"9999999.99", '+', "0.01", "10000000.00", 9, 2, nullptr},
        {"-9999999.99", '-', "0.01", "-10000000.00", 9, 2, nullptr},
        {"100.00", '-', "100.005", "-0.005", 5, 2, "-0.01"},
    };
    for (const auto& c : cases) {
        Decimal a = dec(c.a), b = dec(c.b);
        // Any op other than '*', '/' or '+' is taken as subtraction.
        Decimal r = c.op == '*' ? a * b : c.op == '/' ? a / b : c.op == '+' ? a + b : a - b;
        std::string label = std::string(c.a) + c.op + c.b;
        if (c.exact) {
            // Comparing by value lets the exact "28" match a result that shows as "28.00".
            EXPECT_EQ(r, dec(c.exact)) << label << " gave " << r.toString();
        }
        auto stored = r.toField(c.digits, c.places);
        // fits must agree with whether toField answers a value.
        EXPECT_EQ(r.fits(c.digits, c.places), c.stored != nullptr) << label;
        if (!c.stored) {
            EXPECT_FALSE(stored.has_value()) << label;
            continue;
        }
        ASSERT_TRUE(stored.has_value()) << label;
        EXPECT_EQ(stored->toString(), c.stored) << label;
    }
}

// A quotient is cut, not rounded, so rounding it again never rounds twice.
TEST(Decimal, QuotientsAvoidDoubleRounding) {
    // 0.004999999999999999999999999...: a rounded intermediate would give 0.01
    Decimal q = dec("0.0049999999999999999999999999") / Decimal(1);
    // Cutting keeps the quotient below 0.005, so rounding it to two places gives 0.00.
    EXPECT_EQ(q.rounded(2).toString(), "0.00");
    Decimal third = Decimal(2) / Decimal(3);
    // 2/3 carries at least 20 places, so 1/3*3 is 0.999... and rounds to 1.00.
    EXPECT_GE(third.scale(), 20);
    EXPECT_EQ(third.rounded(2).toString(), "0.67");
    EXPECT_EQ((Decimal(1) / Decimal(3) * Decimal(3)).rounded(2).toString(), "1.00");
    // The scale of an exact quotient is not fixed: 10/4 shows one place while 350.00/12.5 shows
    // two.
    EXPECT_EQ((dec("10") / dec("4")).toString(2), "2.50");
    EXPECT_EQ((dec("10") / dec("4")).toString(), "2.5");
    EXPECT_EQ((dec("350.00") / dec("12.5")).toString(), "28.00");
}

TEST(Decimal, ComparesByValueWhateverTheScale) {
    // Equality ignores the scale and the sign of zero.
    EXPECT_EQ(dec("1.5"), dec("1.50"));
    EXPECT_EQ(dec("0"), dec("-0.000"));
    EXPECT_LT(dec("-1.5"), dec("-1.49"));
    EXPECT_LT(dec("0.999"), Decimal(1));
    EXPECT_GT(dec("12345678901234567890.5"), dec("12345678901234567890.49999"));
    EXPECT_TRUE(Decimal().isZero());
    EXPECT_EQ(dec("-0.01").sign(), -1);
    EXPECT_EQ(dec("0.00").sign(), 0);
}

TEST(Decimal, ConvertsToAndFromBinaryNumbers) {
    // Rounding starts from the double's shortest text, 2.675, so the result is 2.68 even though
    // the binary value lies slightly below 2.675. NaN gives zero and 1e300 gives an overflow
    // value.
    EXPECT_EQ(Decimal::fromDouble(2.675, 2).toString(), "2.68"); // its shortest text is 2.675
    EXPECT_EQ(Decimal::fromDouble(-2.675, 2).toString(), "-2.68");
    EXPECT_EQ(Decimal::fromDouble(0.1 + 0.2, 2).toString(), "0.30");
    EXPECT_EQ(Decimal::fromDouble(1e-30, 2).toString(), "0.00");
    EXPECT_EQ(Decimal::fromDouble(123456789.125, 2).toString(), "123456789.13");
    EXPECT_EQ(Decimal::fromDouble(std::nan(""), 2).toString(), "0.00");
    EXPECT_TRUE(Decimal::fromDouble(1e300, 2).isOverflow());
    EXPECT_DOUBLE_EQ(dec("-1234.50").toDouble(), -1234.5);
    // toInt64 rounds half away from zero: 2.5 gives 3 and -2.5 gives -3.
    EXPECT_EQ(dec("2.5").toInt64(), 3);
    EXPECT_EQ(dec("-2.5").toInt64(), -3);
    EXPECT_EQ(Decimal(std::int64_t(-42)).toString(), "-42");
    EXPECT_EQ(Decimal::fromScaled(123450, 2).toString(), "1234.50");
    // A negative scale multiplies by a power of ten: fromScaled(12, -3) is 12000.
    EXPECT_EQ(Decimal::fromScaled(12, -3).toString(), "12000");
    // toShortString drops trailing fraction zeros and a bare point but keeps the zeros of the
    // integer part, as in 1200.
    for (auto [text, shortText] : {std::pair{"116.00", "116"},
                                   {"116.50", "116.5"},
                                   {"0.25", "0.25"},
                                   {"0.00", "0"},
                                   {"-0.250", "-0.25"},
                                   {"1200", "1200"},
                                   {"-3.0", "-3"}})
        EXPECT_EQ(dec(text).toShortString(), shortText) << text;
}

// Beyond 38 digits the value becomes an overflow value: it never wraps round to a small number.
TEST(Decimal, OverflowIsDetectedAndSticky) {
    // 38 nines is the largest value that parses; text with 39 digits is refused outright rather
    // than turned into an overflow value.
    Decimal big = dec("99999999999999999999999999999999999999"); // 38 nines
    EXPECT_FALSE(big.isOverflow());
    EXPECT_FALSE(Decimal::parse("999999999999999999999999999999999999999").has_value()); // 39 digits
    Decimal sum = big + Decimal(1);
    EXPECT_TRUE(sum.isOverflow());
    // An overflow value keeps its sign when compared: the positive sum ranks above big, the
    // negative product below -big, and adding to an overflow value keeps it overflow.
    EXPECT_GT(sum, big);
    Decimal product = big * (-big);
    EXPECT_TRUE(product.isOverflow());
    EXPECT_LT(product, -big);
    EXPECT_TRUE((product + Decimal(5)).isOverflow());
    EXPECT_FALSE(sum.fits(38, 0));
    EXPECT_FALSE(sum.toField(38, 0).has_value());
    EXPECT_EQ(sum.toInt64(), std::numeric_limits<std::int64_t>::max());
    EXPECT_TRUE(std::isinf(product.toDouble()));
    EXPECT_TRUE((Decimal(1) / sum).isZero());
    EXPECT_TRUE((sum / Decimal()).isZero());
    // Deep places give way before integer digits do.
    Decimal deep = dec("12345678901234567890.123456789012345678") * dec("1000.5");
    EXPECT_FALSE(deep.isOverflow());
    EXPECT_EQ(deep.rounded(2).toString(), "12351851740685185174068.52");
}

// Amounts of DECIMAL(9,2) fields against plain integer arithmetic on their cents.
TEST(Decimal, AgreesWithIntegerArithmeticOnCents) {
    // A xorshift generator with a fixed seed, so every run draws the same 20000 pairs and a
    // failure can be repeated.
    std::uint64_t seed = 0x9E3779B97F4A7C15ULL;
    auto next = [&seed] {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        // seed % 1999999999 lies in 0..1999999998; subtracting 999999999 gives
        // -999999999..999999999 cents, the range of a DECIMAL(9,2).
        return std::int64_t(seed % 1'999'999'999ULL) - 999'999'999; // -9999999.99 .. 9999999.99
    };
    // Rounds on magnitudes as (2|n| + |d|) / (2|d|), then restores the sign. For n = 5 and d = 2:
    // (10 + 2) / 4 = 3, so 2.5 rounds to 3.
    auto roundedQuotient = [](Int128 n, Int128 d) { // n / d, half away from zero
        bool negative = (n < 0) != (d < 0);
        Int128 an = n < 0 ? -n : n, ad = d < 0 ? -d : d;
        Int128 q = (2 * an + ad) / (2 * ad);
        return negative ? -q : q;
    };
    for (int i = 0; i < 20000; ++i) {
        // Every seventh divisor is shrunk by 100000, so small divisors and zero come up often.
        const std::int64_t x = next(), y = next() / (i % 7 == 0 ? 100000 : 1);
        const Decimal a = Decimal::fromScaled(x, 2), b = Decimal::fromScaled(y, 2);
        ASSERT_EQ((a + b).mantissa(), Int128(x) + y);
        ASSERT_EQ(a - b - a, -b);
        // Two two-place amounts multiply to the exact product of their cents at four places.
        ASSERT_EQ(a * b, Decimal::fromScaled(Int128(x) * y, 4));
        ASSERT_EQ((a * b).rounded(2).mantissa(), roundedQuotient(Int128(x) * y, 100)) << x << "*" << y;
        if (y == 0) continue;
        // (x/100) / (y/100) = x/y, so the quotient in cents is x*100/y rounded, and at four places
        // it is x*10000/y rounded.
        ASSERT_EQ((a / b).rounded(2).mantissa(), roundedQuotient(Int128(x) * 100, y)) << x << "/" << y;
        ASSERT_EQ((a / b).rounded(4).mantissa(), roundedQuotient(Int128(x) * 10000, y)) << x << "/" << y;
        ASSERT_EQ(a < b, x < y);
    }
}
