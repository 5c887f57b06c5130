// The model exports and imports (.schem, .litematic, .mcstructure, .vox) of the largest creation (124^3 =
// 1.9 million blocks, every cell filled, every kind), each against the npm library that judges the
// format, writing or reading the same blocks in the same run. The libraries' times are what their scripts
// measure around the work itself (tests/judges/model-write-baseline.mjs, model-read-baseline.mjs), without
// Node's start-up and module loading.
//   BM_Export/<format>: our file (placement, encoding, compression, atomic write) against the library
//     writing the same blocks; its file, read by our reader, must give the same kind in every cell.
//   BM_Import/<format>: our reader, from the file to a model of palette indices, against the library
//     reading the same file into one palette entry per cell; both must count as many blocks of each name.
//   BM_ImportToCreation/<format>: our whole import (reader, kinds, creation folder written) against the
//     same library read; the creation must hold the blocks that were exported.
// time_ratio = ours / library (below 1: ours is faster).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "export/bedrock/McstructureExport.h"
#include "export/java/LitematicExport.h"
#include "export/java/SchematicExport.h"
#include "export/voxel/VoxExport.h"
#include "formats/Files.h"
#include "import/BlockMatcher.h"
#include "import/CreationImport.h"
#include "import/ForeignModel.h"
#include "model/Palette.h"
#include "storage/Database.h"
#include "support/AgainstBaseline.h"
#include "support/JudgeBaseline.h"
#include "support/LargestCreation.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using importing::ForeignModel;

struct ModelFormat {
    const char* name;  // as the judge scripts name it
    void (*write)(const fs::path&, std::span<const PositionBlock>, int);
    const char* writer;  // the npm libraries the baselines use
    const char* reader;
};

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

std::vector<PositionBlock> LargestCreation() {
    std::vector<PositionBlock> blocks;
    blocks.reserve(bench::kLargestCreationCells);
    bench::ForEachCell(kColorCodeCount, [&](int x, int y, int z, int kind) {
        blocks.emplace_back(static_cast<ColorCode>(kind), x, y, z);
    });
    return blocks;
}

struct Fixture {
    std::vector<PositionBlock> blocks = LargestCreation();
    bench::ScratchFolder scratch;
    std::map<std::string, fs::path> exported;

