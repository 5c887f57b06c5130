// NBT encode and decode of a document shaped like the largest creation file (124^3 = 1.9 million block
// compounds), each measured against the raw gzip cost of the same bytes in the same iteration: the file is
// stored gzip-compressed, so gzip is the cost the NBT layer is added to. Decoding is measured into a tree
// and through the stream reader into plain records, the way a reader of such files uses it.
//   time_ratio = NBT time / gzip time (below 1: the NBT layer costs less than compressing its output).
#include <benchmark/benchmark.h>

#include <string>

#include "formats/Compression.h"
#include "formats/nbt/Encoder.h"
#include "formats/nbt/Reader.h"
#include "formats/nbt/StreamReader.h"
#include "formats/nbt/Writer.h"
#include "support/AgainstBaseline.h"
#include "support/LargestCreation.h"

namespace {

using namespace formats::nbt;
using bench::kLargestCreationCells;
using bench::kLargestCreationEdge;

constexpr int kPaletteSize = 104;

Compound Block(Int x, Int y, Int z, Int state) {
    Compound block;
    block.Reserve(2);
    List pos(TagType::Int);
    pos.Reserve(3);
    pos.Add(x);
    pos.Add(y);
    pos.Add(z);
    block.Set("pos", std::move(pos));
    block.Set("state", state);
    return block;
}

Document CreationTree() {
    Document document;
    document.root.Set("Version", "0.1.0");
    List blocks(TagType::Compound);
    blocks.Reserve(kLargestCreationCells);
    bench::ForEachCell(kPaletteSize,
                       [&](Int x, Int y, Int z, Int state) { blocks.Add(Block(x, y, z, state)); });
    document.root.Set("blocks", std::move(blocks));
    List palette(TagType::String);
    for (int i = 0; i < kPaletteSize; ++i) palette.Add("ColorCode" + std::to_string(i));
    document.root.Set("palette", std::move(palette));
    const Int edge = kLargestCreationEdge;
    document.root.Set("size", List(TagType::Int, {Tag(edge), Tag(edge), Tag(edge)}));
    return document;
}

// The same bytes as Write(CreationTree()), produced without a tree.
std::vector<uint8_t> StreamCreation() {
    std::vector<uint8_t> out;
    out.reserve(size_t{80} << 20);
    Encoder encoder(out, kJavaEdition);
    encoder.BeginNamed(TagType::Compound, "");
    encoder.BeginNamed(TagType::String, "Version");
    encoder.PutString("0.1.0");
    encoder.BeginNamed(TagType::List, "blocks");
    encoder.BeginList(TagType::Compound, kLargestCreationCells);
    bench::ForEachCell(kPaletteSize, [&](Int x, Int y, Int z, Int state) {
        encoder.BeginNamed(TagType::List, "pos");
        encoder.BeginList(TagType::Int, 3);
        encoder.PutInt(x);
        encoder.PutInt(y);
        encoder.PutInt(z);
        encoder.BeginNamed(TagType::Int, "state");
        encoder.PutInt(state);
        encoder.EndCompound();
    });
    encoder.BeginNamed(TagType::List, "palette");
    encoder.BeginList(TagType::String, kPaletteSize);
    for (int i = 0; i < kPaletteSize; ++i) encoder.PutString("ColorCode" + std::to_string(i));
    encoder.BeginNamed(TagType::List, "size");
    encoder.BeginList(TagType::Int, 3);
    for (int i = 0; i < 3; ++i) encoder.PutInt(kLargestCreationEdge);
    encoder.EndCompound();
    return out;
}

// One block as a reader of the file keeps it.
struct BlockRecord {
    Int x, y, z, state;
};

// Every block of the document into records, found by name: what a creation reader does without a tree.
std::vector<BlockRecord> StreamBlocks(std::span<const uint8_t> bytes) {
    std::vector<BlockRecord> records;
    StreamReader reader(bytes);
    reader.EnterRoot();
    while (const auto entry = reader.NextEntry()) {
        if (entry->name != "blocks") {
            reader.Skip();
            continue;
        }
        const size_t count = reader.EnterList(TagType::Compound);
        records.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            BlockRecord record{};
            reader.EnterCompound();
            while (const auto field = reader.NextEntry()) {
                if (field->name == "pos" && reader.EnterList(TagType::Int) == 3) {
                    record.x = reader.ReadInt();
                    record.y = reader.ReadInt();
                    record.z = reader.ReadInt();
                } else if (field->name == "state") {
                    record.state = reader.ReadInt();
                } else {
                    reader.Skip();
                }
            }
            records.push_back(record);
        }
    }
    return records;
}

