/*
 * Implements fixed-point decimal arithmetic on a 128-bit mantissa with a power-of-ten scale, and
 * uses a 256-bit helper for intermediate values that outgrow 128 bits. Every result goes through
 * DecimalBuilder::make. It turns a sign, a magnitude of either width and any scale into a stored
 * value: it scales up negative scales, cuts places beyond 38, then cuts places until the magnitude
 * is below 10^38. When the integer part alone is too large, it gives an overflow value instead.
 * Parsing collects digits into a 256-bit magnitude and passes them to the same builder, and
 * fromDouble reuses that parser on the double's shortest text. Arithmetic tries narrow fast paths
 * first and falls back to 256-bit work; rounding, printing and comparison read the mantissa and
 * scale directly.
 */
#include "runtime/decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>

namespace karvento {

namespace {

// Builds 10^0 through 10^38; 10^38 is about 1e38, below UInt128's maximum of about 3.4e38, so
// index 38 is the largest power any lookup may use.
constexpr std::array<UInt128, 39> makePowers() {
    std::array<UInt128, 39> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}
constexpr std::array<UInt128, 39> kPow10 = makePowers();
constexpr UInt128 kLimit = kPow10[38]; // magnitudes stay below this
// 2^63: magnitudes below it fit a signed 64-bit value, which the fast paths for printing,
// conversion, addition and multiplication rely on.
constexpr UInt128 kSmall = UInt128(1) << 63;
// Places an inexact quotient aims for, before the operands' scales and the quotient's integer
// digits adjust it.
constexpr int kQuotientPlaces = 24;

// Absolute value as unsigned; negating in unsigned arithmetic avoids signed overflow on the most
// negative value.
UInt128 magnitude(Int128 v) {
    return v < 0 ? UInt128(0) - UInt128(v) : UInt128(v);
}

// Number of decimal digits, never less than 1: 0 and 9 give 1, 999 gives 3, 1000 gives 4.
int digitCount(UInt128 v) {
    int n = 1;
    while (n < 39 && v >= kPow10[n])
        ++n;
    return n;
}

// Unsigned 256-bit integer for the intermediate results that 128 bits cannot hold.
struct U256 {
    std::array<std::uint64_t, 4> limb{}; // least significant first

    static U256 from(UInt128 v) {
        U256 r;
        r.limb[0] = std::uint64_t(v);
        r.limb[1] = std::uint64_t(v >> 64);
        return r;
    }
    // True when the upper two limbs are zero, so low128 loses nothing.
    bool fits128() const { return limb[2] == 0 && limb[3] == 0; }
    UInt128 low128() const { return (UInt128(limb[1]) << 64) | limb[0]; }
    bool isZero() const { return limb[0] == 0 && limb[1] == 0 && limb[2] == 0 && limb[3] == 0; }

    // Compares from the most significant limb down; the first limb that differs decides.
    friend std::strong_ordering operator<=>(const U256& a, const U256& b) {
        for (int i = 3; i >= 0; --i)
            if (a.limb[i] != b.limb[i]) return a.limb[i] <=> b.limb[i];
        return std::strong_ordering::equal;
    }
    friend bool operator==(const U256&, const U256&) = default;

