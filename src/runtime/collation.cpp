/*
 * Gives each character a weight: a primary value for its base letter and a secondary accent rank.
 * Latin-1 and Latin Extended-A letters take their base letter's primary from a table built at
 * compile time, and other code points weigh by their folded value. compareKeys walks two texts
 * weight by weight, while collationKey writes the same weights as bytes, so that plain byte
 * comparison repeats its order.
 */
#include "runtime/collation.h"

#include "runtime/text.h"
#include "runtime/utf8.h"

#include <array>
#include <cstdint>

namespace karvento {

namespace {

// Accent ranks: the order of a base letter's variants after the bare letter.
enum Accent : std::uint8_t {
    // The secondary byte of a weight; bare letters and every character outside kLetters get None,
    // which is 0.
    None,
    Acute,
    Grave,
    Circumflex,
    Diaeresis,
    Tilde,
    Ring,
    Cedilla,
    Caron,
    Macron,
    Breve,
    Ogonek,
    Dot,
    DoubleAcute,
    Stroke,
    Ligature,
    Other,
    Other2,
};

struct Letter {
    char32_t cp; // lower case
    char base;
    Accent accent;
};

// Lower-case letters of the table range that sort with an ASCII base letter; their capitals reach
// them through foldCase, and ñ is set apart in makeTable.
constexpr Letter kLetters[] = {
    {0xDF, 's', Other},       {0xE0, 'a', Grave},       {0xE1, 'a', Acute},       {0xE2, 'a', Circumflex},
    {0xE3, 'a', Tilde},       {0xE4, 'a', Diaeresis},   {0xE5, 'a', Ring},        {0xE6, 'a', Ligature},
    {0xE7, 'c', Cedilla},     {0xE8, 'e', Grave},       {0xE9, 'e', Acute},       {0xEA, 'e', Circumflex},
    {0xEB, 'e', Diaeresis},   {0xEC, 'i', Grave},       {0xED, 'i', Acute},       {0xEE, 'i', Circumflex},
    {0xEF, 'i', Diaeresis},   {0xF0, 'd', Other},       {0xF2, 'o', Grave},       {0xF3, 'o', Acute},
    {0xF4, 'o', Circumflex},  {0xF5, 'o', Tilde},       {0xF6, 'o', Diaeresis},   {0xF8, 'o', Stroke},
    {0xF9, 'u', Grave},       {0xFA, 'u', Acute},       {0xFB, 'u', Circumflex},  {0xFC, 'u', Diaeresis},
    {0xFD, 'y', Acute},       {0xFF, 'y', Diaeresis},   {0x101, 'a', Macron},     {0x103, 'a', Breve},
    {0x105, 'a', Ogonek},     {0x107, 'c', Acute},      {0x109, 'c', Circumflex}, {0x10B, 'c', Dot},
    {0x10D, 'c', Caron},      {0x10F, 'd', Caron},      {0x111, 'd', Stroke},     {0x113, 'e', Macron},
    {0x115, 'e', Breve},      {0x117, 'e', Dot},        {0x119, 'e', Ogonek},     {0x11B, 'e', Caron},
    {0x11D, 'g', Circumflex}, {0x11F, 'g', Breve},      {0x121, 'g', Dot},        {0x123, 'g', Cedilla},
    {0x125, 'h', Circumflex}, {0x127, 'h', Stroke},     {0x129, 'i', Tilde},      {0x12B, 'i', Macron},
    {0x12D, 'i', Breve},      {0x12F, 'i', Ogonek},     {0x131, 'i', Other},      {0x133, 'i', Ligature},
    {0x135, 'j', Circumflex}, {0x137, 'k', Cedilla},    {0x138, 'k', Other},      {0x13A, 'l', Acute},
    {0x13C, 'l', Cedilla},    {0x13E, 'l', Caron},      {0x140, 'l', Dot},        {0x142, 'l', Stroke},
    {0x144, 'n', Acute},      {0x146, 'n', Cedilla},    {0x148, 'n', Caron},      {0x149, 'n', Other},
    {0x14B, 'n', Other2},     {0x14D, 'o', Macron},     {0x14F, 'o', Breve},      {0x151, 'o', DoubleAcute},
    {0x153, 'o', Ligature},   {0x155, 'r', Acute},      {0x157, 'r', Cedilla},    {0x159, 'r', Caron},
    {0x15B, 's', Acute},      {0x15D, 's', Circumflex}, {0x15F, 's', Cedilla},    {0x161, 's', Caron},
    {0x163, 't', Cedilla},    {0x165, 't', Caron},      {0x167, 't', Stroke},     {0x169, 'u', Tilde},
    {0x16B, 'u', Macron},     {0x16D, 'u', Breve},      {0x16F, 'u', Ring},       {0x171, 'u', DoubleAcute},
    {0x173, 'u', Ogonek},     {0x175, 'w', Circumflex}, {0x177, 'y', Circumflex}, {0x17A, 'z', Acute},
    {0x17C, 'z', Dot},        {0x17E, 'z', Caron},      {0x17F, 's', Other2},
};

constexpr char32_t kEnye = 0xF1;
constexpr char32_t kTableFirst = 0xC0, kTableLast = 0x17F;

struct Weight {
    std::uint32_t primary; // never 0: a key's separator is below every primary
    std::uint8_t secondary;
};

constexpr std::array<Weight, kTableLast - kTableFirst + 1> makeTable() {
    std::array<Weight, kTableLast - kTableFirst + 1> table{};
    // Every code point of the range first weighs as itself, 2 × cp + 2. Primaries are even, so an
    // odd one can sit between two letters.
    for (char32_t cp = kTableFirst; cp <= kTableLast; ++cp)
        table[cp - kTableFirst] = {2 * cp + 2, None};
    // Known letters take their base letter's primary: é (0xE9) gets 2 × 'e' + 2 = 204, like e,
    // with accent rank Acute.
    for (const Letter& l : kLetters)
        table[l.cp - kTableFirst] = {2u * std::uint32_t(l.base) + 2, l.accent};
    // With n at 222 and o at 224, ñ's weight of 223 sorts it after every n and before o.
    table[kEnye - kTableFirst] = {2u * 'n' + 3, None}; // a letter of its own, between n and o
    return table;
}

constexpr auto kTable = makeTable();

Weight weightOf(char32_t cp) {
    // Folding first lets a capital such as É (0xC9) find its lower-case entry 0xE9.
    cp = foldCase(cp);
    if (cp >= kTableFirst && cp <= kTableLast) return kTable[cp - kTableFirst];
    return {2 * std::uint32_t(cp) + 2, None};
}

// Reads the weight of the next character; ASCII stays on the fast path.
Weight nextWeight(std::string_view text, std::size_t& i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // Gives the same weight weightOf would, without decoding: A–Z are lowered and weigh 2 × c + 2.
    if (c < 0x80) {
        ++i;
        if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 32);
        return {2u * c + 2, None};
    }
    // nextCodePoint moves i past the character it decodes.
    return weightOf(nextCodePoint(text, i));
}

} // namespace

