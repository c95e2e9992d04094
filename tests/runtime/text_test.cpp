/*
 * Tests the text helpers on the rules the program keeps for fixed-width text. Trailing blanks
 * never matter, while leading ones do. Length, cutting and padding count code points rather than
 * bytes, and any byte that does not start a valid sequence counts as one character. UTF-8 encoding
 * and decoding round-trip.
 */
#include "runtime/text.h"
#include "runtime/utf8.h"

#include <gtest/gtest.h>

using namespace karvento;

TEST(Text, TrailingBlanksNeverCount) {
    EXPECT_EQ(rightTrimmed("ABC   "), "ABC");
    EXPECT_EQ(rightTrimmed("  A B "), "  A B");
    EXPECT_TRUE(isBlank(""));
    EXPECT_TRUE(isBlank("    "));
    EXPECT_FALSE(isBlank("  x"));
    EXPECT_TRUE(textsEqual("ABC", "ABC   "));
    EXPECT_FALSE(textsEqual("ABC", " ABC"));
}

TEST(Text, CountsAndCutsWholeCharacters) {
    struct Case {
        const char* text;
        std::size_t chars;
        std::size_t cut;
        const char* cutText;
        const char* padded;
    };
    // "Camión" is seven bytes but six characters, so cutting to 5 gives "Camió". Padding only adds
    // blanks when the text is shorter than the width: "ab" padded to 4 becomes "ab  ", and ""
    // becomes three blanks.
    const Case cases[] = {
        {"", 0, 3, "", "   "},
        {"Camión", 6, 5, "Camió", "Camió"},
        {"Ñandú", 5, 2, "Ña", "Ña"},
        {"ab", 2, 4, "ab", "ab  "},
        {"€uro", 4, 1, "€", "€"},
        {"a\xF0\x9F\x9A\x97z", 3, 2, "a\xF0\x9F\x9A\x97", "a\xF0\x9F\x9A\x97"}, // a four-byte character
        {"x\xE9y", 3, 2, "x\xE9", "x\xE9"},                                     // a stray Latin-1 byte
        {"\xC3", 1, 1, "\xC3", "\xC3"},                                         // a truncated sequence
    };
    for (const auto& c : cases) {
        EXPECT_EQ(charCount(c.text), c.chars) << c.text;
        EXPECT_EQ(cutTo(c.text, c.cut), c.cutText) << c.text;
        EXPECT_EQ(paddedTo(c.text, c.cut), c.padded) << c.text;
    }
}

// Trailing blanks are dropped before counting, so "Camión" followed by five blanks fits in 6,
// while one leading blank makes seven characters.
TEST(Text, FitsCountsCodePointsBeforeTrailingBlanks) {
    EXPECT_TRUE(fitsIn("Camión", 6));
    EXPECT_FALSE(fitsIn("Camión", 5));
    EXPECT_TRUE(fitsIn("Camión     ", 6));
    EXPECT_FALSE(fitsIn(" Camión", 6));
    EXPECT_TRUE(fitsIn("", 0));
}

TEST(Text, Utf8RoundTrip) {
    // The values include the points where the encoded length grows from one byte to two and from
    // two to three.
    for (char32_t cp : {U'A', U'é', U'Ñ', U'€', U'\U0001F697', U'\x7F', U'\x80', U'\x7FF', U'\xFFFF'}) {
        std::string s;
        appendUtf8(s, cp);
        std::size_t i = 0;
        EXPECT_EQ(nextCodePoint(s, i), cp);
        EXPECT_EQ(i, s.size());
    }
    // An overlong form is not accepted. The decoder yields the lead byte's own value and moves on
    // by one byte, as it does for a stray byte.
    std::string overlong = "\xC0\xAF";
    std::size_t i = 0;
    EXPECT_EQ(nextCodePoint(overlong, i), 0xC0u);
    EXPECT_EQ(i, 1u);
}
