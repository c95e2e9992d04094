/*
 * Turns values into the text a display picture shows, after parse has read the written form into a
 * kind, width, decimal places, sign position, fill, time style or digit pattern. Each format
 * overload dispatches on the kind. Text is cut to the width, and dates and times are laid out in
 * fixed character positions. Numbers are rounded half away from zero to the picture's places and
 * handed to NumberLayout, which places digits, commas, fill and the minus sign, or shows '#' when
 * they do not fit. Values whose mantissa, scale and places fit 64-bit arithmetic take a fast path;
 * all others go through Decimal's own rounding and text in formatNumberWide.
 */
#include "runtime/picture.h"

#include "runtime/clock_time.h"
#include "runtime/date.h"
#include "runtime/text.h"
#include "runtime/time_format.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace karvento {

namespace {

// Limits parse puts on number pictures: at most 64 positions in all and 30 decimals.
constexpr int kMaxWidth = 64;
constexpr int kMaxPlaces = 30;

// Powers of ten from 10^0 up to 10^18, the largest that fits 64 bits; the fast path in format only
// indexes them with exponents up to 18.
constexpr std::uint64_t kPow10u64[] = {1ULL,
                                       10ULL,
                                       100ULL,
                                       1000ULL,
                                       10000ULL,
                                       100000ULL,
                                       1000000ULL,
                                       10000000ULL,
                                       100000000ULL,
                                       1000000000ULL,
                                       10000000000ULL,
                                       100000000000ULL,
                                       1000000000000ULL,
                                       10000000000000ULL,
                                       100000000000000ULL,
                                       1000000000000000ULL,
                                       10000000000000000ULL,
                                       100000000000000000ULL,
                                       1000000000000000000ULL};

// ASCII only: lets parse read the kind letter and the closing p in either case.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}

// Reads one to three leading digits into out and drops them from s; no digit, or a fourth digit,
// fails and leaves s as it was, so no width or places above 999 parse.
bool readNumber(std::string_view& s, int& out) {
    std::size_t n = 0;
    while (n < s.size() && s[n] >= '0' && s[n] <= '9')
        ++n;
    if (n == 0 || n > 3) return false;
    std::from_chars(s.data(), s.data() + n, out);
    s.remove_prefix(n);
    return true;
}

// Writes the digits of v (most significant first) and answers how many.
int writeDigits(std::uint64_t v, char* out) {
    // Twenty places hold the largest 64-bit value; the do-while writes "0" for zero rather than
    // nothing.
    char buffer[20];
    int n = 0;
    do
        buffer[n++] = char('0' + v % 10);
    while ((v /= 10) != 0);
    for (int k = 0; k < n; ++k)
        out[k] = buffer[n - 1 - k];
    return n;
}

// v must be 0..99; a year goes in as two pairs, 2007 as 20 and 07.
void putTwo(std::string& out, std::size_t at, int v) {
    out[at] = char('0' + v / 10);
    out[at + 1] = char('0' + v % 10);
}

// The number laid out in a picture's positions: integer digits most significant first, the fraction
// already rounded to the picture's places.
struct NumberLayout {
    int width, places, signPositions;
    char fill;

    // Positions left for integer digits and commas, for example n-14.2 leaves 14 - 1 - 3 = 10.
    int integerArea() const { return width - signPositions - (places > 0 ? places + 1 : 0); }

    std::string overflowed() const {
        // Sign positions stay blank and the decimal point stays in place; every other position
        // shows '#'.
        std::string out(std::size_t(width), '#');
        std::fill_n(out.begin(), signPositions, ' ');
        if (places > 0) out[std::size_t(width - places - 1)] = '.';
        return out;
    }

