// The command function export of the largest build (256^3 cells), each cell of another kind than its
// neighbours so that no two merge into a fill: one command a block, about 2 GB of text in 512 parts.
//   BM_FunctionExportCommandLine: a whole `cubeharbor export mcfunction` run, its peak resident memory
//     against a `cubeharbor info` run on the same folder in the same iteration, which opens the creation
//     the same way and does nothing else: peak_over_opened (target: 1, the open creation plus a constant;
//     extra_MB is that constant). The output is checked: its part lines are exactly the blocks.
// CUBEHARBOR_UNDER_TEST=path runs another build of `cubeharbor` (an earlier one, for a before figure).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "storage/Database.h"
#include "support/ChildPeak.h"
#include "support/LargestCreation.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kEdge = 256;
constexpr int kKinds = 104;

std::string Executable() {
    const char* other = std::getenv("CUBEHARBOR_UNDER_TEST");
    return other && *other ? other : CUBEHARBOR_EXECUTABLE;
}

// Every cell filled; neighbours differ along every axis (by 7, 3 and 1 in kind index).
void WriteBusiestCreation(const fs::path& folder) {
    std::vector<PositionBlock> blocks;
    blocks.reserve(size_t{kEdge} * kEdge * kEdge);
    for (int x = 0; x < kEdge; ++x)
        for (int y = 0; y < kEdge; ++y)
            for (int z = 0; z < kEdge; ++z)
                blocks.emplace_back(static_cast<ColorCode>(bench::KindIndexAt(x, y, z, kKinds)), x, y, z);
    fs::create_directories(folder);
    Database::SaveBrixmoldFileToAbsolutePath(folder.string(), blocks, Vector3i(kEdge, kEdge, kEdge), {});
}

// The lines of every function file below `folder` that place a block, and the bytes of all of them.
std::pair<size_t, size_t> PlacingLinesAndBytes(const fs::path& folder) {
    size_t lines = 0, bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".mcfunction") continue;
        bytes += entry.file_size();
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);)
            lines += line.find("setblock ") != std::string::npos || line.find("fill ") != std::string::npos;
    }
    return {lines, bytes};
}

void BM_FunctionExportCommandLine(benchmark::State& state) {
    bench::ScratchFolder folder;
    const fs::path creation = folder / "creation", out = folder / "out";
    WriteBusiestCreation(creation);
    size_t peak = 0, opened = 0;
    for (auto _ : state) {
        fs::remove_all(out);
        fs::create_directories(out);
        const auto start = Clock::now();
        peak = bench::PeakResidentBytesOfRun({Executable(), "export", "mcfunction", creation.string(), "-o",
                                              (out / "busy.mcfunction").string()},
                                             folder / "peak");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        opened = bench::PeakResidentBytesOfRun({Executable(), "info", creation.string()}, folder / "peak");
    }
    const auto [lines, bytes] = PlacingLinesAndBytes(out);
    if (lines != size_t{kEdge} * kEdge * kEdge)
        state.SkipWithError(("the export placed " + std::to_string(lines) + " blocks").c_str());
    state.counters["text_GB"] = static_cast<double>(bytes) / 1e9;
    state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["opened_MB"] = static_cast<double>(opened) / 1e6;
    state.counters["extra_MB"] = (static_cast<double>(peak) - static_cast<double>(opened)) / 1e6;
    state.counters["peak_over_opened"] = static_cast<double>(peak) / static_cast<double>(opened);
}

}  // namespace

BENCHMARK(BM_FunctionExportCommandLine)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);
