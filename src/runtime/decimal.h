#pragma once

// The meta-object compiler cannot parse <concepts> (which <compare> includes) and needs neither.
#ifndef Q_MOC_RUN
#include <compare>
#include <concepts>
#endif
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace karvento {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

// An exact fixed-point decimal: mantissa / 10^scale, with |mantissa| < 10^38 and 0 <= scale <= 38.
// Amounts are never computed in floating point. Sums, differences and products are exact. An inexact
// quotient carries 24 places (more when an operand has more; fewer only when its integer digits need
// the room), cut rather than rounded, so that rounding it afterwards to any field's places gives the
// correctly rounded result; an exact quotient keeps the places it needs (10 / 4 is 2.5).
//
// Capacity: when a result needs more than 38 significant digits, its deepest places are cut first. When
// its integer part alone needs more than 38 digits, the result is an overflow value instead of a wrapped
// one: it stays overflowed through further arithmetic (divided by zero it gives 0 like any value), orders
// above (positive) or below (negative) every ordinary value, never fits a field (fits() is false,
// toField() answers nullopt), converts to +-infinity (toDouble) or the int64 limit (toInt64), and
// shows as "#" in toString() and in every number picture.
class Decimal {
public:
    static constexpr int maxDigits = 38;
    static constexpr int maxScale = 38;

    Decimal() = default;
    Decimal(std::int64_t value)
        : mantissa_(value) {}
    template <std::integral T>
    requires(!std::same_as<T, std::int64_t>) Decimal(T value)
        : mantissa_(static_cast<Int128>(value)) {}
    Decimal(double) = delete; // floating point enters only through fromDouble, with its places

    // Plain text such as "-1234.50", " 12 ", ".5", "+3", "7."; blank text is 0; anything else nullopt.
    static std::optional<Decimal> parse(std::string_view text);
    // The double's shortest round-trip decimal text, rounded half away from zero to places.
    // NaN gives 0, infinities an overflow value.
    static Decimal fromDouble(double value, int places);
    // mantissa / 10^scale; a negative scale multiplies. The storage layer keeps fields this way.
    static Decimal fromScaled(Int128 mantissa, int scale);

    double toDouble() const;
    std::int64_t toInt64() const; // rounded half away from zero, saturated at the int64 limits
    std::string toString() const; // its own scale: "-1234.50", "0.5", "12"
    std::string toString(int places) const;
    // Without trailing zeros of the fraction: 116.00 gives "116", 116.50 "116.5", -0.250 "-0.25".
    std::string toShortString() const;

    Decimal rounded(int places) const; // half away from zero; the result has exactly places places
    bool fits(int digits, int places) const;
    // The value as a DECIMAL(digits, places) field holds it, or nullopt when it does not fit.
    std::optional<Decimal> toField(int digits, int places) const;

    Int128 mantissa() const { return mantissa_; }
    int scale() const { return scale_; }
    bool isOverflow() const { return overflow_; }
    bool isZero() const { return mantissa_ == 0 && !overflow_; }
    int sign() const { return mantissa_ > 0 ? 1 : (mantissa_ < 0 ? -1 : 0); }
    Decimal abs() const { return sign() < 0 ? -*this : *this; }

    Decimal operator-() const;
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator/(const Decimal& a, const Decimal& b); // x / 0 is 0
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    Decimal& operator*=(const Decimal& other) { return *this = *this * other; }
    Decimal& operator/=(const Decimal& other) { return *this = *this / other; }

    // By value: 1.5 == 1.50.
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

private:
    friend struct DecimalBuilder;

    Int128 mantissa_ = 0; // an overflow value keeps only its sign here (+1 or -1)
    std::int8_t scale_ = 0;
    bool overflow_ = false;
};

// Its toString(), so that test failures and logs show the value.
std::ostream& operator<<(std::ostream& out, const Decimal& value);

} // namespace karvento