// The whole document checked and passed over, as a reader does with the parts it does not need.
void StreamSkip(std::span<const uint8_t> bytes) {
    StreamReader reader(bytes);
    reader.EnterRoot();
    while (reader.NextEntry()) reader.Skip();
}

struct Fixture {
    Document tree = CreationTree();
    std::vector<uint8_t> raw = Write(tree);
    std::vector<uint8_t> gzip = formats::GzipCompress(raw);
};

const Fixture& Shared() {
    static const Fixture fixture;
    return fixture;
}

// Times `operation` as the benchmark's own time and `baseline` beside it, and reports both rates over the
// raw NBT size and their ratio.
template <class Operation, class Baseline>
void AgainstBaseline(benchmark::State& state, Operation operation, Baseline baseline) {
    const double megabytes = static_cast<double>(Shared().raw.size()) / 1e6;
    const bench::PairedTimes times = bench::TimeAgainstBaseline(state, operation, baseline);
    state.counters["MB/s"] = megabytes * times.iterations / times.operationSeconds;
    state.counters["gzip_MB/s"] = megabytes * times.iterations / times.baselineSeconds;
    state.counters["time_ratio"] = times.Ratio();
    state.counters["raw_MB"] = megabytes;
}

void CompressBaseline() {
    benchmark::DoNotOptimize(formats::GzipCompress(Shared().raw));
}
void DecompressBaseline() {
    benchmark::DoNotOptimize(formats::GzipDecompress(Shared().gzip));
}

void BM_EncodeTree(benchmark::State& state) {
    AgainstBaseline(
        state, [] { benchmark::DoNotOptimize(Write(Shared().tree)); }, CompressBaseline);
}

void BM_EncodeStreamed(benchmark::State& state) {
    AgainstBaseline(
        state, [] { benchmark::DoNotOptimize(StreamCreation()); }, CompressBaseline);
}

void BM_DecodeTree(benchmark::State& state) {
    AgainstBaseline(
        state, [] { benchmark::DoNotOptimize(Read(Shared().raw)); }, DecompressBaseline);
}

void BM_DecodeStreamed(benchmark::State& state) {
    AgainstBaseline(
        state, [] { benchmark::DoNotOptimize(StreamBlocks(Shared().raw)); }, DecompressBaseline);
}

void BM_SkipStreamed(benchmark::State& state) {
    AgainstBaseline(
        state, [] { StreamSkip(Shared().raw); }, DecompressBaseline);
}

// The whole save and load of a creation file: tree to gzip file bytes and back.
void BM_SaveFile(benchmark::State& state) {
    AgainstBaseline(
        state, [] { benchmark::DoNotOptimize(WriteGzip(Shared().tree)); }, CompressBaseline);
}

void BM_LoadFile(benchmark::State& state) {
    AgainstBaseline(
        state, [] { benchmark::DoNotOptimize(ReadCompressed(Shared().gzip)); }, DecompressBaseline);
}

void BM_LoadFileStreamed(benchmark::State& state) {
    AgainstBaseline(
        state,
        [] {
            std::vector<uint8_t> inflated;
            benchmark::DoNotOptimize(StreamBlocks(UndoCompression(Shared().gzip, inflated)));
        },
        DecompressBaseline);
}

// The tree must equal the streamed bytes, or the comparison above would be meaningless.
void BM_CheckStreamedEqualsTree(benchmark::State& state) {
    for (auto _ : state) {
        if (StreamCreation() != Shared().raw) state.SkipWithError("streamed bytes differ from the tree's");
    }
}

// The stream reader must find every block the tree holds, with its values.
void BM_CheckStreamedDecodeEqualsTree(benchmark::State& state) {
    for (auto _ : state) {
        const std::vector<BlockRecord> records = StreamBlocks(Shared().raw);
        const List& blocks = Shared().tree.root.GetList("blocks", TagType::Compound);
        bool same = records.size() == blocks.Size();
        for (size_t i = 0; same && i < records.size(); ++i) {
            const auto& block = blocks.Get<Compound>(i);
            const List& pos = block.GetList("pos", TagType::Int);
            same = records[i].x == pos.Get<Int>(0) && records[i].y == pos.Get<Int>(1) &&
                   records[i].z == pos.Get<Int>(2) && records[i].state == block.Get<Int>("state");
        }
        if (!same) state.SkipWithError("the stream reader's blocks differ from the tree's");
    }
}

BENCHMARK(BM_CheckStreamedEqualsTree)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckStreamedDecodeEqualsTree)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeTree)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeStreamed)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeTree)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeStreamed)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkipStreamed)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFile)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFile)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFileStreamed)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
