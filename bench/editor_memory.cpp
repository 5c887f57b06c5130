// Resident memory of the editor at the largest build size (124^3), for the mixed creation of the export
// benchmarks and the file benchmarks' filled one: the peak resident set of a whole run of
// bench_editor_memory_run (the editor scene, the creation built, frames drawn at 1280x720 with 4x
// multisampling, 64 rays cast as touches cast them, so that the colliders they reach build their shapes),
// with merged faces and, as the baseline in the same iteration, one quad per face, three times each in
// turn. The renderer's own share varies from run to run (llvmpipe's threads hold binned triangles for as
// long as they take to draw them), so each display's lowest peak counts. peak_MB_merged and
// peak_MB_per_face, memory_ratio = merged / one per face (target: the filled creation's merged run at most
// 1 GiB, 1073.7 MB).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

#include "support/ChildPeak.h"
#include "support/ScratchFolder.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_EditorPeakResidentMemory(benchmark::State& state, const char* creation) {
    bench::ScratchFolder folder;
    size_t merged = SIZE_MAX, perFace = SIZE_MAX;
    for (auto _ : state) {
        double seconds = 0;
        for (int turn = 0; turn < 3; ++turn) {
            const auto start = std::chrono::steady_clock::now();
            merged = std::min(merged, bench::PeakResidentBytesOfRun({EDITOR_MEMORY_RUN, creation, "merged"},
                                                                    folder / "peak"));
            seconds += Seconds(start);
            perFace = std::min(perFace, bench::PeakResidentBytesOfRun(
                                            {EDITOR_MEMORY_RUN, creation, "per-face"}, folder / "peak"));
        }
        state.SetIterationTime(seconds / 3);
    }
    state.counters["peak_MB_merged"] = static_cast<double>(merged) / 1e6;
    state.counters["peak_MB_per_face"] = static_cast<double>(perFace) / 1e6;
    state.counters["memory_ratio"] = static_cast<double>(merged) / static_cast<double>(perFace);
}
BENCHMARK_CAPTURE(BM_EditorPeakResidentMemory, mixed, "mixed")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_EditorPeakResidentMemory, filled, "filled")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
