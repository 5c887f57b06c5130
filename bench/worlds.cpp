// The world benchmarks, each against the npm libraries doing the same work in the same run
// (tests/judges/world-baseline.mjs and javaworld-blocks.mjs, timed by themselves without Node's start-up):
//   BM_JavaWorldExport: a 256^3 creation (every cell filled, the kind changing from cell to cell) written as
//     a Java world, against prismarine-chunk and prismarine-provider-anvil writing the same blocks into
//     region files; both worlds must hold the same block in every cell of the box.
//   BM_WorldBoxImport/java: a 256^3 box read from that Java world into a model, against
//     prismarine-provider-anvil reading every block of the box;
//   BM_WorldBoxImport/bedrock: the same from a Bedrock world (written by bedrock-provider, heights 0 to
//     255), against leveldb-zlib and prismarine-chunk reading it; both must count as many blocks of each
//     name.
// time_ratio = ours / library (below 1: ours is faster); heap_MB is the most heap ours held at once and
// cells_MB what the box's cells take (one byte a cell written, a model's four bytes a cell read).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "export/java/JavaBlockState.h"
#include "export/java/JavaWorldExport.h"
#include "export/java/JavaWorldPlacement.h"
#include "formats/RandomAccess.h"
#include "formats/anvil/RegionFile.h"
#include "import/BlockMatcher.h"
#include "import/world/WorldFiles.h"
#include "import/world/WorldReaders.h"
#include "support/AgainstBaseline.h"
#include "support/HeapPeak.h"
#include "support/JudgeBaseline.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using importing::ForeignModel;
using importing::WorldBox;

constexpr int kEdge = 256;
constexpr double kMB = 1e6;

// The block of a world position, by the rule the baseline script follows.
int StateIndexAt(int x, int y, int z, int states) {
    return ((7 * x + 3 * y + 11 * z) % states + states) % states;
}

// The box the creation fills in its Java world, from its lowest cell to its highest.
WorldBox CreationBox() {
    return WorldBox::Between(ExporterImporter::JavaWorldPosition({kEdge - 1, 0, kEdge - 1}, kEdge),
                             ExporterImporter::JavaWorldPosition({0, kEdge - 1, 0}, kEdge));
}

std::vector<std::string> Corners(const WorldBox& box) {
    return {std::to_string(box.low.x),  std::to_string(box.low.y),  std::to_string(box.low.z),
            std::to_string(box.high.x), std::to_string(box.high.y), std::to_string(box.high.z)};
}

