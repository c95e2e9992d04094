#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace karvento {

// STRING(n) values: UTF-8 text of at most n code points, padded with blanks on the right when stored.
// Trailing blanks never count: "ABC" and "ABC   " are the same value.

std::string_view rightTrimmed(std::string_view text);
bool isBlank(std::string_view text);
// Code points in UTF-8 text (a stray byte counts as one).
std::size_t charCount(std::string_view utf8);
// The first n code points, never cutting a character in half.
std::string_view cutTo(std::string_view text, std::size_t n);
// Cut to n code points, then padded with blanks to exactly n.
std::string paddedTo(std::string_view text, std::size_t n);
// Whether a STRING(n) holds the text without losing anything but trailing blanks.
bool fitsIn(std::string_view text, std::size_t n);
// Byte equality with trailing blanks ignored (letter case counts).
inline bool textsEqual(std::string_view a, std::string_view b) {
    return rightTrimmed(a) == rightTrimmed(b);
}

} // namespace karvento
