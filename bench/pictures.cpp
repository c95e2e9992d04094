/*
 * Builds a million DECIMAL(9,2) amounts from a fixed-seed xorshift sequence and times formatting
 * each with a numeric picture, then times formatting a million day numbers with a date picture.
 * Each loop adds up the formatted lengths and passes the total to DoNotOptimize, so the formatting
 * can't be dropped, and reports items processed as iterations times kValues.
 */
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/picture.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>

using namespace karvento;

namespace {

// Amounts as a list column holds them: DECIMAL(9,2) values of both signs.
std::vector<Decimal> amounts(std::size_t count) {
    std::vector<Decimal> values;
    values.reserve(count);
    std::uint64_t seed = 88172645463325252ULL;
    for (std::size_t i = 0; i < count; ++i) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        // The remainder lies in 0 to 1,999,999,999, so cents run from -1,000,000,000 to
        // 999,999,999, which is -10,000,000.00 to 9,999,999.99 at scale 2.
        const std::int64_t cents = std::int64_t(seed % 2'000'000'000ULL) - 1'000'000'000;
        values.push_back(Decimal::fromScaled(cents, 2));
    }
    return values;
}

constexpr std::size_t kValues = 1'000'000;

void formatAmounts(benchmark::State& state) {
    const Picture picture = *Picture::parse("@n-14.2");
    const std::vector<Decimal> values = amounts(kValues);
    for (auto _ : state) {
        std::size_t length = 0;
        for (const Decimal& value : values)
            length += picture.format(value).size();
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(std::int64_t(state.iterations() * kValues));
}
BENCHMARK(formatAmounts)->Unit(benchmark::kMillisecond);

void formatDates(benchmark::State& state) {
    const Picture picture = *Picture::parse("@d6");
    const std::int64_t first = dayNumber(1990, 1, 1);
    for (auto _ : state) {
        std::size_t length = 0;
        for (std::size_t i = 0; i < kValues; ++i)
            length += picture.format(first + std::int64_t(i % 20000)).size();
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(std::int64_t(state.iterations() * kValues));
}
BENCHMARK(formatDates)->Unit(benchmark::kMillisecond);

} // namespace