std::string RunScript(const std::string& script, std::vector<std::string> args) {
    std::string command = "node '" CUBEHARBOR_SOURCE_DIR "/tests/judges/" + script + "'";
    for (const std::string& arg : args) command += " '" + arg + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run node");
    std::string output;
    char chunk[4096];
    for (size_t read; (read = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, read);
    if (::pclose(pipe) != 0) throw std::runtime_error(script + " failed: " + output);
    return output;
}

// How many cells hold a block of each name.
std::map<std::string, size_t> CountedByName(const ForeignModel& model) {
    std::vector<size_t> counts(model.palette.size(), 0);
    for (int32_t cell : model.cells)
        if (cell >= 0) ++counts[static_cast<size_t>(cell)];
    std::map<std::string, size_t> byName;
    for (size_t i = 0; i < model.palette.size(); ++i)
        if (counts[i]) byName[importing::DescribeBlock(model.palette[i])] += counts[i];
    return byName;
}

struct Fixture {
    bench::ScratchFolder scratch;
    std::vector<PositionBlock> creation;
    fs::path statesFile = scratch / "java-states.json";

    Fixture() {
        nlohmann::json states = nlohmann::json::array();
        for (int kind = 1; kind < kColorCodeCount; ++kind)
            states.push_back(ExporterImporter::JavaBlockStateText(static_cast<ColorCode>(kind)));
        std::ofstream(statesFile) << states.dump();
        creation.reserve(size_t{kEdge} * kEdge * kEdge);
        for (int x = 0; x < kEdge; ++x)
            for (int y = 0; y < kEdge; ++y)
                for (int z = 0; z < kEdge; ++z) {
                    const Vector3i at = ExporterImporter::JavaWorldPosition({x, y, z}, kEdge);
                    creation.emplace_back(
                        static_cast<ColorCode>(1 + StateIndexAt(at.x, at.y, at.z, kColorCodeCount - 1)), x, y,
                        z);
                }
    }

    // Our Java world of the creation, unpacked.
    const fs::path& JavaWorld() {
        if (javaWorld_.empty()) {
            ExporterImporter::WriteJavaWorld(scratch / "ours.zip", creation, kEdge, "Benchmark",
                                             std::nullopt);
            if (std::system(("unzip -q '" + (scratch / "ours.zip").string() + "' -d '" +
                             scratch.Path().string() + "'")
                                .c_str()) != 0)
                throw std::runtime_error("cannot unzip our world");
            javaWorld_ = scratch / "Benchmark";
        }
        return javaWorld_;
    }

    // A Bedrock world of 256^3 blocks at heights 0 to 255, written by bedrock-provider.
    const fs::path& BedrockWorld() {
        if (bedrockWorld_.empty()) {
            bedrockWorld_ = scratch / "bedrock";
            const nlohmann::json states = {"minecraft:stone[stone_type=stone]",
                                           "minecraft:stone[stone_type=granite]",
                                           "minecraft:planks[wood_type=birch]",
                                           "minecraft:planks[wood_type=oak]",
                                           "minecraft:wool[color=red]",
                                           "minecraft:concrete[color=light_blue]",
                                           "minecraft:concrete[color=black]",
                                           "minecraft:stained_hardened_clay[color=cyan]",
                                           "minecraft:glass",
                                           "minecraft:brick_block",
                                           "minecraft:log[old_log_type=spruce,pillar_axis=y]",
                                           "minecraft:gold_block"};
            std::ofstream(scratch / "bedrock-states.json") << states.dump();
            std::vector<std::string> args = {"bedrock-write", bedrockWorld_.string(),
                                             (scratch / "bedrock-states.json").string()};
            for (const std::string& corner : Corners(BedrockBox())) args.push_back(corner);
            RunScript("world-baseline.mjs", args);
        }
        return bedrockWorld_;
    }
    static WorldBox BedrockBox() { return WorldBox::Between({0, 0, 0}, {kEdge - 1, kEdge - 1, kEdge - 1}); }

  private:
    fs::path javaWorld_, bedrockWorld_;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void Report(benchmark::State& state, const bench::PairedTimes& times, const char* library, size_t heap,
            size_t cells) {
    state.counters["ours_ms"] = times.operationSeconds * 1e3 / times.iterations;
    state.counters[std::string(library) + "_ms"] = times.baselineSeconds * 1e3 / times.iterations;
    state.counters["time_ratio"] = times.Ratio();
    state.counters["heap_MB"] = static_cast<double>(heap) / kMB;
    state.counters["cells_MB"] = static_cast<double>(cells) / kMB;
}

ForeignModel ReadJava(const fs::path& world, const WorldBox& box) {
    importing::WorldFiles files(world);
    return importing::ReadJavaBox(files, box);
}

void BM_JavaWorldExport(benchmark::State& state) {
    Fixture& f = Shared();
    const fs::path theirs = f.scratch / "theirs";
    size_t heap = 0;
    std::vector<std::string> args = {"java-write", (theirs / "region").string(), f.statesFile.string()};
    for (const std::string& corner : Corners(CreationBox())) args.push_back(corner);
    args.push_back(std::to_string(ExporterImporter::kJavaGroundTop));
    const bench::PairedTimes times = bench::TimeAgainstSelfTimedBaseline(
        state,
        [&] {
            heap = bench::HeapPeakOf([&] {
                ExporterImporter::WriteJavaWorld(f.scratch / "timed.zip", f.creation, kEdge, "Benchmark",
                                                 std::nullopt);
            });
        },
        [&] {
            fs::remove_all(theirs);
            return nlohmann::json::parse(RunScript("world-baseline.mjs", args))
                       .at("milliseconds")
                       .get<double>() /
                   1e3;
        });
    // The ratio counts only if both worlds hold the same block in every cell of the box, and the same
    // ground under it.
    fs::copy_file(f.JavaWorld() / "level.dat", theirs / "level.dat", fs::copy_options::overwrite_existing);
    const WorldBox ground =
        WorldBox::Between({CreationBox().low.x, ExporterImporter::kJavaWorldBottom, CreationBox().low.z},
                          {CreationBox().high.x, ExporterImporter::kJavaGroundTop, CreationBox().high.z});
    for (const WorldBox& box : {CreationBox(), ground}) {
        const ForeignModel ours = ReadJava(f.JavaWorld(), box), library = ReadJava(theirs, box);
        for (size_t i = 0; i < ours.cells.size(); ++i) {
            const bool oursAir = ours.cells[i] < 0, libraryAir = library.cells[i] < 0;
            if (oursAir != libraryAir ||
                (!oursAir && ours.palette[ours.cells[i]].name != library.palette[library.cells[i]].name))
                return state.SkipWithError("the library's world holds other blocks than ours");
        }
    }
    state.counters["blocks"] = static_cast<double>(f.creation.size());
    Report(state, times, "prismarine", heap, f.creation.size());
}

void BM_WorldBoxImport(benchmark::State& state, bool java) {
    Fixture& f = Shared();
    const fs::path world = java ? f.JavaWorld() : f.BedrockWorld();
    const WorldBox box = java ? CreationBox() : Fixture::BedrockBox();
    std::vector<std::string> args = {java ? "box" : "bedrock-box", world.string()};
    if (java) args.push_back("1.21.4");
    for (const std::string& corner : Corners(box)) args.push_back(corner);
    ForeignModel model;
    std::map<std::string, size_t> theirs;
    size_t heap = 0;
    const bench::PairedTimes times = bench::TimeAgainstSelfTimedBaseline(
        state,
        [&] {
            model = ForeignModel();
            heap = bench::HeapPeakOf([&] {
                importing::WorldFiles files(world);
                model = java ? importing::ReadJavaBox(files, box) : importing::ReadBedrockBox(files, box);
            });
        },
        [&] {
            const nlohmann::json out =
                nlohmann::json::parse(RunScript(java ? "javaworld-blocks.mjs" : "world-baseline.mjs", args));
            theirs = out.at("blocks").get<std::map<std::string, size_t>>();
            return out.at("milliseconds").get<double>() / 1e3;
        });
    std::map<std::string, size_t> ours = CountedByName(model);
    size_t total = 0;
    for (const auto& [name, count] : ours) total += count;
    if (total != size_t{kEdge} * kEdge * kEdge) return state.SkipWithError("our reader missed blocks");
    // Java names without their properties on both sides (the import leaves them out), Bedrock names with
    // their states.
    if (ours != theirs) return state.SkipWithError("the library read other blocks than ours");
    state.counters["blocks"] = static_cast<double>(total);
    Report(state, times, java ? "prismarine" : "leveldb_zlib", heap, model.cells.size() * sizeof(int32_t));
}

// A couple of iterations each: every one runs Node over 16.7 million blocks.
const int kRegistered = [] {
    benchmark::RegisterBenchmark("BM_JavaWorldExport", BM_JavaWorldExport)
        ->UseManualTime()
        ->Iterations(2)
        ->Unit(benchmark::kMillisecond);
    for (const bool java : {true, false})
        benchmark::RegisterBenchmark(java ? "BM_WorldBoxImport/java" : "BM_WorldBoxImport/bedrock",
                                     BM_WorldBoxImport, java)
            ->UseManualTime()
            ->Iterations(2)
            ->Unit(benchmark::kMillisecond);
    return 0;
}();

}  // namespace
