/*
 * Checks the text ordering from the collation code: case and trailing blanks are ignored while
 * accents are kept. compareKeys and keysEqual are checked on listed pairs in both orders. Across
 * every pair of samples, comparing the bytes from collationKey must give the same sign as
 * compareKeys. Sorting by compareKeys must give an order in which no element compares above any
 * element after it.
 */
#include "runtime/collation.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace karvento;

namespace {

// Maps any int to -1, 0 or 1, so checks depend only on the direction compareKeys answers and not
// on its size; for example 7 gives 1 and -3 gives -1.
int signOf(int v) {
    return (v > 0) - (v < 0);
}

// Every sample is compared with every other, so adding one sample adds a full row and column of
// pairs to the two tests below.
const std::vector<std::string> kSamples = {
    "",    " ",   "a",  "A",   "á",     "Á",     "à",     "ä",     "b",     "B",     "e",      "é",
    "É",   "ê",   "n",  "N",   "ñ",     "Ñ",     "ń",     "o",     "ab",    "ab ",   "AB",     "aB   ",
    "abc", "éa",  "eb", "ea",  "Ñandú", "ñANDÚ", "nandu", "oveja", "1",     "10",    "2",      "6",
    "a b", "a-b", "zz", "Zoé", "ß",     "ss",    "Ł",     "ł",     "l",     "œuvre", "Ÿ",      "ÿ",
    "İ",   "i",   "ı",  "Σ",   "σ",     "Ж",     "ж",     "€",     "x\xE9", "xé",    "CAMIÓN", "camion",
};

} // namespace

TEST(Collation, CaseIgnoredAccentsKept) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // Only one direction of each pair is listed, because the loop also checks the swapped order;
    // digits compare as text, so "10" comes before "6".
    const Case cases[] = {
        {"É", "é", 0},   {"é", "e", 1},     {"ABC   ", "abc", 0},    {"Ñandú", "ñANDÚ", 0}, {"a", "á", -1},
        {"á", "b", -1},  {"Á", "b", -1},    {"n", "ñ", -1},          {"ñ", "o", -1},        {"nz", "ña", -1},
        {"ñ", "ń", 1},   {"éa", "eb", -1},  {"ea", "éa", -1},        {"ab", "abc", -1},     {"1", "10", -1},
        {"10", "6", -1}, {"Zoé", "zoe", 1}, {"CAMIÓN", "camión", 0}, {"Ÿ", "ÿ", 0},         {"Σ", "σ", 0},
        {"Ж", "ж", 0},   {"Ł", "ł", 0},     {"ł", "m", -1},          {"", "   ", 0},        {" a", "a", -1},
        {"1", "10", -1}, {"10", "5", -1},   {"6", "5", 1},           {"a b", "ab", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(signOf(compareKeys(c.a, c.b)), c.expected) << c.a << " vs " << c.b;
        // Swapping the arguments must flip the sign, which checks that the order is antisymmetric
        // for every case.
        EXPECT_EQ(signOf(compareKeys(c.b, c.a)), -c.expected) << c.b << " vs " << c.a;
        EXPECT_EQ(keysEqual(c.a, c.b), c.expected == 0) << c.a << " vs " << c.b;
    }
}

TEST(Collation, KeyBytesOrderAsCompareKeys) {
    for (const auto& a : kSamples) {
        for (const auto& b : kSamples) {
            int direct = signOf(compareKeys(a, b));
            // std::string::compare compares bytes, so this requires collationKey to produce bytes
            // that sort exactly as compareKeys does.
            int bytes = signOf(collationKey(a).compare(collationKey(b)));
            EXPECT_EQ(direct, bytes) << "'" << a << "' vs '" << b << "'";
            EXPECT_EQ(direct, -signOf(compareKeys(b, a))) << a << " / " << b;
        }
    }
}

TEST(Collation, OrderIsTotalAndConsistent) {
    std::vector<std::string> sorted = kSamples;
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return compareKeys(a, b) < 0; });
    // Each element is checked against every later one, not only its neighbour, so an order that
    // breaks transitivity would be caught.
    for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
        for (std::size_t j = i + 1; j < sorted.size(); ++j)
            EXPECT_LE(compareKeys(sorted[i], sorted[j]), 0) << sorted[i] << " / " << sorted[j];
    }
    // Equal keys are exactly the texts that differ only in case and trailing blanks.
    EXPECT_EQ(collationKey("ab"), collationKey("AB   "));
    EXPECT_NE(collationKey("e"), collationKey("é"));
    EXPECT_EQ(collationKey("É"), collationKey("é"));
}
