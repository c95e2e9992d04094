#pragma once

#include "runtime/decimal.h"

#include <cstdint>
#include <random>
#include <span>

namespace karvento::fleet {

// The generator's only source of chance. The engine is specified to the bit and ranges are reduced
// here instead of by the library's distributions (whose results differ between libraries), so that a
// seed gives the same fleet on every machine. Each part of the fleet draws from a stream of its own,
// so that asking for more trips does not change the vehicles.
class Chance {
public:
    Chance(std::uint64_t seed, std::uint64_t stream)
        : engine_(seed * 0x9E3779B97F4A7C15ull + stream) {}

    // A whole number from low to high, both included.
    std::int64_t between(std::int64_t low, std::int64_t high) {
        const std::uint64_t range = std::uint64_t(high - low) + 1;
        if (range == 0) return std::int64_t(engine_());
        const std::uint64_t limit = ~std::uint64_t(0) - (~std::uint64_t(0) % range);
        std::uint64_t r;
        do
            r = engine_();
        while (r >= limit);
        return low + std::int64_t(r % range);
    }
    std::int64_t below(std::int64_t n) { return between(0, n - 1); }
    bool percent(int p) { return below(100) < p; }
    // From 0 up to (not including) 1.
    double unit() { return double(engine_() >> 11) * 0x1.0p-53; }

    template <class T> const T& pick(std::span<const T> items) {
        return items[std::size_t(below(std::int64_t(items.size())))];
    }
    template <class T, std::size_t N> const T& pick(const T (&items)[N]) { return items[below(N)]; }

    // An amount in cents between the two, as a decimal of two places.
    Decimal cents(std::int64_t low, std::int64_t high) { return Decimal::fromScaled(between(low, high), 2); }

private:
    std::mt19937_64 engine_;
};

} // namespace karvento::fleet