    std::string render(bool negative, const char* integer, int digits, const char* fraction) const {
        const int area = integerArea();
        // Digits are counted without commas; only when they exceed the whole area, comma positions
        // included, does the field overflow.
        if (digits > area) return overflowed();
        std::string out(std::size_t(width), ' ');
        if (places > 0) {
            out[std::size_t(width - places - 1)] = '.';
            std::copy_n(fraction, places, out.begin() + (width - places));
        }
        const int end = signPositions + area; // one past the units digit
        int first = end - digits;             // position of the leading digit
        // The '_' and '0' fills place the digits right-aligned without commas; '0' then fills up
        // to the sign position, so a minus lands in the first position.
        if (fill != ' ') {
            std::copy_n(integer, digits, out.begin() + first);
            if (fill == '0') {
                std::fill(out.begin() + signPositions, out.begin() + first, '0');
                first = signPositions;
            }
        } else {
            // Comma slots every fourth position from the units, never in the first position; when the
            // digits need them, the leftmost slots hold digits instead.
            const int commaSlots = (area - 1) / 4;
            // How many of the leftmost comma slots must carry digits. With n10.2 and 1234567.89
            // the area is 7 with one slot and taken is 7 - 6 = 1, so the slot at k = 4 takes a
            // digit: "1234567.89"; 1234.5 gives taken 0 and "  1,234.50".
            const int taken = std::max(0, digits - (area - commaSlots));
            int placed = 0, k = 0;
            while (placed < digits) {
                ++k;
                // k / 4 is the slot's number counted from the units; a slot keeps its comma only
                // while enough slots remain to its left to hold the taken digits.
                if (k % 4 == 0 && k != area && commaSlots - k / 4 >= taken)
                    out[std::size_t(end - k)] = ',';
                else
                    out[std::size_t(end - k)] = integer[digits - 1 - placed++];
            }
            // first is the leftmost written position, digit or comma, so the sign goes directly
            // before it.
            first = end - k;
        }
        if (negative && signPositions > 0) out[std::size_t(first - 1)] = '-';
        return out;
    }
};

} // namespace

std::optional<Picture> Picture::parse(std::string_view written) {
    std::string_view s = written;
    // The '@' is optional; written_ always gets one, so "n10.2" and "@n10.2" give the same text().
    if (!s.empty() && s.front() == '@') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    Picture p;
    p.written_ = "@";
    p.written_.append(s);
    const char kind = lower(s.front());
    s.remove_prefix(1);
    switch (kind) {
    case 's':
        p.kind_ = Kind::Text;
        if (!readNumber(s, p.width_) || !s.empty() || p.width_ < 1) return std::nullopt;
        return p;
    case 'd':
        p.kind_ = Kind::Date;
        // Only d6, t1 and t7 are accepted, each with a fixed width.
        if (!readNumber(s, p.timeStyle_) || !s.empty() || p.timeStyle_ != 6) return std::nullopt;
        p.width_ = 10;
        return p;
    case 't':
        p.kind_ = Kind::Time;
        if (!readNumber(s, p.timeStyle_) || !s.empty() || (p.timeStyle_ != 1 && p.timeStyle_ != 7))
            return std::nullopt;
        p.width_ = 5;
        return p;
    case 'n': {
        p.kind_ = Kind::Number;
        if (!s.empty() && s.front() == '-') {
            p.sign_ = true;
            s.remove_prefix(1);
        }
        // A '_', or a '0' followed by more digits, is the fill; "n0" is read as width 0 and
        // refused below for leaving no integer position.
        if (s.size() > 1 && (s.front() == '_' || (s.front() == '0' && s[1] >= '0' && s[1] <= '9'))) {
            p.fill_ = s.front();
            s.remove_prefix(1);
        }
        if (!readNumber(s, p.width_)) return std::nullopt;
        if (!s.empty() && s.front() == '.') {
            s.remove_prefix(1);
            if (!readNumber(s, p.places_)) return std::nullopt;
        }
        // Everything must be consumed; n-5.3 leaves 5 - 1 - 4 = 0 integer positions and is
        // refused.
        if (!s.empty() || p.width_ > kMaxWidth || p.places_ > kMaxPlaces || p.integerPositions() < 1)
            return std::nullopt;
        return p;
    }
    case 'p': {
        p.kind_ = Kind::Pattern;
        // The written form must end in a second p of either case; everything between the two p's
        // is kept as the pattern.
        if (s.empty() || lower(s.back()) != 'p') return std::nullopt;
        p.pattern_ = std::string(s.substr(0, s.size() - 1));
        p.width_ = int(charCount(p.pattern_));
        if (p.integerPositions() < 1) return std::nullopt;
        return p;
    }
    default:
        return std::nullopt;
    }
}

int Picture::width() const {
    // The 12-hour clock adds " AM" or " PM" to "hh:mm", hence 8 in place of 5.
    if (kind_ == Kind::Time && timeStyle_ == 7 && !timeFormat().twentyFourHour) return 8;
    return width_;
}

