#pragma once

#include <string>
#include <string_view>

namespace karvento {

// The one order of key values, used by keys, locators, header sorting, ranges and group breaks.
// Letter case never counts (É equals é) but accents do (é does not equal e); trailing blanks never count.
// Letters sort by their base letter first (a, á, à and A together, before b), Ñ as a letter of its own
// after N; texts with the same base letters are then ordered by their accents, so the order is total
// and two texts compare equal only when they are equal but for case and trailing blanks.
// Latin-1 Supplement and Latin Extended-A letters are known; other characters compare by their simple
// lower-case value.

int compareKeys(std::string_view a, std::string_view b); // < 0, 0, > 0
inline bool keysEqual(std::string_view a, std::string_view b) {
    return compareKeys(a, b) == 0;
}
// Bytes whose plain byte order (memcmp, shorter first) is compareKeys order and whose equality is key
// equality: an index over them orders records as compareKeys does.
std::string collationKey(std::string_view text);
// The simple lower-case value of one code point.
char32_t foldCase(char32_t cp);

} // namespace karvento
