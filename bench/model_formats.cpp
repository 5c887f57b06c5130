// The model exports and imports (.nbt, .schem, .litematic, .mcstructure, .vox) of a filled creation, every
// cell filled and every kind used, each against the npm library that judges the format, writing or
// reading the same blocks in the same run: at 124^3 (1.9 million blocks) and at our largest build size,
// 256^3 (16.8 million; not for .nbt and .vox, whose libraries run out of memory there). The libraries'
// in-process times are what their scripts measure around the work itself
// (tests/judges/model-write-baseline.mjs, model-read-baseline.mjs), without Node's start-up and module
// loading; their whole-process times and peaks are those of the same scripts run whole.
//   BM_Export/<format>: our file (placement, encoding, compression, atomic write) against the library
//     writing the same blocks; its file, read by our reader, must give the same kind in every cell.
//   BM_Import/<format>/<edge>: our reader, from the file to a model of palette indices, against the
//     library reading the same file into one palette entry per cell; both must count as many blocks of
//     each name. heap_MB: the most heap our reader held, against cells_MB, what the model's cells take.
//   BM_ImportToCreation/<format>/<edge>: our whole import (reader, kinds, creation folder written)
//     against the same library read; the creation must hold the blocks that were exported.
//   BM_ImportProcess/<format>/<edge>: `cubeharbor import` run whole against the library's script run
//     whole, timed as processes, with the peak resident memory of each (GNU time); the library must
//     have counted the blocks our reader reads, and the imported creation must hold the exported blocks.
// time_ratio = ours / library (below 1: ours is faster).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "export/bedrock/McstructureExport.h"
#include "export/java/LitematicExport.h"
#include "export/java/SchematicExport.h"
#include "export/java/StructureExport.h"
#include "export/voxel/VoxExport.h"
#include "formats/Files.h"
#include "import/BlockMatcher.h"
#include "import/CreationImport.h"
#include "import/ForeignModel.h"
#include "model/Palette.h"
#include "storage/Database.h"
#include "support/AgainstBaseline.h"
#include "support/ChildPeak.h"
#include "support/HeapPeak.h"
#include "support/JudgeBaseline.h"
#include "support/LargestCreation.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using importing::ForeignModel;

constexpr int kLargestEdge = importing::kMaxModelSize;

struct ModelFormat {
    const char* name;  // as the judge scripts name it, and the file's extension
    void (*write)(const fs::path&, std::span<const PositionBlock>, int);
    const char* writer;  // the npm libraries the baselines use; none when no library writes the format
    const char* reader;
};

const ModelFormat kNbt{"nbt",
                       [](const fs::path& path, std::span<const PositionBlock> blocks, int size) {
                           ExporterImporter::WriteStructureFile(path, ExporterImporter::kStructureAuthor,
                                                                blocks, Vector3i(size, size, size));
                       },
                       nullptr, "prismarine_nbt"};
const ModelFormat kSchem{"schem", ExporterImporter::WriteSchematicFile, "prismarine_schematic",
                         "prismarine_schematic"};
const ModelFormat kLitematic{"litematic",
                             [](const fs::path& path, std::span<const PositionBlock> blocks, int size) {
                                 ExporterImporter::WriteLitematicFile(path, blocks, size, "Benchmark");
                             },
                             "prismarine_nbt", "prismarine_nbt"};
const ModelFormat kMcstructure{"mcstructure", ExporterImporter::WriteMcstructureFile, "prismarine_nbt",
                               "prismarine_nbt"};
const ModelFormat kVox{"vox", ExporterImporter::WriteVoxFile, "vox_saver", "vox_reader"};

std::vector<PositionBlock> FilledCube(int edge) {
    std::vector<PositionBlock> blocks;
    blocks.reserve(size_t(edge) * edge * edge);
    bench::ForEachCellOfCube(edge, kColorCodeCount, [&](int x, int y, int z, int kind) {
        blocks.emplace_back(static_cast<ColorCode>(kind), x, y, z);
    });
    return blocks;
}

struct Fixture {
    explicit Fixture(int edge) : edge(edge), blocks(FilledCube(edge)) {}
    int edge;
    std::vector<PositionBlock> blocks;
    bench::ScratchFolder scratch;
    std::map<std::string, fs::path> exported;

    // Our export of the creation in `format`, written once.
    const fs::path& Exported(const ModelFormat& format) {
        fs::path& file = exported[format.name];
        if (file.empty()) {
            file = scratch / (std::string("ours.") + format.name);
            format.write(file, blocks, edge);
        }
        return file;
    }
    double CellsMegabytes() const { return static_cast<double>(blocks.size() * sizeof(int32_t)) / 1e6; }
};

Fixture& Shared(int edge) {
    static std::map<int, std::unique_ptr<Fixture>> fixtures;
    std::unique_ptr<Fixture>& fixture = fixtures[edge];
    if (!fixture) {
        fixtures.clear();  // one cube at a time: the largest holds 270 MB of blocks
        fixtures[edge] = std::make_unique<Fixture>(edge);
    }
    return *fixtures[edge];
}