    // Answers false when the product does not fit.
    bool multiplySmall(std::uint64_t factor) {
        // Schoolbook multiply by one limb: each partial product plus carry fits 128 bits, since
        // (2^64-1)^2 + (2^64-1) < 2^128; a carry left after the top limb means the result needed
        // more than 256 bits.
        UInt128 carry = 0;
        for (auto& l : limb) {
            UInt128 t = UInt128(l) * factor + carry;
            l = std::uint64_t(t);
            carry = t >> 64;
        }
        return carry == 0;
    }
    // Multiplies by 10^n in steps of at most 10^19, the largest power of ten below 2^64; n = 40
    // runs as 10^19, 10^19, 10^2, and false comes back at the first step that overflows.
    bool multiplyPow10(int n) {
        while (n > 0) {
            int step = std::min(n, 19);
            if (!multiplySmall(std::uint64_t(kPow10[step]))) return false;
            n -= step;
        }
        return true;
    }
    // Divides in place from the top limb down and returns the remainder; because rem stays below
    // the divisor, rem shifted into the high half plus the next limb fits 128 bits. The divisor
    // must be nonzero.
    std::uint64_t divideSmall(std::uint64_t divisor) {
        UInt128 rem = 0;
        for (int i = 3; i >= 0; --i) {
            UInt128 cur = (rem << 64) | limb[i];
            limb[i] = std::uint64_t(cur / divisor);
            rem = cur % divisor;
        }
        return std::uint64_t(rem);
    }
    bool add(const U256& other) {
        UInt128 carry = 0;
        for (int i = 0; i < 4; ++i) {
            UInt128 t = UInt128(limb[i]) + other.limb[i] + carry;
            limb[i] = std::uint64_t(t);
            carry = t >> 64;
        }
        return carry == 0;
    }
    void subtract(const U256& other) { // requires *this >= other
        std::uint64_t borrow = 0;
        for (int i = 0; i < 4; ++i) {
            UInt128 t = UInt128(limb[i]) - other.limb[i] - borrow;
            limb[i] = std::uint64_t(t);
            // The wrapped 128-bit difference has nonzero high bits exactly when this limb needed a
            // borrow.
            borrow = (t >> 64) != 0 ? 1 : 0;
        }
    }
    bool bit(int i) const { return (limb[i / 64] >> (i % 64)) & 1; }
    // Shifts the whole 256-bit value left by one, carrying each limb's top bit into the limb
    // above; the top bit of limb 3 is dropped.
    void shiftLeft1() {
        for (int i = 3; i > 0; --i)
            limb[i] = (limb[i] << 1) | (limb[i - 1] >> 63);
        limb[0] <<= 1;
    }
};

// Full product of two 128-bit values, each split into two 64-bit halves; the result always fits
// four limbs, and each step's t stays below 2^128 for the same reason as in multiplySmall.
U256 multiply(UInt128 a, UInt128 b) {
    U256 r;
    const std::uint64_t x[2] = {std::uint64_t(a), std::uint64_t(a >> 64)};
    const std::uint64_t y[2] = {std::uint64_t(b), std::uint64_t(b >> 64)};
    for (int i = 0; i < 2; ++i) {
        UInt128 carry = 0;
        for (int j = 0; j < 2; ++j) {
            UInt128 t = UInt128(x[i]) * y[j] + r.limb[i + j] + carry;
            r.limb[i + j] = std::uint64_t(t);
            carry = t >> 64;
        }
        r.limb[i + 2] = std::uint64_t(carry);
    }
    return r;
}

// Quotient of long division; only the rare values beyond 128 bits come here.
U256 divide(const U256& n, const U256& d) {
    // Restoring binary long division, one quotient bit per step from bit 255 down: the next
    // dividend bit enters r, and d is subtracted once r reaches it. It always takes 256 steps. d
    // must be nonzero; operator/ returns before this call when the divisor is zero.
    U256 q, r;
    for (int i = 255; i >= 0; --i) {
        r.shiftLeft1();
        if (n.bit(i)) r.limb[0] |= 1;
        if (r >= d) {
            r.subtract(d);
            q.limb[i / 64] |= std::uint64_t(1) << (i % 64);
        }
    }
    return q;
}

} // namespace

// Builds results from a sign, a magnitude and a scale, cutting the deepest places that do not fit.
struct DecimalBuilder {
    // Fast path when magnitude and scale already meet the stored invariant; anything else is
    // normalised through the 256-bit overload, so mag 15 at scale -2 becomes 1500 at scale 0.
    static Decimal make(bool negative, UInt128 mag, int scale) {
        if (mag < kLimit && scale >= 0 && scale <= Decimal::maxScale) return raw(negative, mag, scale);
        return make(negative, U256::from(mag), scale);
    }

    // A negative scale multiplies the magnitude by 10^-scale and stores it at scale 0; if that
    // product leaves 256 bits, the result is an overflow value.
    static Decimal make(bool negative, U256 mag, int scale) {
        if (scale < 0) {
            if (!mag.multiplyPow10(-scale)) return overflow(negative);
            scale = 0;
        }
        // Places beyond maxScale are cut, not rounded, up to 19 at a time; magnitude 5 at scale
        // 324 loses all its digits and ends as 0 at scale 38.
        while (scale > Decimal::maxScale) {
            int step = std::min(scale - Decimal::maxScale, 19);
            mag.divideSmall(std::uint64_t(kPow10[step]));
            scale -= step;
        }
        const U256 limit = U256::from(kLimit);
        // Then the deepest places are cut one at a time until the magnitude is below 10^38, so
        // 10^38 at scale 1 becomes 10^37 at scale 0; reaching scale 0 with the magnitude still too
        // large means the integer part needs more than 38 digits.
        while (mag >= limit) {
            if (scale == 0) return overflow(negative);
            mag.divideSmall(10);
            --scale;
        }
        return raw(negative, mag.low128(), scale);
    }

