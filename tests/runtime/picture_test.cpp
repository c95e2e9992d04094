/*
 * Checks how a Picture reads its written forms, such as @n10.2, and shows values. It covers the
 * kind, width, places and sign a form gives, and how numbers, page patterns, text, dates and times
 * are shown at that width. It also checks how the typed-input readers turn text back into values.
 * Expected texts pass through blanks() before comparing, and two tests change process-wide state
 * (the time format and the clock) and restore it before they end. The last test reads what each
 * picture shows back through the same picture's parser.
 */
#include "runtime/clock_time.h"
#include "runtime/date.h"
#include "runtime/picture.h"
#include "runtime/time_format.h"

#include <gtest/gtest.h>
#include <string>

using namespace karvento;

namespace {

// Expected texts write a blank as a middle dot, as the tables of examples do.
std::string blanks(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Compares two bytes at i; on a match one space is emitted and the loop skips the second
        // byte, so each dot becomes one character.
        if (text.compare(i, 2, "\xC2\xB7") == 0) {
            out += ' ';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Parses a form that the test expects to be valid, recording a failure with the form's text if it
// is not.
Picture picture(std::string_view written) {
    auto p = Picture::parse(written);
    EXPECT_TRUE(p.has_value()) << written;
    // Falls back to a one-character text picture so the test goes on to its own checks instead of
    // dereferencing an empty optional.
    return p.value_or(*Picture::parse("@s1"));
}

// Dereferences without checking, so callers pass only well-formed decimal text.
Decimal dec(const char* text) {
    return *Decimal::parse(text);
}

// Saves the process-wide time format on construction and puts it back on destruction, so a test
// that calls setTimeFormat leaves the default for later tests even when an assertion returns
// early.
struct TimeFormatGuard {
    TimeFormat saved = timeFormat();
    ~TimeFormatGuard() { setTimeFormat(saved); }
};

// Clock with a fixed today and a fixed time, so date input that leaves out the year or uses two
// digits resolves the same way on any run.
struct FixedToday : Clock {
    std::int32_t today() const override { return dayNumber(2026, 12, 14); }
    std::int32_t now() const override { return timeOfDay(10, 0); }
};

} // namespace

TEST(Picture, ReadsTheWrittenForms) {
    struct Case {
        const char* written;
        Picture::Kind kind;
        int width, places;
        bool sign;
    };
    // The width column is what the picture reserves, not the digits written: @d6 reserves 10 for
    // dd/mm/yyyy, @t1 and @t7 reserve 5 under the default time format, and the page pattern counts
    // its literal "Page " plus four digit positions, giving 9.
    const Case cases[] = {
        {"@n-14.2", Picture::Kind::Number, 14, 2, true},
        {"n10.2", Picture::Kind::Number, 10, 2, false},
        {"@d6", Picture::Kind::Date, 10, 0, false},
        {"@s40", Picture::Kind::Text, 40, 0, false},
        {"@t1", Picture::Kind::Time, 5, 0, false},
        {"@t7", Picture::Kind::Time, 5, 0, false},
        {"@n_10", Picture::Kind::Number, 10, 0, false},
        {"@n010.0", Picture::Kind::Number, 10, 0, false},
        {"@pPage <<<#p", Picture::Kind::Pattern, 9, 0, false},
        {"N-3.0", Picture::Kind::Number, 3, 0, true},
        {"@S4", Picture::Kind::Text, 4, 0, false},
    };
    for (const auto& c : cases) {
        auto p = Picture::parse(c.written);
        ASSERT_TRUE(p.has_value()) << c.written;
        EXPECT_EQ(p->kind(), c.kind) << c.written;
        EXPECT_EQ(p->width(), c.width) << c.written;
        EXPECT_EQ(p->places(), c.places) << c.written;
        EXPECT_EQ(p->showsSign(), c.sign) << c.written;
    }
    // A form written without the leading @ is accepted and reported back in its @ form.
    EXPECT_EQ(Picture::parse("n-14.2")->text(), "@n-14.2");
    // A leading 0 in the width asks for zero fill even when no places are written.
    EXPECT_TRUE(Picture::parse("@n010")->zeroFilled());
    EXPECT_FALSE(Picture::parse("@n_10")->grouped());
    // Each of these must be refused, including an empty form, a kind letter with no width,
    // trailing characters, a second point and a page pattern with no digit positions.
    for (const char* bad : {"", "@", "@x10", "@s", "@s0", "@n", "@n.2", "@n3.2", "@n-2.1", "@d3", "@t2",
                            "@s10x", "@n10.2.1", "@pPage", "@pabcp", "@n999"})
        EXPECT_FALSE(Picture::parse(bad).has_value()) << bad;
}

// Every row of the pictures table with its examples, and the rules under it.
TEST(Picture, FormatsNumbers) {
    struct Case {
        const char* picture;
        const char* value;
        const char* shown;
    };
    // Traced examples: @n10.2 with 1234.5 groups to "1,234.50", eight characters, padded with two
    // blanks. With 999999.995 it rounds to 1,000,000.00, twelve characters, so separators are
    // dropped until it fits ten. @n11.2 with 1234567 drops only the leftmost comma
    // ("1234,567.00"). When nothing fits, digits become # and the point stays. Pictures without a
    // sign show the magnitude, and -0.004 rounds to zero with no minus.
    const Case cases[] = {
        {"@n5.2", "5", "·5.00"},
        {"@n7.2", "1234.5", "1234.50"},
        {"@n5.2", "1234.5", "##.##"},
        {"@n10.2", "1234.5", "··1,234.50"},
        {"@n10.2", "-1234.5", "··1,234.50"},
        {"@n10.2", "0", "······0.00"},
        {"@n10.2", "0.5", "······0.50"},
        {"@n10.2", "2.675", "······2.68"},
        {"@n10.2", "999999.994", "999,999.99"},
        {"@n10.2", "999999.995", "1000000.00"},
        {"@n10.2", "9999999.99", "9999999.99"},
        {"@n10.2", "10000000", "#######.##"},
        {"@n8.2", "1234.5", "1,234.50"},
        {"@n8.2", "12345.5", "12345.50"},
        {"@n11.2", "1234567", "1234,567.00"},
        {"@n12.2", "1234567.891", "1,234,567.89"},
        {"@n14.2", "1234567890.5", "1234567,890.50"},
        {"@n14.2", "123456789.5", "123,456,789.50"},
        {"@n14.2", "-0.004", "··········0.00"},
        {"@n-11.2", "-1234.5", "··-1,234.50"},
        {"@n-11.2", "1234.5", "···1,234.50"},
        {"@n-11.2", "-999999.99", "-999,999.99"},
        {"@n-11.2", "-0.004", "·······0.00"},
        {"@n-11.2", "-10000000", "·#######.##"},
        {"@n-15.2", "-1234567.5", "··-1,234,567.50"},
        {"@n-14.2", "-1234567.5", "·-1,234,567.50"},
        {"@n-14.2", "12.345", "·········12.35"},
        {"@n10", "1234.5", "·····1,235"},
        {"@n10", "0.5", "·········1"},
        {"@n10", "-0.5", "·········1"},
        {"@n10", "0", "·········0"},
        {"@n_10", "1234", "······1234"},
        {"@n_3", "1234", "###"},
        {"@n_3", "12", "·12"},
        {"@n_11", "98765432101", "98765432101"},
        {"@n010", "1234", "0000001234"},
        {"@n010.0", "1234", "0000001234"},
        {"@n011.0", "0", "00000000000"},
        {"@n04.0", "2007", "2007"},
        {"@n-3.0", "-8", "·-8"},
        {"@n-3.0", "6", "··6"},
        {"@n-3.0", "-100", "·##"},
    };
    // The streamed picture and value name the failing row.
    for (const auto& c : cases) {
        EXPECT_EQ(picture(c.picture).format(dec(c.value)), blanks(c.shown)) << c.picture << " " << c.value;
    }
    // A 24-digit integer part cannot fit in twelve columns even ungrouped, so only the overflow
    // fill is shown.
    EXPECT_EQ(picture("@n12.2").format(dec("123456789012345678901234.567")), "#########.##");
    // Half away from zero in the third place turns .5675 into .568, and only the last comma is
    // kept so the sign and 21 integer digits fit thirty columns.
    EXPECT_EQ(picture("@n-30.3").format(dec("-123456789012345678901234.5675")),
              "-123456789012345678901,234.568");
    EXPECT_EQ(picture("@n10.2").format(std::int64_t(1234)), blanks("··1,234.00"));
    // Text input is first read as a number, grouping comma included, then shown as a number would
    // be.
    EXPECT_EQ(picture("@n10.2").format(std::string_view("1,234.5")), blanks("··1,234.50"));
    // Text that is not a number is shown as zero.
    EXPECT_EQ(picture("@n10.2").format(std::string_view("abc")), blanks("······0.00"));
    // A product this large still formats as the overflow fill and never as digits.
    Decimal overflow = dec("99999999999999999999999999999999999999") * Decimal(10);
    EXPECT_EQ(picture("@n-11.2").format(overflow), blanks("·#######.##"));
}

TEST(Picture, FormatsPagePatterns) {
    // Page patterns take a literal prefix and fill the digit positions right-aligned.
    Picture page = picture("@pPage <<<#p");
    EXPECT_EQ(page.format(std::int64_t(5)), blanks("Page····5"));
    EXPECT_EQ(page.format(std::int64_t(1234)), blanks("Page·1234"));
    EXPECT_EQ(page.format(std::int64_t(0)), blanks("Page····0"));
    // Five digits overflow the four positions and show as # in each one.
    EXPECT_EQ(page.format(std::int64_t(12345)), blanks("Page·####"));
    // A fraction rounds half away from zero, so 41.5 shows as 42.
    EXPECT_EQ(page.format(dec("41.5")), blanks("Page···42"));
}

TEST(Picture, FormatsTextCutToWidth) {
    // Text is cut to the width counted in characters, so the accented examples keep four
    // characters although they take more bytes.
    EXPECT_EQ(picture("@s10").format(std::string_view("Mantenimiento")), "Mantenimie");
    EXPECT_EQ(picture("@s4").format(std::string_view("Camión")), "Cami");
    EXPECT_EQ(picture("@s4").format(std::string_view("Ñandú")), "Ñand");
    // Trailing blanks are dropped from shown text, while leading blanks stay.
    EXPECT_EQ(picture("@s10").format(std::string_view("ABC       ")), "ABC");
    EXPECT_EQ(picture("@s10").format(std::string_view("  ABC")), "  ABC");
    // A decimal is shown as its text, keeping its two places, and then cut like any text.
    EXPECT_EQ(picture("@s4").format(dec("-12.50")), "-12.");
    EXPECT_EQ(picture("@s10").format(std::int64_t(42)), "42");
}

TEST(Picture, FormatsDates) {
    Picture d6 = picture("@d6");
    // The day is right-aligned in two columns and the month is zero-padded.
    EXPECT_EQ(d6.format(std::int64_t(dayNumber(2007, 3, 5))), blanks("·5/03/2007"));
    EXPECT_EQ(d6.format(std::int64_t(dayNumber(2007, 12, 25))), "25/12/2007");
    // Day numbers 0 and 3 both show the blank date shape, with separators and no digits.
    EXPECT_EQ(d6.format(std::int64_t(0)), blanks("··/··/····"));
    EXPECT_EQ(d6.format(std::int64_t(3)), blanks("··/··/····"));
    EXPECT_EQ(d6.format(std::int64_t(4)), blanks("·1/01/1801"));
    EXPECT_EQ(d6.format(std::int64_t(lastDay)), "31/12/9999");
    EXPECT_EQ(d6.format(Decimal(dayNumber(2007, 3, 5))), blanks("·5/03/2007"));
    // Text in a date picture is read as a typed date and then shown in the picture's form.
    EXPECT_EQ(d6.format(std::string_view("5/3/2007")), blanks("·5/03/2007"));
    // A digit-only text is read as a day number, so it shows the same as that integer.
    EXPECT_EQ(d6.format(std::string_view("75295")), d6.format(std::int64_t(75295)));
}

TEST(Picture, FormatsTimes) {
    // Declared first so the format this test changes is restored when it ends.
    TimeFormatGuard guard;
    Picture t1 = picture("@t1"), t7 = picture("@t7");
    const std::int64_t nineOhFive = timeOfDay(9, 5), half = timeOfDay(17, 30, 45, 50),
                       midnight = timeOfDay(0, 0);
    EXPECT_EQ(t1.format(nineOhFive), blanks("·9:05"));
    EXPECT_EQ(t1.format(half), "17:30");
    EXPECT_EQ(t1.format(std::int64_t(0)), blanks("·0:00"));
    EXPECT_EQ(t7.format(half), "17:30");
    EXPECT_EQ(t7.format(nineOhFive), "09:05");
    // With this format t7 shows a 12-hour clock with an AM or PM suffix, so midnight shows as
    // 12:00 AM and 12:01 in the afternoon as 12:01 PM.
    setTimeFormat({':', false, true});
    EXPECT_EQ(t7.format(half), "05:30 PM");
    EXPECT_EQ(t7.format(midnight), "12:00 AM");
    EXPECT_EQ(t7.format(timeOfDay(12, 1)), "12:01 PM");
    // The suffix widens @t7 to eight columns; width follows the current format, not only the
    // written form.
    EXPECT_EQ(t7.width(), 8);
    // With the point separator and these flags, t7 drops the hour's leading zero and returns to
    // five columns.
    setTimeFormat({'.', true, false});
    EXPECT_EQ(t7.format(nineOhFive), "9.05");
    EXPECT_EQ(t7.format(half), "17.30");
    EXPECT_EQ(t7.width(), 5);
    // The time format at this point has a point separator, yet t1 still reads and shows the colon
    // form.
    EXPECT_EQ(t1.format(std::string_view("9:05")), blanks("·9:05"));
}

TEST(PictureInput, ReadsNumbersAsTyped) {
    struct Case {
        const char* picture;
        const char* typed;
        const char* value; // nullptr: refused
    };
    // A null expected value means the typed text is refused. Values come back rounded to the
    // picture's places, and anything that would need more columns than the picture has is refused.
    // For example, 99.995 under @n5.2 rounds to 100.00, six characters, so it is refused. A
    // signless picture refuses a negative but accepts -0.
    const Case cases[] = {
        {"@n10.2", "1,234.5", "1234.50"},
        {"@n10.2", "1234.5", "1234.50"},
        {"@n10.2", "", "0.00"},
        {"@n10.2", "   ", "0.00"},
        {"@n10.2", " 12 ", "12.00"},
        {"@n10.2", ".5", "0.50"},
        {"@n10.2", "2.675", "2.68"},
        {"@n10.2", "9999999.99", "9999999.99"},
        {"@n10.2", "10000000", nullptr},
        {"@n10.2", "-5", nullptr},
        {"@n10.2", "-0", "0.00"},
        {"@n-11.2", "-5", "-5.00"},
        {"@n-11.2", "5-", "-5.00"},
        {"@n-11.2", "- 1,234.50", "-1234.50"},
        {"@n-11.2", "-9999999.99", "-9999999.99"},
        {"@n-11.2", "-10000000", nullptr},
        {"@n5.2", "99.99", "99.99"},
        {"@n5.2", "99.995", nullptr},
        {"@n5.2", "1,234", nullptr},
        {"@n10.2", "12a", nullptr},
        {"@n10.2", "1.2.3", nullptr},
        {"@n10.2", ",5", nullptr},
        {"@n10.2", "5,", nullptr},
        {"@n10.2", "1.234,5", nullptr},
        {"@n10.2", "-", nullptr},
        {"@n10.2", ".", nullptr},
        {"@n_3", "999", "999"},
        {"@n_3", "1000", nullptr},
        {"@n010.0", "1234", "1234"},
        {"@n010.0", "12345678901", nullptr},
        {"@n-3.0", "-99", "-99"},
        {"@n-3.0", "-100", nullptr},
        {"@n10", "1,234,567", "1234567"},
        {"@n10", "0.5", "1"},
        {"@pPage <<<#p", "1234", "1234"},
        {"@pPage <<<#p", "12345", nullptr},
    };
    for (const auto& c : cases) {
        auto value = picture(c.picture).parseNumber(c.typed);
        // Refused rows only check that no value came back.
        if (!c.value) {
            EXPECT_FALSE(value.has_value()) << c.picture << " '" << c.typed << "'";
            continue;
        }
        ASSERT_TRUE(value.has_value()) << c.picture << " '" << c.typed << "'";
        EXPECT_EQ(value->toString(), c.value) << c.picture << " '" << c.typed << "'";
    }
    // A text picture reads no numbers.
    EXPECT_FALSE(picture("@s10").parseNumber("5").has_value());
}

TEST(PictureInput, ReadsDatesAsTyped) {
    FixedToday fixed;
    // Installed before any date is read; reset with setClock(nullptr) before the local clock goes
    // out of scope.
    setClock(&fixed);
    Picture d6 = picture("@d6");
    struct Case {
        const char* typed;
        std::int32_t day; // -1: refused
    };
    // With today fixed in 2026, a two-digit 45 reads as 2045 and 46 as 1946, and a missing year
    // takes the current one. Blank or all-zero input gives day 0, and impossible calendar dates
    // are refused.
    const Case cases[] = {
        {"5/3/2007", dayNumber(2007, 3, 5)},
        {" 5/03/2007", dayNumber(2007, 3, 5)},
        {"25/12/2007", dayNumber(2007, 12, 25)},
        {"05-03-2007", dayNumber(2007, 3, 5)},
        {"5.3.2007", dayNumber(2007, 3, 5)},
        {"05032007", dayNumber(2007, 3, 5)},
        {"050307", dayNumber(2007, 3, 5)},
        {"5/3/07", dayNumber(2007, 3, 5)},
        {"5/3/45", dayNumber(2045, 3, 5)},
        {"5/3/46", dayNumber(1946, 3, 5)},
        {"5/3", dayNumber(2026, 3, 5)},
        {"", 0},
        {"  /  /    ", 0},
        {"00/00/0000", 0},
        {"0/0/0", 0},
        {"31/4/2007", -1},
        {"29/2/2007", -1},
        {"29/2/2008", dayNumber(2008, 2, 29)},
        {"1/1/1800", -1},
        {"31/12/9999", lastDay},
        {"5/3/207", -1},
        {"5/x/2007", -1},
        {"5/3/2007/1", -1},
        {"123", -1},
    };
    for (const auto& c : cases) {
        auto day = d6.parseDate(c.typed);
        if (c.day < 0)
            EXPECT_FALSE(day.has_value()) << c.typed;
        else
            EXPECT_EQ(day, std::optional<std::int32_t>(c.day)) << c.typed;
    }
    setClock(nullptr);
    // Only date pictures read dates.
    EXPECT_FALSE(picture("@n10.2").parseDate("5/3/2007").has_value());
}

TEST(PictureInput, ReadsTimesAsTyped) {
    // Needed because the test changes the format near its end.
    TimeFormatGuard guard;
    Picture t1 = picture("@t1");
    struct Case {
        const char* typed;
        std::int32_t time; // -1: refused
    };
    // Under the default format a lone hour or three or four digits read as hours and minutes, and
    // a point or seconds are accepted. AM and PM are accepted in several spellings, but an hour
    // above 12 with PM is refused, as is any hour of 24 or more.
    const Case cases[] = {
        {"9:05", timeOfDay(9, 5)},
        {" 9:05", timeOfDay(9, 5)},
        {"17:30", timeOfDay(17, 30)},
        {"0:00", timeOfDay(0, 0)},
        {"", 0},
        {"9", timeOfDay(9, 0)},
        {"930", timeOfDay(9, 30)},
        {"1730", timeOfDay(17, 30)},
        {"9.05", timeOfDay(9, 5)},
        {"9:05:30", timeOfDay(9, 5, 30)},
        {"5:30 PM", timeOfDay(17, 30)},
        {"5:30pm", timeOfDay(17, 30)},
        {"12:00 AM", timeOfDay(0, 0)},
        {"12:15 pm", timeOfDay(12, 15)},
        {"5:30 a.m.", timeOfDay(5, 30)},
        {"24:00", -1},
        {"9:60", -1},
        {"13:00 PM", -1},
        {"9:5x", -1},
        {"PM", -1},
        {"123:45", -1},
    };
    for (const auto& c : cases) {
        auto time = t1.parseTime(c.typed);
        if (c.time < 0)
            EXPECT_FALSE(time.has_value()) << c.typed;
        else
            EXPECT_EQ(time, std::optional<std::int32_t>(c.time)) << c.typed;
    }
    // With h as the separator, @t7 reads an input written that way.
    setTimeFormat({'h', true, true});
    EXPECT_EQ(picture("@t7").parseTime("9h05"), std::optional<std::int32_t>(timeOfDay(9, 5)));
}

// Whatever a picture shows, its own parser reads back to the same value.
TEST(PictureInput, RoundTripsThroughTheFormatter) {
    for (const char* written :
         {"@n10.2", "@n-14.2", "@n-11.2", "@n12.2", "@n10", "@n_10", "@n010.0", "@n5.2"}) {
        Picture p = picture(written);
        for (const char* text :
             {"0", "0.01", "1", "12.5", "999.99", "1234.56", "99999.99", "-7.25", "-1234.5"}) {
            Decimal value = dec(text);
            // A signless picture shows only the magnitude, so a negative could not read back to
            // itself.
            if (value.sign() < 0 && !p.showsSign()) continue;
            std::string shown = p.format(value);
            // Overflow fill carries no digits to read back.
            if (shown.find('#') != std::string::npos) continue;
            auto back = p.parseNumber(shown);
            ASSERT_TRUE(back.has_value()) << written << " '" << shown << "'";
            // The picture shows the value already rounded to its places, so that rounding is what
            // must come back.
            EXPECT_EQ(*back, value.rounded(p.places())) << written << " '" << shown << "'";
        }
    }
    Picture d6 = picture("@d6");
    // Steps 997 days at a time to sample the whole supported range without formatting every day.
    for (std::int32_t day = firstDay; day <= lastDay; day += 997)
        EXPECT_EQ(d6.parseDate(d6.format(std::int64_t(day))), std::optional<std::int32_t>(day));
}