int Picture::integerPositions() const {
    if (kind_ == Kind::Pattern)
        return int(
            std::count_if(pattern_.begin(), pattern_.end(), [](char c) { return c == '<' || c == '#'; }));
    // Comma positions count as integer positions here, and parseNumber compares typed integer
    // digits against this count.
    return width_ - (sign_ ? 1 : 0) - (places_ > 0 ? places_ + 1 : 0);
}

std::string Picture::format(const Decimal& value) const {
    switch (kind_) {
    case Kind::Text:
        return std::string(cutTo(value.toString(), std::size_t(width_)));
    case Kind::Date:
        return formatDate(value.toInt64());
    case Kind::Time:
        return formatTime(value.toInt64());
    case Kind::Number:
    case Kind::Pattern:
        break;
    }
    // An overflowed Decimal shows as the all-'#' field without being rounded.
    if (value.isOverflow()) return overflowed();
    const int places = kind_ == Kind::Pattern ? 0 : places_;
    // Common values fit 64 bits: round and split them without 128-bit division.
    const Int128 m = value.mantissa();
    const int scale = value.scale();
    // Keeps every index into kPow10u64 within 18 and the magnitude within 64 bits after negation.
    if (places <= 18 && scale <= 18 && m > -Int128(std::numeric_limits<std::int64_t>::max()) &&
        m < Int128(std::numeric_limits<std::int64_t>::max())) {
        std::uint64_t q = std::uint64_t(m < 0 ? -m : m);
        bool fits = true;
        if (scale > places) {
            const std::uint64_t unit = kPow10u64[scale - places];
            const std::uint64_t r = q % unit;
            // r >= unit - r means 2r >= unit, so halves round up without overflowing. For example,
            // 12.345 is mantissa 12345 at scale 3; with 2 places, unit 10 and r 5 give q = 1235,
            // which is integer 12 and fraction 35.
            q = q / unit + (r >= unit - r ? 1 : 0);
        } else if (scale < places) {
            const std::uint64_t factor = kPow10u64[places - scale];
            // Scaling up may leave 64 bits; the value then goes to the wide path instead.
            fits = q <= std::numeric_limits<std::uint64_t>::max() / factor;
            q *= factor;
        }
        if (fits) {
            const std::uint64_t integer = q / kPow10u64[places], fraction = q % kPow10u64[places];
            if (kind_ == Kind::Pattern) return formatPattern(integer, false);
            // A value that rounds to zero shows no minus: -0.004 with two places prints as 0.00.
            return formatNumber(m < 0 && q != 0, integer, fraction);
        }
    }
    return formatNumberWide(value.rounded(places));
}

std::string Picture::formatNumber(bool negative, std::uint64_t integer, std::uint64_t fraction) const {
    char digits[20], decimals[20];
    const int n = writeDigits(integer, digits);
    // Fraction digits are written from the last place backwards, so 5 with three places becomes
    // "005".
    for (int k = places_ - 1; k >= 0; --k, fraction /= 10)
        decimals[k] = char('0' + fraction % 10);
    return NumberLayout{width_, places_, sign_ ? 1 : 0, fill_}.render(negative, digits, n, decimals);
}

std::string Picture::formatNumberWide(const Decimal& rounded) const {
    std::string text = rounded.abs().toString();
    // Without a point the whole text is the integer part; the fraction is padded with zeros or cut
    // to places_ digits.
    const std::size_t point = std::min(text.find('.'), text.size());
    std::string fraction = point < text.size() ? text.substr(point + 1) : std::string();
    fraction.resize(std::size_t(places_), '0');
    if (kind_ == Kind::Pattern) {
        // More than 19 integer digits may not fit 64 bits, so the pattern shows as overflowed.
        if (point > 19) return formatPattern(0, true);
        std::uint64_t integer = 0;
        std::from_chars(text.data(), text.data() + point, integer);
        return formatPattern(integer, false);
    }
    return NumberLayout{width_, places_, sign_ ? 1 : 0, fill_}.render(rounded.sign() < 0, text.data(),
                                                                      int(point), fraction.data());
}

std::string Picture::overflowed() const {
    if (kind_ == Kind::Pattern) return formatPattern(0, true);
    return NumberLayout{width_, places_, sign_ ? 1 : 0, fill_}.overflowed();
}