    // Stores without checking: callers must pass a magnitude below 10^38 and a scale in 0..38, so
    // the int8 cast keeps the scale.
    static Decimal raw(bool negative, UInt128 mag, int scale) {
        Decimal d;
        d.mantissa_ = negative ? -Int128(mag) : Int128(mag);
        d.scale_ = std::int8_t(scale);
        return d;
    }

    // The mantissa holds only the sign, so negation, sign() and ordering still work on overflow
    // values.
    static Decimal overflow(bool negative) {
        Decimal d;
        d.mantissa_ = negative ? -1 : 1;
        d.overflow_ = true;
        return d;
    }

    // Reads [sign] digits [. digits] [e [sign] digits]; more places than fit are cut.
    static std::optional<Decimal> parse(std::string_view text, bool allowExponent) {
        // Only spaces and tabs are trimmed, from both ends; blank or empty text is zero, not a
        // failure.
        std::size_t i = 0, n = text.size();
        auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
        while (i < n && isBlank(text[i]))
            ++i;
        while (n > i && isBlank(text[n - 1]))
            --n;
        if (i == n) return Decimal();
        bool negative = false;
        // One leading sign is taken; a second sign stops the digit loop and fails the final check.
        if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
        U256 mag;
        // mag collects at most 40 significant digits; scale counts the fraction digits kept and
        // goes negative for integer digits past 40; digits counts every digit, leading zeros
        // included.
        int scale = 0, digits = 0, significant = 0;
        bool point = false;
        for (; i < n; ++i) {
            char c = text[i];
            // Only the first point is a separator; a second one stops the loop as a non-digit.
            if (c == '.' && !point) {
                point = true;
                continue;
            }
            if (c < '0' || c > '9') break;
            ++digits;
            // Leading zeros add nothing to mag, but after the point they still shift the value:
            // "0.005" leaves mag 5 at scale 3.
            if (significant == 0 && c == '0') {
                if (point) ++scale;
            } else if (significant < 40) {
                ++significant;
                // Ten times a number below 10^40, plus one digit, stays far below 2^256, so these
                // steps cannot overflow.
                mag.multiplySmall(10);
                mag.add(U256::from(UInt128(c - '0')));
                if (point) ++scale;
            } else if (!point) {
                --scale; // an integer digit beyond any precision still counts; deeper places are cut
            }
        }
        // A sign or point with no digits, such as "-" or ".", is refused.
        if (digits == 0) return std::nullopt;
        // The exponent needs at least one character after the e, and it must run to the end of the
        // text. from_chars does not take a leading '+', so that sign is skipped first. "1.5e3"
        // gives mag 15 and scale 1 - 3 = -2, which make turns into 1500.
        if (allowExponent && i + 1 < n && (text[i] == 'e' || text[i] == 'E')) {
            const char* from = text.data() + i + 1;
            if (*from == '+') ++from;
            int exponent = 0;
            auto [end, ec] = std::from_chars(from, text.data() + n, exponent);
            if (ec != std::errc() || end != text.data() + n) return std::nullopt;
            scale -= exponent;
            i = n;
        }
        // Anything left after the number, such as letters or a second point, fails.
        if (i != n) return std::nullopt;
        return make(negative, mag, scale);
    }
};

// Public parsing takes no exponent, and it refuses a value whose integer part needs more than 38
// digits instead of answering an overflow value.
std::optional<Decimal> Decimal::parse(std::string_view text) {
    auto value = DecimalBuilder::parse(text, false);
    if (value && value->isOverflow()) return std::nullopt;
    return value;
}

// NaN gives zero with the requested places; infinities keep their sign as overflow values.
Decimal Decimal::fromDouble(double value, int places) {
    if (std::isnan(value)) return Decimal().rounded(places);
    if (std::isinf(value)) return DecimalBuilder::overflow(value < 0);
    char buffer[400];
    // Shortest round-trip text may come in exponent form such as "1e+300", which is why the
    // exponent is allowed here. A value too large for 256 bits after its exponent becomes an
    // overflow value; one too small is cut to 0.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    auto parsed = ec == std::errc()
                      ? DecimalBuilder::parse(std::string_view(buffer, std::size_t(end - buffer)), true)
                      : std::nullopt;
    // Text the parser refuses falls back to zero before rounding.
    return parsed.value_or(Decimal()).rounded(places);
}

Decimal Decimal::fromScaled(Int128 mantissa, int scale) {
    return DecimalBuilder::make(mantissa < 0, magnitude(mantissa), scale);
}

// Overflow values print as "#" whatever their sign.
std::string Decimal::toString() const {
    if (overflow_) return "#";
    // At most 38 digits, since the magnitude is below 10^38.
    char digits[40];
    char* end = digits + sizeof digits;
    char* p = end;
    UInt128 mag = magnitude(mantissa_);
    // Below 2^63 the digits come from 64-bit division, which is cheaper than 128-bit; both
    // branches write the digits right to left.
    if (mag < kSmall) {
        std::uint64_t m = std::uint64_t(mag);
        do
            *--p = char('0' + m % 10);
        while ((m /= 10) != 0);
    } else {
        do
            *--p = char('0' + int(mag % 10));
        while ((mag /= 10) != 0);
    }
    int count = int(end - p);
    std::string out;
    out.reserve(std::size_t(count + scale_ + 3));
    if (mantissa_ < 0) out += '-';
    // With no more digits than places, zeros follow "0.": mantissa 5 at scale 3 gives "0.005".
    // Otherwise the point splits the digits: -123450 at scale 2 gives "-1234.50".
    if (count <= scale_) {
        out += "0.";
        out.append(std::size_t(scale_ - count), '0');
        out.append(p, end);
    } else {
        out.append(p, std::size_t(count - scale_));
        if (scale_ > 0) {
            out += '.';
            out.append(end - scale_, end);
        }
    }
    return out;
}

// Rounds first. rounded stops short of the places when the value has too many digits, and the text
// then gets the missing zeros: a 37-digit integer at places 3 is rounded to scale 1 and gets two
// more zeros.
std::string Decimal::toString(int places) const {
    Decimal r = rounded(places);
    std::string out = r.toString();
    if (!r.overflow_ && r.scale_ < places) { // too many digits to carry the places: pad the text
        if (r.scale_ == 0) out += '.';
        out.append(std::size_t(places - r.scale_), '0');
    }
    return out;
}

// Only text with a point is trimmed, so integer zeros stay: "100" is kept, "116.50" becomes
// "116.5" and "2.00" becomes "2"; "#" has no point.
std::string Decimal::toShortString() const {
    std::string out = toString();
    if (out.find('.') == std::string::npos) return out;
    while (out.back() == '0')
        out.pop_back();
    if (out.back() == '.') out.pop_back();
    return out;
}

// Integers below 2^63 convert directly. Other values go through their exact decimal text, which
// from_chars rounds to the nearest double; if from_chars fails, the result stays 0.
double Decimal::toDouble() const {
    if (overflow_)
        return mantissa_ < 0 ? -std::numeric_limits<double>::infinity()
                             : std::numeric_limits<double>::infinity();
    if (scale_ == 0 && magnitude(mantissa_) < kSmall) return double(std::int64_t(mantissa_));
    std::string text = toString();
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Rounds half away from zero to an integer, then clamps to the int64 range; overflow values take
// the limit of their sign.
std::int64_t Decimal::toInt64() const {
    constexpr auto lo = std::numeric_limits<std::int64_t>::min();
    constexpr auto hi = std::numeric_limits<std::int64_t>::max();
    if (overflow_) return mantissa_ < 0 ? lo : hi;
    Int128 m = rounded(0).mantissa_;
    return m < lo ? lo : (m > hi ? hi : std::int64_t(m));
}

// Places are clamped to 0..38. More places than the scale only appends zeros; fewer divides, with
// half-away-from-zero rounding.
Decimal Decimal::rounded(int places) const {
    if (overflow_) return *this;
    places = std::clamp(places, 0, maxScale);
    UInt128 mag = magnitude(mantissa_);
    bool negative = mantissa_ < 0;
    if (places >= scale_) {
        int up = places - scale_;
        // Too many digits for that scale: the value is kept at the deepest scale that holds it.
        int room = maxDigits - digitCount(mag);
        // Example: mag 12345 at scale 2, rounded to 4 places, has room 33, so up stays 2 and gives
        // 1234500 at scale 4. A 38-digit mag has room 0 and keeps its scale, and zero always
        // reaches the requested places.
        if (mag != 0 && up > room) up = std::max(room, 0);
        return DecimalBuilder::raw(negative, mag * kPow10[up], scale_ + up);
    }
    // Rounding on the magnitude sends ties away from zero. For 1.25 (125 at scale 2) to 1 place,
    // unit is 10, q is 12 and r is 5; 2 * 5 >= 10 lifts q to 13, giving 1.3, and -1.25 gives -1.3.
    UInt128 unit = kPow10[scale_ - places];
    UInt128 q = mag / unit, r = mag % unit;
    if (r * 2 >= unit) ++q;
    return DecimalBuilder::make(negative, q, places);
}

// Checks a DECIMAL(digits, places) field after the same rounding toField stores. 123.456 under (5,
// 2) rounds to 123.46, leaves 3 integer digits and fits, since 123 < 1000; 1234.5 has 1234 and
// does not.
bool Decimal::fits(int digits, int places) const {
    if (overflow_) return false;
    Decimal r = rounded(places);
    int integerDigits = digits - std::max(places, 0);
    if (integerDigits < 0) return false;
    UInt128 integerPart = magnitude(r.mantissa_) / kPow10[r.scale_];
    // 38 or more integer digits hold any stored magnitude, which is below 10^38, and this check
    // also keeps the kPow10 index in range.
    return integerDigits >= 38 || integerPart < kPow10[integerDigits];
}

std::optional<Decimal> Decimal::toField(int digits, int places) const {
    if (!fits(digits, places)) return std::nullopt;
    return rounded(places);
}

// Negating the mantissa also flips an overflow value's sign, since the mantissa holds +1 or -1.
Decimal Decimal::operator-() const {
    Decimal d = *this;
    d.mantissa_ = -d.mantissa_;
    return d;
}

namespace {

// Serves both plus and minus, with minus passing the second operand negated.
Decimal addSigned(const Decimal& a, const Decimal& b) {
    if (a.isOverflow() || b.isOverflow()) {
        // The signs of the overflowed operands are summed, and only a negative total gives a
        // negative overflow.
        int s = (a.isOverflow() ? a.sign() : 0) + (b.isOverflow() ? b.sign() : 0);
        return DecimalBuilder::overflow(s < 0);
    }
    int scale = std::max(a.scale(), b.scale());
    UInt128 ma = magnitude(a.mantissa()), mb = magnitude(b.mantissa());
    // Fast path: magnitudes below 2^63 scaled by at most 10^18 stay below about 9.2e36, and a sum
    // of two such values stays below 1.9e37, under both Int128's range and 10^38, so raw can store
    // it unchecked.
    if (ma < kSmall && mb < kSmall && std::abs(a.scale() - b.scale()) <= 18) {
        Int128 sum = a.mantissa() * Int128(kPow10[scale - a.scale()]) +
                     b.mantissa() * Int128(kPow10[scale - b.scale()]);
        return DecimalBuilder::raw(sum < 0, magnitude(sum), scale);
    }
    // Otherwise both magnitudes are aligned to the larger scale in 256 bits; below 10^38 times at
    // most 10^38 stays below 10^76.
    U256 x = U256::from(ma), y = U256::from(mb);
    x.multiplyPow10(scale - a.scale());
    y.multiplyPow10(scale - b.scale());
    bool xNegative = a.mantissa() < 0, yNegative = b.mantissa() < 0;
    if (xNegative == yNegative) {
        x.add(y); // 2 * 10^76 still fits 256 bits
        return DecimalBuilder::make(xNegative, x, scale);
    }
    // Different signs: the larger magnitude minus the smaller, with the larger operand's sign.
    if (x >= y) {
        x.subtract(y);
        return DecimalBuilder::make(xNegative, x, scale);
    }
    y.subtract(x);
    return DecimalBuilder::make(yNegative, y, scale);
}

} // namespace

Decimal operator+(const Decimal& a, const Decimal& b) {
    return addSigned(a, b);
}
Decimal operator-(const Decimal& a, const Decimal& b) {
    return addSigned(a, -b);
}

// The product's scale is the sum of the scales, up to 76, which make cuts back to 38. For example,
// 1.5 * 2.25 is 15 * 225 = 3375 at scale 3, which is 3.375.
Decimal operator*(const Decimal& a, const Decimal& b) {
    bool negative = (a.sign() < 0) != (b.sign() < 0);
    if (a.isOverflow() || b.isOverflow()) {
        // Overflow times zero is zero; otherwise an overflow operand gives an overflow with the
        // product's sign.
        if (a.isZero() || b.isZero()) return Decimal();
        return DecimalBuilder::overflow(negative);
    }
    UInt128 ma = magnitude(a.mantissa()), mb = magnitude(b.mantissa());
    int scale = a.scale() + b.scale();
    // Two magnitudes below 2^63 give a product that fits 126 bits; larger magnitudes use the full
    // 256-bit product.
    if (ma < kSmall && mb < kSmall) return DecimalBuilder::make(negative, ma * mb, scale);
    return DecimalBuilder::make(negative, multiply(ma, mb), scale);
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    // Checked before overflow, so an overflow divided by zero is zero too; an ordinary value
    // divided by an overflow is also zero.
    if (b.isZero() || a.isZero()) return Decimal();
    bool negative = (a.sign() < 0) != (b.sign() < 0);
    if (a.isOverflow()) return DecimalBuilder::overflow(negative);
    if (b.isOverflow()) return Decimal();
    UInt128 ma = magnitude(a.mantissa()), mb = magnitude(b.mantissa());
    // Places of the quotient: as many as asked, less the room its integer digits take.
    int integerDigits = (digitCount(ma) - a.scale()) - (digitCount(mb) - b.scale()) + 1;
    // Example: 1234.5 / 0.25 has integer digits (5 - 1) - (2 - 2) + 1 = 5 and scale min(24, 38 -
    // 5) = 24. Shift is 24 - 1 + 2 = 25, and 12345 * 10^25 over 25 gives 4938 * 10^24 exactly.
    int scale = std::max({kQuotientPlaces, int(a.scale()), int(b.scale())});
    scale = std::clamp(std::min(scale, Decimal::maxDigits - integerDigits), 0, Decimal::maxScale);
    // quotient = ma * 10^shift / mb, cut: cutting keeps later half-away rounding exact
    int shift = scale - a.scale() + b.scale();
    U256 n = U256::from(ma), d = U256::from(mb);
    // A negative shift happens when the integer digits force the scale below what the operands'
    // scales need; the divisor is then scaled up instead.
    if (shift >= 0)
        n.multiplyPow10(shift);
    else
        d.multiplyPow10(-shift);
    // Past 128 bits the long division runs, and its quotient skips the exactness trimming below.
    if (!n.fits128() || !d.fits128()) return DecimalBuilder::make(negative, divide(n, d), scale);
    UInt128 q = n.low128() / d.low128();
    // An exact quotient keeps no more places than its operands need: 10 / 4 is 2.5.
    if (q * d.low128() == n.low128()) {
        // Trailing zeros are stripped down to the larger operand scale: the example above ends as
        // 493800 at scale 2 (4938.00), and 10 / 4 ends as 25 at scale 1.
        const int least = std::max(int(a.scale()), int(b.scale()));
        while (scale > least && q % 10 == 0) {
            q /= 10;
            --scale;
        }
    }
    return DecimalBuilder::make(negative, q, scale);
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    if (a.isOverflow() || b.isOverflow()) {
        // Overflow values rank as plus or minus 2 against plus or minus 1 or 0 for ordinary signs,
        // so a positive overflow is above every ordinary value and two overflows of one sign are
        // equal.
        int x = a.isOverflow() ? 2 * a.sign() : a.sign();
        int y = b.isOverflow() ? 2 * b.sign() : b.sign();
        return x <=> y;
    }
    if (a.scale() == b.scale()) return a.mantissa() <=> b.mantissa();
    // Different signs decide on their own. Same signs align both magnitudes in 256 bits at the
    // larger scale; for negatives, the larger magnitude is the smaller value.
    if (a.sign() != b.sign()) return a.sign() <=> b.sign();
    int scale = std::max(a.scale(), b.scale());
    UInt128 ma = magnitude(a.mantissa()), mb = magnitude(b.mantissa());
    U256 x = U256::from(ma), y = U256::from(mb);
    x.multiplyPow10(scale - a.scale());
    y.multiplyPow10(scale - b.scale());
    return a.sign() < 0 ? y <=> x : x <=> y;
}

std::ostream& operator<<(std::ostream& out, const Decimal& value) {
    return out << value.toString();
}

} // namespace karvento
