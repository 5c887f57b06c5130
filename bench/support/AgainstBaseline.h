#pragma once
// Timing an operation against a baseline in the same iteration, so that the ratio of the two holds on any
// machine and under any load.
#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

// Both times summed over the run.
struct PairedTimes {
    double operationSeconds = 0;
    double baselineSeconds = 0;
    double iterations = 0;
    double Ratio() const { return operationSeconds / baselineSeconds; }
};

// Runs `operation` and then `baseline` in every iteration; the operation's time is the benchmark's own,
// so register it with UseManualTime().
template <class Operation, class Baseline>
PairedTimes TimeAgainstBaseline(benchmark::State& state, Operation operation, Baseline baseline) {
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    };
    PairedTimes times;
    for (auto _ : state) {
        const auto start = Clock::now();
        operation();
        const auto middle = Clock::now();
        baseline();
        const auto end = Clock::now();
        state.SetIterationTime(seconds(start, middle));
        times.operationSeconds += seconds(start, middle);
        times.baselineSeconds += seconds(middle, end);
    }
    times.iterations = static_cast<double>(state.iterations());
    return times;
}

}  // namespace bench
