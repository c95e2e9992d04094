/*
 * Measures, trims, cuts and pads UTF-8 text by code point, each walk stepping with nextCodePoint
 * so that a stray byte counts as one character; only the space character counts as a trailing
 * blank.
 */
#include "runtime/text.h"

#include "runtime/utf8.h"

namespace karvento {

std::string_view rightTrimmed(std::string_view text) {
    std::size_t n = text.size();
    while (n > 0 && text[n - 1] == ' ')
        --n;
    return text.substr(0, n);
}

bool isBlank(std::string_view text) {
    return rightTrimmed(text).empty();
}

std::size_t charCount(std::string_view utf8) {
    std::size_t count = 0;
    // The count rises once per step, and nextCodePoint always moves i by at least one byte, so the
    // loop ends.
    for (std::size_t i = 0; i < utf8.size(); ++count)
        nextCodePoint(utf8, i);
    return count;
}

std::string_view cutTo(std::string_view text, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t count = 0; i < text.size() && count < n; ++count)
        nextCodePoint(text, i);
    return text.substr(0, i);
}

std::string paddedTo(std::string_view text, std::size_t n) {
    std::string_view cut = cutTo(text, n);
    std::string out(cut);
    // cut holds at most n code points, so this never underflows: "ABC" padded to 5 gets two
    // blanks.
    out.append(n - charCount(cut), ' ');
    return out;
}

bool fitsIn(std::string_view text, std::size_t n) {
    return charCount(rightTrimmed(text)) <= n;
}

} // namespace karvento