// Our kind in every cell of the model (Clear where it has none).
std::vector<ColorCode> KindsOfCells(const ForeignModel& model) {
    std::vector<ColorCode> kindOfEntry;
    for (const importing::ForeignBlock& block : model.palette)
        kindOfEntry.push_back(importing::MatchBlock(block).kind);
    std::vector<ColorCode> kinds;
    kinds.reserve(model.cells.size());
    for (int32_t cell : model.cells) kinds.push_back(cell < 0 ? ColorCode::Clear : kindOfEntry[cell]);
    return kinds;
}

// How many cells hold a block of each name ("#RRGGBB" for colours), air left out: what the read baseline
// reports.
std::map<std::string, size_t> CountedByName(const ForeignModel& model) {
    std::vector<size_t> counts(model.palette.size(), 0);
    for (int32_t cell : model.cells)
        if (cell >= 0) ++counts[cell];
    std::map<std::string, size_t> byName;
    for (size_t i = 0; i < model.palette.size(); ++i) {
        const importing::ForeignBlock& block = model.palette[i];
        if (counts[i] && !importing::IsAirName(block.name))
            byName[block.rgb ? importing::DescribeBlock(block) : block.name] += counts[i];
    }
    return byName;
}

struct LibraryRead {
    double seconds = 0;
    std::map<std::string, size_t> blocks;
};

LibraryRead ReadWithLibrary(const ModelFormat& format, const fs::path& file) {
    const nlohmann::json out =
        nlohmann::json::parse(bench::RunJudgeScript("model-read-baseline.mjs", {format.name, file.string()}));
    return {out.at("milliseconds").get<double>() / 1e3,
            out.at("blocks").get<std::map<std::string, size_t>>()};
}

// Empty when the library read what our reader reads: as many blocks of each name, and every cell.
std::string CompareReads(const std::map<std::string, size_t>& library, const ForeignModel& model,
                         size_t cells) {
    const std::map<std::string, size_t> ours = CountedByName(model);
    if (library != ours) return "the library read other blocks than ours";
    size_t total = 0;
    for (const auto& [name, count] : ours) total += count;
    return total == cells ? "" : "our reader missed blocks";
}

void ReportRatio(benchmark::State& state, const bench::PairedTimes& times, const char* library,
                 size_t blocks) {
    state.counters["blocks"] = static_cast<double>(blocks);
    state.counters["ours_ms"] = times.operationSeconds * 1e3 / times.iterations;
    state.counters[std::string(library) + "_ms"] = times.baselineSeconds * 1e3 / times.iterations;
    state.counters["time_ratio"] = times.Ratio();
}

void BM_Export(benchmark::State& state, const ModelFormat& format) {
    Fixture& f = Shared(bench::kLargestCreationEdge);
    const fs::path ours = f.Exported(format), theirs = f.scratch / (std::string("library.") + format.name);
    const bench::PairedTimes times = bench::TimeAgainstSelfTimedBaseline(
        state, [&] { format.write(ours, f.blocks, f.edge); },
        [&] {
            const std::string out = bench::RunJudgeScript("model-write-baseline.mjs",
                                                          {format.name, ours.string(), theirs.string()});
            return nlohmann::json::parse(out).at("milliseconds").get<double>() / 1e3;
        });
    // The ratio means something only if the library wrote the same blocks.
    const std::vector<ColorCode> kinds = KindsOfCells(importing::ReadModelFile(ours));
    if (KindsOfCells(importing::ReadModelFile(theirs)) != kinds)
        return state.SkipWithError("the library's file holds other blocks than ours");
    if (std::count(kinds.begin(), kinds.end(), ColorCode::Clear) != 0 || kinds.size() != f.blocks.size())
        return state.SkipWithError("our file does not hold every block of the creation");
    state.counters["file_MB"] = static_cast<double>(fs::file_size(ours)) / 1e6;
    state.counters["library_file_MB"] = static_cast<double>(fs::file_size(theirs)) / 1e6;
    ReportRatio(state, times, format.writer, f.blocks.size());
}

void BM_Import(benchmark::State& state, const ModelFormat& format) {
    Fixture& f = Shared(static_cast<int>(state.range(0)));
    const fs::path& file = f.Exported(format);
    ForeignModel model;
    LibraryRead read;
    size_t heap = 0;
    const bench::PairedTimes times = bench::TimeAgainstSelfTimedBaseline(
        state,
        [&] {
            model = ForeignModel();
            heap = bench::HeapPeakOf([&] { model = importing::ReadModelFile(file); });
        },
        [&] {
            read = ReadWithLibrary(format, file);
            return read.seconds;
        });
    if (const std::string problem = CompareReads(read.blocks, model, f.blocks.size()); !problem.empty())
        return state.SkipWithError(problem.c_str());
    state.counters["heap_MB"] = static_cast<double>(heap) / 1e6;
    state.counters["cells_MB"] = f.CellsMegabytes();
    ReportRatio(state, times, format.reader, f.blocks.size());
}