char32_t foldCase(char32_t cp) {
    if (cp < 0x80) return cp >= 'A' && cp <= 'Z' ? cp + 32 : cp;
    // Latin-1 capitals À–Þ lie 32 below their small letters; 0xD7 is the multiplication sign, not
    // a letter.
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32;
    if (cp == 0x130) return U'i';
    if (cp == 0x178) return 0xFF;
    // In these blocks a capital is the even code point and its small letter the next one; in the
    // blocks below, the pairs start on an odd one.
    if ((cp >= 0x100 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177)) return cp % 2 == 0 ? cp + 1 : cp;
    if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E)) return cp % 2 == 1 ? cp + 1 : cp;
    if (cp >= 0x391 && cp <= 0x3A9 && cp != 0x3A2) return cp + 32; // Greek
    if (cp == 0x386) return 0x3AC;
    if (cp >= 0x388 && cp <= 0x38A) return cp + 37;
    if (cp == 0x38C) return 0x3CC;
    if (cp == 0x38E || cp == 0x38F) return cp + 63;
    if (cp >= 0x410 && cp <= 0x42F) return cp + 32; // Cyrillic
    if (cp >= 0x400 && cp <= 0x40F) return cp + 80;
    return cp;
}

int compareKeys(std::string_view a, std::string_view b) {
    a = rightTrimmed(a);
    b = rightTrimmed(b);
    std::size_t i = 0, j = 0;
    int accents = 0; // the first accent difference decides between equal base letters
    while (i < a.size() && j < b.size()) {
        Weight x = nextWeight(a, i), y = nextWeight(b, j);
        // A difference in base letters decides at once, whatever accents came before it.
        if (x.primary != y.primary) return x.primary < y.primary ? -1 : 1;
        if (accents == 0 && x.secondary != y.secondary) accents = x.secondary < y.secondary ? -1 : 1;
    }
    // When one text runs out, the longer text is greater even if an accent already differed, so á
    // sorts before ab.
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return accents;
}

std::string collationKey(std::string_view text) {
    text = rightTrimmed(text);
    std::string key;
    key.reserve(text.size() * 3);
    std::string accents;
    std::size_t lastAccent = 0;
    for (std::size_t i = 0; i < text.size();) {
        Weight w = nextWeight(text, i);
        // Each primary takes three bytes, high byte first, so byte order is numeric order for
        // primaries under 2^24.
        key += char(w.primary >> 16);
        key += char(w.primary >> 8);
        key += char(w.primary);
        accents += char(w.secondary);
        // lastAccent is the accent count up to the last rank that is not None, which trims
        // trailing None ranks.
        if (w.secondary != None) lastAccent = accents.size();
    }
    // Trailing zero accents add nothing to the order, so a text without accents needs no second part.
    if (lastAccent > 0) {
        // Three zero bytes sort below any primary, so e (00 00 CC) < é (00 00 CC 00 00 00 01) < ea
        // (00 00 CC 00 00 C4), just as compareKeys orders them.
        key.append(3, '\0');
        key.append(accents, 0, lastAccent);
    }
    return key;
}

} // namespace karvento