    // Our export of the creation in `format`, written once.
    const fs::path& Exported(const ModelFormat& format) {
        fs::path& file = exported[format.name];
        if (file.empty()) {
            file = scratch / (std::string("ours.") + format.name);
            format.write(file, blocks, bench::kLargestCreationEdge);
        }
        return file;
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

ForeignModel ReadModel(const ModelFormat&, const fs::path& file) {
    return importing::ReadModelFile(file);
}

// Our kind in every cell of the model (Clear where it has none).
std::vector<ColorCode> KindsOfCells(const ForeignModel& model) {
    std::vector<ColorCode> kindOfEntry;
    for (const importing::ForeignBlock& block : model.palette)
        kindOfEntry.push_back(importing::MatchBlock(block).kind);
    std::vector<ColorCode> kinds;
    kinds.reserve(model.cells.size());
    for (importing::CellEntry cell : model.cells)
        kinds.push_back(cell == importing::kNoBlock ? ColorCode::Clear : kindOfEntry[cell]);
    return kinds;
}

// How many cells hold a block of each name ("#RRGGBB" for colours), air left out: what the read baseline
// reports.
std::map<std::string, size_t> CountedByName(const ForeignModel& model) {
    std::vector<size_t> counts(model.palette.size(), 0);
    for (importing::CellEntry cell : model.cells)
        if (cell != importing::kNoBlock) ++counts[cell];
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

void ReportRatio(benchmark::State& state, const bench::PairedTimes& times, const char* library) {
    state.counters["blocks"] = static_cast<double>(Shared().blocks.size());
    state.counters["ours_ms"] = times.operationSeconds * 1e3 / times.iterations;
    state.counters[std::string(library) + "_ms"] = times.baselineSeconds * 1e3 / times.iterations;
    state.counters["time_ratio"] = times.Ratio();
}

void BM_Export(benchmark::State& state, const ModelFormat& format, const char* library) {
    Fixture& f = Shared();
    const fs::path ours = f.Exported(format), theirs = f.scratch / (std::string("library.") + format.name);
    const bench::PairedTimes times = bench::TimeAgainstSelfTimedBaseline(
        state, [&] { format.write(ours, f.blocks, bench::kLargestCreationEdge); },
        [&] {
            const std::string out = bench::RunJudgeScript("model-write-baseline.mjs",
                                                          {format.name, ours.string(), theirs.string()});
            return nlohmann::json::parse(out).at("milliseconds").get<double>() / 1e3;
        });
    // The ratio means something only if the library wrote the same blocks.
    const std::vector<ColorCode> kinds = KindsOfCells(ReadModel(format, ours));
    if (KindsOfCells(ReadModel(format, theirs)) != kinds)
        return state.SkipWithError("the library's file holds other blocks than ours");
    if (std::count(kinds.begin(), kinds.end(), ColorCode::Clear) != 0 || kinds.size() != f.blocks.size())
        return state.SkipWithError("our file does not hold every block of the creation");
    state.counters["file_MB"] = static_cast<double>(fs::file_size(ours)) / 1e6;
    state.counters["library_file_MB"] = static_cast<double>(fs::file_size(theirs)) / 1e6;
    ReportRatio(state, times, library);
}

void BM_Import(benchmark::State& state, const ModelFormat& format, const char* library) {
    const fs::path& file = Shared().Exported(format);
    ForeignModel model;
    LibraryRead read;
    const bench::PairedTimes times = bench::TimeAgainstSelfTimedBaseline(
        state, [&] { model = ReadModel(format, file); },
        [&] {
            read = ReadWithLibrary(format, file);
            return read.seconds;
        });
    // Both must have read the same blocks: as many of each name, and every cell of the creation.
    const std::map<std::string, size_t> ours = CountedByName(model);
    if (read.blocks != ours) return state.SkipWithError("the library read other blocks than ours");
    size_t total = 0;
    for (const auto& [name, count] : ours) total += count;
    if (total != Shared().blocks.size()) return state.SkipWithError("our reader missed blocks");
    state.counters["names"] = static_cast<double>(ours.size());
    ReportRatio(state, times, library);
}

void BM_ImportToCreation(benchmark::State& state, const ModelFormat& format, const char* library) {
    Fixture& f = Shared();
    const fs::path& file = f.Exported(format);
    int run = 0;
    fs::path creation;
    importing::ImportSummary summary;
    const bench::PairedTimes times = bench::TimeAgainstSelfTimedBaseline(
        state,
        [&] {
            creation = f.scratch / (std::string("creation-") + format.name + std::to_string(run++));
            summary = importing::ImportModelFile(file, creation);
        },
        [&] { return ReadWithLibrary(format, file).seconds; });
    const auto content = Database::LoadBrixmoldFileFromAbsolutePath(creation.string());
    if (summary.buildSize != bench::kLargestCreationEdge || !content || content->activeBlocks != f.blocks)
        return state.SkipWithError("the imported creation differs from the exported one");
    ReportRatio(state, times, library);
}

// A few iterations each: every one runs Node, and the ratio is what is reported.
const int kRegistered = [] {
    using Benchmark = void (*)(benchmark::State&, const ModelFormat&, const char*);
    const std::pair<const char*, Benchmark> benchmarks[] = {
        {"BM_Export", BM_Export}, {"BM_Import", BM_Import}, {"BM_ImportToCreation", BM_ImportToCreation}};
    for (const auto& [name, function] : benchmarks)
        for (const ModelFormat* format : {&kSchem, &kLitematic, &kMcstructure, &kVox}) {
            const char* library = function == BM_Export ? format->writer : format->reader;
            benchmark::RegisterBenchmark((std::string(name) + "/" + format->name).c_str(), function, *format,
                                         library)
                ->UseManualTime()
                ->Iterations(2)
                ->Unit(benchmark::kMillisecond);
        }
    return 0;
}();

}  // namespace