// Whether the creation folder holds exactly the exported blocks in a cube of the fixture's edge.
bool HoldsTheCreation(const fs::path& creation, const Fixture& f) {
    const auto content = Database::LoadBrixmoldFileFromAbsolutePath(creation.string());
    return content && content->size == Vector3i(f.edge, f.edge, f.edge) && content->activeBlocks == f.blocks;
}

void BM_ImportToCreation(benchmark::State& state, const ModelFormat& format) {
    Fixture& f = Shared(static_cast<int>(state.range(0)));
    const fs::path& file = f.Exported(format);
    const fs::path creation = f.scratch / (std::string("creation-") + format.name);
    size_t heap = 0;
    const bench::PairedTimes times = bench::TimeAgainstSelfTimedBaseline(
        state,
        [&] {
            fs::remove_all(creation);
            heap = bench::HeapPeakOf([&] { importing::ImportModelFile(file, creation); });
        },
        [&] { return ReadWithLibrary(format, file).seconds; });
    if (!HoldsTheCreation(creation, f))
        return state.SkipWithError("the imported creation differs from the exported one");
    fs::remove_all(creation);
    state.counters["heap_MB"] = static_cast<double>(heap) / 1e6;
    state.counters["cells_MB"] = f.CellsMegabytes();
    ReportRatio(state, times, format.reader, f.blocks.size());
}

void BM_ImportProcess(benchmark::State& state, const ModelFormat& format) {
    using Clock = std::chrono::steady_clock;
    Fixture& f = Shared(static_cast<int>(state.range(0)));
    const fs::path& file = f.Exported(format);
    // The same blocks first: what the library counts is what our reader reads.
    if (const std::string problem = CompareReads(ReadWithLibrary(format, file).blocks,
                                                 importing::ReadModelFile(file), f.blocks.size());
        !problem.empty())
        return state.SkipWithError(problem.c_str());
    const fs::path creation = f.scratch / "creation", report = f.scratch / "peak";
    const std::string script = CUBEHARBOR_SOURCE_DIR "/tests/judges/model-read-baseline.mjs";
    const auto timed = [&](const std::vector<std::string>& argv, size_t& peak) {
        const auto start = Clock::now();
        peak = bench::PeakResidentBytesOfRun(argv, report);
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    size_t ours = 0, theirs = 0;
    bench::PairedTimes times;
    for (auto _ : state) {
        fs::remove_all(creation);
        const double seconds =
            timed({CUBEHARBOR_EXECUTABLE, "import", file.string(), "-o", creation.string()}, ours);
        state.SetIterationTime(seconds);
        times.operationSeconds += seconds;
        times.baselineSeconds += timed({"/usr/bin/node", script, format.name, file.string()}, theirs);
    }
    times.iterations = static_cast<double>(state.iterations());
    if (!HoldsTheCreation(creation, f))
        return state.SkipWithError("the imported creation differs from the exported one");
    fs::remove_all(creation);
    state.counters["peak_MB"] = static_cast<double>(ours) / 1e6;
    state.counters[std::string(format.reader) + "_peak_MB"] = static_cast<double>(theirs) / 1e6;
    state.counters["cells_MB"] = f.CellsMegabytes();
    ReportRatio(state, times, format.reader, f.blocks.size());
}

// A few iterations each: every one runs Node, and the ratio is what is reported. The cubes in turn, so
// that each is made once.
const int kRegistered = [] {
    const auto each = [](const char* name, void (*function)(benchmark::State&, const ModelFormat&),
                         const ModelFormat& format) {
        return benchmark::RegisterBenchmark((std::string(name) + "/" + format.name).c_str(), function, format)
            ->UseManualTime()
            ->Iterations(2)
            ->Unit(benchmark::kMillisecond);
    };
    for (const ModelFormat* format : {&kSchem, &kLitematic, &kMcstructure, &kVox})
        each("BM_Export", BM_Export, *format);
    for (const int edge : {bench::kLargestCreationEdge, kLargestEdge})
        for (const ModelFormat* format : {&kNbt, &kSchem, &kLitematic, &kMcstructure, &kVox}) {
            // vox-reader and prismarine-nbt reading a structure's 16.8 million block compounds run out of
            // Node's heap (4 GB) on the largest cube: no baseline there.
            if ((format == &kVox || format == &kNbt) && edge == kLargestEdge) continue;
            each("BM_Import", BM_Import, *format)->Arg(edge);
            each("BM_ImportToCreation", BM_ImportToCreation, *format)->Arg(edge);
            each("BM_ImportProcess", BM_ImportProcess, *format)->Arg(edge);
        }
    return 0;
}();

}  // namespace
