/*
 * Formats amounts for messages and works out the largest value a field holds, using the runtime's
 * Picture and Decimal types.
 */
#include "dictionary/figures.h"

#include "runtime/picture.h"

namespace karvento {

std::string amountText(const Decimal& value) {
    static const std::optional<Picture> shown = Picture::parse("@n-30.2");
    const std::string text = shown->format(value);
    // The picture pads on the left; the padding is cut, and an all-blank result gives an empty
    // string.
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

Decimal largestIn(const Field& field) {
    const bool decimal = field.type() == FieldType::Decimal;
    const int digits = decimal ? field.size() : 18;
    // Builds ten to the digits, minus one: size 5 with 2 places gives 99999 at two places.
    Int128 mantissa = 1;
    for (int i = 0; i < digits; ++i)
        mantissa *= 10;
    return Decimal::fromScaled(mantissa - 1, decimal ? field.places() : 0);
}

} // namespace karvento
