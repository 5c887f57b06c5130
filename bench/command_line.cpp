// The command line's fixed cost, as whole processes against programs doing the least the same command must
// do, timed in the same iteration:
//   BM_InfoOfSmallCreation: `cubeharbor info` of a 32^3 creation against `cubeharbor --version` (a run that
//     only starts and ends); time_ratio target: at most 3.
//   BM_InfoOfLargestCreation: `cubeharbor info` of the largest creation (124^3, every cell filled) against
//     `gzip -dc` of its creation file, the least any reader of it does; time_ratio target: at most 1.
//   BM_PackageExport: `cubeharbor export mcharbor` of that creation against `tar | gzip -1` of its folder.
// Before timing, each run's output is checked: info reports every block the creation holds.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/Palette.h"
#include "storage/Database.h"
#include "support/AgainstBaseline.h"
#include "support/LargestCreation.h"
#include "support/ScratchFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs argv (argv[0] a path) with standard output into `out` (or discarded) and standard error discarded;
// throws unless it exits with 0.
void Run(const std::vector<std::string>& argv, const std::string& out = "/dev/null") {
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int error = ::posix_spawn(&child, args[0], &actions, nullptr, args.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (error) throw std::runtime_error("cannot run " + argv[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(argv[0] + " failed");
}

// Creation folders of the given edge: every cell filled, or every other layer (a creation a user builds).
fs::path MakeCreation(const fs::path& folder, int edge, bool filled) {
    const int kinds = static_cast<int>(Palette::GetAllColorCodeNames().size());
    std::vector<PositionBlock> blocks;
    for (int x = 0; x < edge; ++x)
        for (int y = 0; y < edge; ++y)
            for (int z = 0; z < edge; ++z)
                if (filled || y % 2 == 0)
                    blocks.emplace_back(static_cast<ColorCode>(bench::KindIndexAt(x, y, z, kinds)), x, y, z);
    fs::create_directories(folder);
    Database::SaveBrixmoldFileToAbsolutePath(folder.string(), blocks, Vector3i(edge, edge, edge), {});
    return folder;
}

// The block count `info` printed, checked against what the creation holds.
void CheckInfo(const fs::path& creation, const fs::path& scratch, size_t blocks) {
    Run({CUBEHARBOR_EXECUTABLE, "info", creation.string()}, (scratch / "info.json").string());
    std::ifstream in(scratch / "info.json");
    std::stringstream text;
    text << in.rdbuf();
    if (text.str().find("\"blocks\":" + std::to_string(blocks)) == std::string::npos &&
        text.str().find("\"blocks\": " + std::to_string(blocks)) == std::string::npos)
        throw std::runtime_error("info did not report " + std::to_string(blocks) + " blocks: " + text.str());
}

void Report(benchmark::State& state, const bench::PairedTimes& times) {
    state.counters["time_ratio"] = times.Ratio();
    state.counters["baseline_ms"] = 1000.0 * times.baselineSeconds / times.iterations;
}

void BM_InfoOfSmallCreation(benchmark::State& state) {
    bench::ScratchFolder folder;
    const fs::path creation = MakeCreation(folder / "small", 32, false);
    CheckInfo(creation, folder.Path(), 32 * 32 * 16);
    Report(state, bench::TimeAgainstBaseline(
                      state,
                      [&] {
                          Run({CUBEHARBOR_EXECUTABLE, "info", creation.string()});
                      },
                      [&] {
                          Run({CUBEHARBOR_EXECUTABLE, "--version"});
                      }));
}

void BM_InfoOfLargestCreation(benchmark::State& state) {
    bench::ScratchFolder folder;
    const fs::path creation = MakeCreation(folder / "largest", bench::kLargestCreationEdge, true);
    CheckInfo(creation, folder.Path(), bench::kLargestCreationCells);
    const std::string file = (creation / Database::kBrixmoldFileName).string();
    Report(state, bench::TimeAgainstBaseline(
                      state,
                      [&] {
                          Run({CUBEHARBOR_EXECUTABLE, "info", creation.string()});
                      },
                      [&] {
                          Run({"/usr/bin/gzip", "-dc", file});
                      }));
}

void BM_PackageExport(benchmark::State& state) {
    bench::ScratchFolder folder;
    const fs::path creation = MakeCreation(folder / "largest", bench::kLargestCreationEdge, true);
    const std::string package = (folder / "out.mcharbor").string();
    const std::string pipeline =
        "tar -cf - -C '" + creation.string() + "' . | gzip -1 > '" + (folder / "out.tar.gz").string() + "'";
    Report(state,
           bench::TimeAgainstBaseline(
               state,
               [&] {
                   Run({CUBEHARBOR_EXECUTABLE, "export", "mcharbor", creation.string(), "-o", package});
               },
               [&] {
                   Run({"/bin/sh", "-c", pipeline});
               }));
}

}  // namespace

BENCHMARK(BM_InfoOfSmallCreation)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_InfoOfLargestCreation)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PackageExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
