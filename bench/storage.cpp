// Saving and loading the largest creation (124^3 = 1.9 million filled cells), each measured against the
// raw gzip cost of the same bytes in the same iteration: the creation file is gzip-compressed NBT, so
// gzip is the floor and the ratio shows what our NBT layer and the kind mapping add to it.
//   ratio = our time / gzip time of the same NBT bytes (compress for saving, decompress for loading)
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>

#include "formats/Compression.h"
#include "formats/Files.h"
#include "storage/CreationFile.h"
#include "storage/Database.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kEdge = 124;

struct Fixture {
    std::vector<PositionBlock> blocks;
    Vector3i size{kEdge, kEdge, kEdge};
    std::vector<uint8_t> nbt;
    std::vector<uint8_t> file;
    fs::path folder;

    Fixture() {
        blocks.reserve(size_t{kEdge} * kEdge * kEdge);
        for (int x = 0; x < kEdge; ++x)
            for (int y = 0; y < kEdge; ++y)
                for (int z = 0; z < kEdge; ++z)
                    blocks.emplace_back(
                        static_cast<ColorCode>(1 + (x * 7 + y * 3 + z) % (kColorCodeCount - 1)), x, y, z);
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

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Times `operation` as the benchmark's time and `baseline` right after it; reports the operation's rate
// over the uncompressed NBT size and in blocks, and the ratio of the two times.
template <class Operation, class Baseline>
void AgainstGzip(benchmark::State& state, Operation operation, Baseline baseline) {
    double operationSeconds = 0, baselineSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        operation();
        const auto middle = Clock::now();
        baseline();
        const auto end = Clock::now();
        state.SetIterationTime(Seconds(start, middle));
        operationSeconds += Seconds(start, middle);
        baselineSeconds += Seconds(middle, end);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["NBT_MB/s"] =
        static_cast<double>(Shared().nbt.size()) / 1e6 * iterations / operationSeconds;
    state.counters["blocks/s"] = static_cast<double>(Shared().blocks.size()) * iterations / operationSeconds;
    state.counters["ratio_vs_gzip"] = operationSeconds / baselineSeconds;
}

void GzipBaselineCompress() {
    benchmark::DoNotOptimize(formats::GzipCompress(Shared().nbt));
}
void GzipBaselineDecompress() {
    benchmark::DoNotOptimize(formats::GzipDecompress(Shared().file));
}

// The whole save: NBT encoding, gzip, atomic write.
void BM_SaveCreationFile(benchmark::State& state) {
    const Fixture& f = Shared();
    AgainstGzip(
        state, [&] { Database::SaveBrixmoldFileToAbsolutePath(f.folder.string(), f.blocks, f.size, {}); },
        GzipBaselineCompress);
}

// The whole load: file read, gunzip, NBT parse, palette mapping into blocks.
void BM_LoadCreationFile(benchmark::State& state) {
    const Fixture& f = Shared();
    AgainstGzip(
        state,
        [&] { benchmark::DoNotOptimize(Database::LoadBrixmoldFileFromAbsolutePath(f.folder.string())); },
        GzipBaselineDecompress);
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
