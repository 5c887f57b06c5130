// Saving and loading the largest creation (124^3 = 1.9 million filled cells), each measured against the
// raw gzip cost of the same bytes in the same iteration: the creation file is gzip-compressed NBT, so
// gzip is the floor and the ratio shows what our NBT layer and the kind mapping add to it.
//   ratio = our time / gzip time of the same NBT bytes (compress for saving, decompress for loading)
// The save's own time is the pause a user sees (target: 0.3 s at this size).
// The load is also timed against `gzip -dc` of the same file (ratio_vs_gzip_dc, target: at most 1), and
// reports the most heap it held at once above what was live before it, against the size of
// the block array it returns (peak_per_blocks): the file's bytes, their inflated copy and what the
// decoder keeps on the way, all counted.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "formats/Compression.h"
#include "formats/Files.h"
#include "storage/CreationFile.h"
#include "storage/Database.h"
#include "support/AgainstBaseline.h"
#include "support/HeapPeak.h"
#include "support/LargestCreation.h"

namespace {

namespace fs = std::filesystem;
using bench::kLargestCreationEdge;

struct Fixture {
    std::vector<PositionBlock> blocks;
    Vector3i size{kLargestCreationEdge, kLargestCreationEdge, kLargestCreationEdge};
    std::vector<uint8_t> nbt;
    std::vector<uint8_t> file;
    fs::path folder;

    Fixture() {
        blocks.reserve(bench::kLargestCreationCells);
        bench::ForEachCell(kColorCodeCount, [&](int x, int y, int z, int kind) {
            blocks.emplace_back(static_cast<ColorCode>(kind), x, y, z);
        });
        nbt = storage::EncodeCreationNbt(blocks, size, {});
        file = formats::GzipCompress(nbt);
        std::string pattern = (fs::temp_directory_path() / "cubeharbor-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        formats::WriteFileAtomically(folder / Database::kBrixmoldFileName, file);
    }
    ~Fixture() { fs::remove_all(folder); }
};

const Fixture& Shared() {
    static const Fixture fixture;
    return fixture;
}

// Times `operation` as the benchmark's time and `baseline` right after it; reports the operation's rate
// over the uncompressed NBT size and in blocks, and the ratio of the two times.
template <class Operation, class Baseline>
void AgainstGzip(benchmark::State& state, Operation operation, Baseline baseline) {
    const bench::PairedTimes times = bench::TimeAgainstBaseline(state, operation, baseline);
    const double perSecond = times.iterations / times.operationSeconds;
    state.counters["NBT_MB/s"] = static_cast<double>(Shared().nbt.size()) / 1e6 * perSecond;
    state.counters["blocks/s"] = static_cast<double>(Shared().blocks.size()) * perSecond;
    state.counters["ratio_vs_gzip"] = times.Ratio();
}

void GzipBaselineCompress() {
    benchmark::DoNotOptimize(formats::GzipCompress(Shared().nbt));
}
void GzipBaselineDecompress() {
    benchmark::DoNotOptimize(formats::GzipDecompress(Shared().file));
}

// The whole save: NBT encoding, gzip, atomic write. The baseline is zlib at its default level, what a save
// compressed with before; beside the ratio, the file's size against what that level makes of it.
void BM_SaveCreationFile(benchmark::State& state) {
    const Fixture& f = Shared();
    AgainstGzip(
        state, [&] { Database::SaveBrixmoldFileToAbsolutePath(f.folder.string(), f.blocks, f.size, {}); },
        GzipBaselineCompress);
    const double saved = static_cast<double>(fs::file_size(f.folder / Database::kBrixmoldFileName));
    state.counters["file_MB"] = saved / 1e6;
    state.counters["size_vs_zlib6"] = saved / static_cast<double>(f.file.size());
}

// The whole load: file read, gunzip, NBT parse, palette mapping into blocks.
void BM_LoadCreationFile(benchmark::State& state) {
    const Fixture& f = Shared();
    const auto load = [&] { return Database::LoadBrixmoldFileFromAbsolutePath(f.folder.string()); };
    AgainstGzip(
        state, [&] { benchmark::DoNotOptimize(load()); }, GzipBaselineDecompress);
    size_t blocksBytes = 0;
    const size_t peak = bench::HeapPeakOf([&] {
        const auto content = load();
        blocksBytes = content ? content->activeBlocks.capacity() * sizeof(PositionBlock) : 0;
    });
    // The system's own gzip reading the same file (its process start included, measured once apart).
    const std::string file = (f.folder / Database::kBrixmoldFileName).string();
    const auto run = [](const std::string& command) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) throw std::runtime_error(command + " failed");
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    double gzipSeconds = 0, loadSeconds = 0;
    for (int i = 0; i < 3; ++i) {
        gzipSeconds += run("gzip -dc '" + file + "' > /dev/null") - run("true");
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(load());
        loadSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ratio_vs_gzip_dc"] = loadSeconds / gzipSeconds;
    state.counters["peak_heap_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["blocks_MB"] = static_cast<double>(blocksBytes) / 1e6;
    state.counters["peak_per_blocks"] = static_cast<double>(peak) / static_cast<double>(blocksBytes);
}

// Our NBT layer alone, without compression.
void BM_EncodeCreationNbt(benchmark::State& state) {
    const Fixture& f = Shared();
    AgainstGzip(
        state, [&] { benchmark::DoNotOptimize(storage::EncodeCreationNbt(f.blocks, f.size, {})); },
        GzipBaselineCompress);
}

void BM_DecodeCreationNbt(benchmark::State& state) {
    const Fixture& f = Shared();
    AgainstGzip(
        state, [&] { benchmark::DoNotOptimize(storage::DecodeCreationFile(f.nbt)); }, GzipBaselineDecompress);
}

BENCHMARK(BM_SaveCreationFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadCreationFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EncodeCreationNbt)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DecodeCreationNbt)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