std::string Picture::formatPattern(std::uint64_t integer, bool tooWide) const {
    char digits[20];
    const int n = writeDigits(integer, digits);
    tooWide = tooWide || n > integerPositions();
    std::string out = pattern_;
    int remaining = n;
    // Walks from the right so the units digit lands in the last digit position, keeping literals.
    // For example, "Page <<<#" shows 7 as "Page    7" and 0 as "Page    0"; 12345 needs five
    // positions, so it shows "Page ####".
    for (std::size_t i = out.size(); i-- > 0;) {
        const char c = out[i];
        if (c != '<' && c != '#') continue;
        if (tooWide)
            out[i] = '#';
        else if (remaining > 0)
            out[i] = digits[--remaining];
        else
            out[i] = c == '#' ? '0' : ' ';
    }
    return out;
}

std::string Picture::format(std::int64_t value) const {
    switch (kind_) {
    case Kind::Date:
        return formatDate(value);
    case Kind::Time:
        return formatTime(value);
    case Kind::Text: {
        char buffer[24];
        auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        return std::string(cutTo(std::string_view(buffer, std::size_t(end - buffer)), std::size_t(width_)));
    }
    case Kind::Pattern:
        // 0 - uint64 takes the magnitude without overflow even for the most negative value;
        // patterns show no sign.
        return formatPattern(value < 0 ? 0 - std::uint64_t(value) : std::uint64_t(value), false);
    case Kind::Number:
        break;
    }
    // Number pictures round and lay out whole numbers through the Decimal path.
    return format(Decimal(value));
}

std::string Picture::format(std::string_view text) const {
    switch (kind_) {
    case Kind::Text:
        return std::string(rightTrimmed(cutTo(text, std::size_t(width_))));
    case Kind::Number:
    case Kind::Pattern: {
        // The number as text, whatever picture the text was typed under.
        static const Picture anyNumber = *Picture::parse("@n-64.30");
        auto value = anyNumber.parseNumber(text);
        return format(value.value_or(Decimal()));
    }
    case Kind::Date: {
        std::string_view digits = rightTrimmed(text);
        while (!digits.empty() && digits.front() == ' ')
            digits.remove_prefix(1);
        std::int64_t day = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), day);
        // Up to seven digits alone, with blanks around them, are a day number; anything else goes
        // through parseDate, and a refused date becomes day 0.
        if (ec == std::errc() && end == digits.data() + digits.size() && digits.size() <= 7)
            return formatDate(day);
        return formatDate(parseDate(text).value_or(0));
    }
    case Kind::Time:
        return formatTime(parseTime(text).value_or(0));
    }
    return {};
}

std::string Picture::formatDate(std::int64_t day) const {
    std::string out = "  /  /    ";
    // Days outside firstDay..lastDay show the blank date.
    if (day < firstDay || day > lastDay) return out;
    const auto date = civilDate(std::int32_t(day));
    // The day's tens place stays blank below 10 while the month keeps its zero: " 5/03/2007".
    if (date->day >= 10) out[0] = char('0' + date->day / 10);
    out[1] = char('0' + date->day % 10);
    putTwo(out, 3, date->month);
    putTwo(out, 6, date->year / 100);
    putTwo(out, 8, date->year % 100);
    return out;
}

std::string Picture::formatTime(std::int64_t time) const {
    // Times outside 0..lastTime show as midnight.
    const ClockParts parts = clockParts(time < 0 || time > lastTime ? 0 : std::int32_t(time));
    if (timeStyle_ == 1) {
        std::string out = " 0:00";
        if (parts.hour >= 10) out[0] = char('0' + parts.hour / 10);
        out[1] = char('0' + parts.hour % 10);
        putTwo(out, 3, parts.minute);
        return out;
    }
    const TimeFormat& system = timeFormat();
    int hour = parts.hour;
    // On the 12-hour clock, hour 0 shows as 12 and hour 13 shows as 1.
    if (!system.twentyFourHour) hour = hour % 12 == 0 ? 12 : hour % 12;
    std::string out;
    // Without a leading zero, hours below 10 take one character, so 13:05 shows as "1:05 PM".
    if (hour >= 10 || system.leadingZero) out += char('0' + hour / 10);
    out += char('0' + hour % 10);
    out += system.separator;
    out += char('0' + parts.minute / 10);
    out += char('0' + parts.minute % 10);
    if (!system.twentyFourHour) out += parts.hour < 12 ? " AM" : " PM";
    return out;
}

} // namespace karvento
