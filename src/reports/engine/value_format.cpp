/*
 * Turns a field value into the text a picture asks for. formatValue reads the letter after '@' and
 * hands the value to one of the helpers, and numberAfter reads the widths and places written into
 * the picture. Text pictures cut and right-trim, and date pictures write day/month/year. Number
 * pictures round, group and pad to a width, and page pictures drop digits into the picture's
 * slots. A value with no usable picture comes back as its plain text or number string.
 */
#include "reports/engine/field_value.h"
#include "runtime/date.h"
#include "runtime/text.h"

#include <cctype>
#include <charconv>

namespace karvento::reports {

// Interim formatter for the pictures the reports use, until the runtime's picture formatter is merged.
namespace {

// Reads the decimal digits starting at `at` and leaves `at` on the first non-digit. When there are
// no digits it returns 0 and leaves `at` where it was.
int numberAfter(std::string_view text, std::size_t& at) {
    int value = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
        value = value * 10 + (text[at++] - '0');
    return value;
}

// The day is padded with a leading blank, the month with a leading zero, and the year is written
// in full, so day 5 of month 3 starts ' 5/03/'. A day civilDate cannot convert gives a mask of
// blanks and slashes only.
std::string dateText(std::int32_t day) {
    const auto civil = civilDate(day);
    if (!civil) return "  /  /    ";
    std::string out;
    out += civil->day < 10 ? " " + std::to_string(civil->day) : std::to_string(civil->day);
    out += civil->month < 10 ? "/0" : "/";
    out += std::to_string(civil->month) + "/" + std::to_string(civil->year);
    return out;
}

// Reads '@n', then an optional '-', an optional '_' or a leading 0, then the width, '.' and the
// places. Worked: 1234567.891 with '@n11.2' gives width 11, places 2, fraction '.89' and room 8
// for the whole part. '1,234,567' is 9 long, so the leftmost comma goes and the result is
// '1234,567.89'. A part still too long, or an overflowing value, becomes '#'s in the same layout.
// A minus shows only when the picture has '-'.
std::string numberText(const Decimal& value, std::string_view picture) {
    std::size_t at = 2;
    const bool sign = at < picture.size() && picture[at] == '-';
    if (sign) ++at;
    const bool plain = at < picture.size() && picture[at] == '_';
    if (plain) ++at;
    const bool zeros = at < picture.size() && picture[at] == '0' && at + 1 < picture.size() &&
                       std::isdigit(static_cast<unsigned char>(picture[at + 1]));
    int width = numberAfter(picture, at);
    int places = 0;
    if (at < picture.size() && picture[at] == '.') {
        ++at;
        places = numberAfter(picture, at);
    }
    const Decimal rounded = value.rounded(places);
    std::string digits = rounded.abs().toString(places);
    std::string whole = digits.substr(0, digits.find('.'));
    std::string fraction = places > 0 ? digits.substr(digits.find('.')) : "";
    const int signWidth = sign ? 1 : 0;
    const int room = width - signWidth - int(fraction.size());
    std::string grouped = whole;
    if (!plain && !zeros) {
        grouped.clear();
        for (std::size_t i = 0; i < whole.size(); ++i) {
            if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
            grouped += whole[i];
        }
        // Commas give way to digits, leftmost first, when the field is short of places.
        while (int(grouped.size()) > room && grouped.find(',') != std::string::npos)
            grouped.erase(grouped.find(','), 1);
    }
    if (int(grouped.size()) > room || value.isOverflow()) {
        std::string hashes(std::size_t(std::max(room, 0)), '#');
        std::string frac = fraction.empty() ? "" : "." + std::string(fraction.size() - 1, '#');
        return std::string(std::size_t(signWidth), ' ') + hashes + frac;
    }
    std::string body = (sign && rounded.sign() < 0 ? "-" : "") + grouped + fraction;
    const char fill = zeros ? '0' : ' ';
    if (int(body.size()) < width) body.insert(0, std::size_t(width) - body.size(), fill);
    return body;
}

// Counts the '<' and '#' slots between '@p' and the picture's last character. It right-aligns the
// digits in those slots with blanks and copies every other character, so 7 with '@p<<<#p' gives '
// 7'. Digits beyond the slots are dropped from the left.
std::string pageText(const Decimal& value, std::string_view picture) {
    // @pPage <<<#p: '<' a digit or a blank for a leading zero, '#' always a digit.
    const std::string_view body = picture.substr(2, picture.size() - 3);
    std::string digits = std::to_string(value.toInt64());
    std::size_t slots = 0;
    for (char c : body)
        slots += (c == '<' || c == '#') ? 1 : 0;
    if (digits.size() < slots) digits.insert(0, slots - digits.size(), ' ');
    std::string out;
    std::size_t next = digits.size() - slots;
    for (char c : body)
        out += (c == '<' || c == '#') ? digits[next++] : c;
    return out;
}

} // namespace

// The letter after '@' may be either case. '@s' cuts to its width, then trims. '@d' ignores its
// digits and turns non-positive numbers into day 0. Any other letter falls back to the empty
// picture, which takes the first branch.
std::string formatValue(const FieldValue& value, std::string_view picture) {
    if (picture.size() < 2 || picture[0] != '@') {
        if (value.kind() == FieldValue::Kind::Text) return std::string(rightTrimmed(value.text()));
        return value.number().toString();
    }
    const char kind = char(std::tolower(static_cast<unsigned char>(picture[1])));
    if (kind == 's') {
        std::size_t at = 2;
        const int width = numberAfter(picture, at);
        const std::string text =
            value.kind() == FieldValue::Kind::Text ? value.text() : value.number().toString();
        return std::string(rightTrimmed(cutTo(text, std::size_t(width))));
    }
    if (kind == 'd')
        return dateText(value.number().toInt64() > 0 ? std::int32_t(value.number().toInt64()) : 0);
    if (kind == 'n') return numberText(value.number(), picture);
    if (kind == 'p') return pageText(value.number(), picture);
    return formatValue(value, "");
}

} // namespace karvento::reports
