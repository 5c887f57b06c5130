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

// Runs `operation` and then `baseline` in every iteration; `baseline` returns the seconds it took by its
// own clock (a program that times itself without its start-up). The operation's time is the benchmark's
// own, so register it with UseManualTime().
template <class Operation, class SelfTimedBaseline>
PairedTimes TimeAgainstSelfTimedBaseline(benchmark::State& state, Operation operation,
                                         SelfTimedBaseline baseline) {
    using Clock = std::chrono::steady_clock;
    PairedTimes times;
    for (auto _ : state) {
        const auto start = Clock::now();
        operation();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        times.baselineSeconds += baseline();
        state.SetIterationTime(seconds);
        times.operationSeconds += seconds;
    }
    times.iterations = static_cast<double>(state.iterations());
    return times;
}

// The same with the baseline timed here, around the call.
template <class Operation, class Baseline>
PairedTimes TimeAgainstBaseline(benchmark::State& state, Operation operation, Baseline baseline) {
    return TimeAgainstSelfTimedBaseline(state, operation, [&] {
        const auto start = std::chrono::steady_clock::now();
        baseline();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
}

}  // namespace bench
