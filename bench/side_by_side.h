#pragma once

#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <string>

namespace karvento::bench {

// One side of a measurement: what is timed, and what sets it up untimed before each timed run.
struct Side {
    std::function<void()> run;
    std::function<void()> prepare = {};
};

// Times what the program does and the bare SQLite work that reads or writes the same rows, in turns (so
// that neither always finds the pages the other just read), and reports both in milliseconds and their
// ratio: "<ours>_ms", "bare_ms", "ratio". Counters print in name order, so the ratio is the last figure
// as long as `ours` and any extra counter sort before it. The benchmark's own time is the program's
// (register it with UseManualTime()).
inline void sideBySide(benchmark::State& state, const std::string& ours, const Side& program,
                       const Side& bare, const std::function<void()>& next = {}) {
    using Clock = std::chrono::steady_clock;
    auto timed = [](const Side& side) {
        if (side.prepare) side.prepare();
        const auto start = Clock::now();
        side.run();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    double programSeconds = 0, bareSeconds = 0;
    bool programFirst = true;
    for (auto _ : state) {
        double ours = 0;
        if (programFirst) {
            ours = timed(program);
            bareSeconds += timed(bare);
        } else {
            bareSeconds += timed(bare);
            ours = timed(program);
        }
        programSeconds += ours;
        state.SetIterationTime(ours);
        programFirst = !programFirst;
        if (next) next();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters[ours + "_ms"] = programSeconds / n * 1000.0;
    state.counters["bare_ms"] = bareSeconds / n * 1000.0;
    state.counters["ratio"] = bareSeconds > 0 ? programSeconds / bareSeconds : 0;
}

} // namespace karvento::bench
