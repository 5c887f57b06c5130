// libFuzzer target for the Bedrock world export's reading of its template world: the blocks' placement
// in the world's window (chunk keys), stored subchunk records converted back and merged with the blocks,
// the records' way through the native store into a scratch world and back, and the last-played stamp in
// a level.dat. Anything may be refused with a FormatError (or a false from the store); nothing may crash,
// and what the store takes it gives back.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "export/bedrock/LevelDBEditor.h"
#include "formats/Errors.h"
#include "formats/worldstore/ChunkKeys.h"
#include "formats/worldstore/LegacyBlockStates.h"
#include "formats/worldstore/SubChunkRecord.h"
#include "formats/worldstore/WorldStore.h"

namespace {

namespace fs = std::filesystem;
namespace ws = formats::worldstore;

fs::path scratch;

// Sessions collect their records in memory; a fresh one now and then keeps the run's memory flat.
constexpr int kRunsPerSession = 512;

std::vector<uint8_t> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void StampLevelDat(FuzzedDataProvider& input) {
    const std::vector<uint8_t> levelDat = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange(0, 700));
    const fs::path path = scratch / "level.dat";
    fuzz::WriteFile(path, levelDat.data(), levelDat.size());
    const auto seconds = input.ConsumeIntegral<int64_t>();
    try {
        LevelDBEditor::StampLastPlayed(path, static_cast<std::time_t>(seconds));
    } catch (const formats::FormatError&) {
        if (levelDat.size() >= LevelDBEditor::kLastPlayedOffset + 4) std::abort();
        return;
    }
    const std::vector<uint8_t> stamped = ReadAll(path);
    if (stamped.size() != levelDat.size()) std::abort();
    for (size_t i = 0; i < stamped.size(); ++i) {
        uint8_t expected = levelDat[i];
        if (i >= LevelDBEditor::kLastPlayedOffset && i < LevelDBEditor::kLastPlayedOffset + 4)
            expected = static_cast<uint8_t>(static_cast<uint64_t>(seconds) >>
                                            (8 * (i - LevelDBEditor::kLastPlayedOffset)));
        if (stamped[i] != expected) std::abort();
    }
}

std::vector<PositionBlock> Blocks(FuzzedDataProvider& input) {
    std::vector<PositionBlock> blocks;
    for (size_t n = input.ConsumeIntegralInRange<size_t>(0, 48); n > 0; --n) {
        const bool near = input.ConsumeBool();  // mostly within reach of the window, sometimes anywhere
        const auto coordinate = [&] {
            return near ? input.ConsumeIntegralInRange(-4, 132) : input.ConsumeIntegral<int32_t>();
        };
        const int x = coordinate(), y = coordinate(), z = coordinate();
        const auto kind = static_cast<ColorCode>(input.ConsumeIntegralInRange(-2, kColorCodeCount + 1));
        blocks.emplace_back(kind, x, y, z);
    }
    return blocks;
}

std::optional<std::vector<uint8_t>> StoredValue(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 2)) {
        case 0:
            return std::nullopt;
        case 1:
            return input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange(0, 64));
        default: {
            std::vector<uint8_t> record = input.ConsumeBytes<uint8_t>(ChunkData::kRecordSize);
            record.resize(ChunkData::kRecordSize);
            return record;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The store's sessions are made later, so they close before the folder goes.
    scratch = fuzz::MakeScratchFolder("fuzz_world_store");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int runs = 0;
    const std::string world = (scratch / "db").string();
    if (++runs % kRunsPerSession == 0) leveldb_discard_world(world.c_str());

    FuzzedDataProvider input(data, size);
    StampLevelDat(input);

    const std::vector<PositionBlock> blocks = Blocks(input);
    LevelDBEditor::Window window;
    try {
        window = LevelDBEditor::PlaceInWindow(
            blocks, input.ConsumeIntegralInRange(-1, LevelDBEditor::kMaxBuildSize + 1));
    } catch (const formats::FormatError&) {
        return 0;
    }
    size_t placed = 0;
    for (const auto& list : window)
        for (const PositionBlock& block : list) {
            const Vector3i& p = block.Position();
            if (p.x < 0 || p.y < 0 || p.z < 0 || p.x > 15 || p.y > 15 || p.z > 15) std::abort();
            ++placed;
        }
    if (placed != blocks.size()) std::abort();

    // The first occupied subchunk goes through the store, at chunk coordinates and an index from the input.
    const auto occupied =
        std::find_if(window.begin(), window.end(), [](const auto& list) { return !list.empty(); });
    if (occupied == window.end()) return 0;
    const LevelDBEditor editor;
    const ChunkData old = LevelDBEditor::ConvertLevelDBToChunkData(StoredValue(input), input.ConsumeBool());
    const std::vector<uint8_t> record = editor.ConvertChunkToLevelDB(*occupied, old);
    if (record.size() != ChunkData::kRecordSize) std::abort();
    const auto x = input.ConsumeIntegral<int32_t>(), z = input.ConsumeIntegral<int32_t>();
    const int32_t index = input.ConsumeIntegralInRange(ws::kLowestSubChunk - 2, ws::kHighestSubChunk + 2);
    if (ws::ChunkKey(x, z, ws::ChunkTag::Version).size() != 9 || ws::SubChunkKey(x, z, 0).size() != 10)
        std::abort();
    if (!leveldb_fill_chunk(world.c_str(), x, z, index, record.data())) return 0;
    std::vector<uint8_t> back(ChunkData::kRecordSize);
    if (!leveldb_get_chunk(world.c_str(), x, z, index, back.data())) std::abort();
    // Every id comes back, and every data value the state table knows: the others (such as data 1 on
    // glowstone) carry no state of their own and come back as the id's plain state. Light is not stored.
    if (!std::equal(record.begin(), record.begin() + ws::kRecordDataOffset, back.begin())) std::abort();
    for (size_t cell = 0; cell < ws::kSubChunkCells; ++cell) {
        const uint8_t id = record[ws::kRecordIdsOffset + cell];
        const uint8_t value = ws::RecordNibble(record.data() + ws::kRecordDataOffset, cell);
        const ws::BlockState* state = ws::FindBlockState(id, value);
        const uint8_t expected = state && state->data == value ? value : 0;
        if (ws::RecordNibble(back.data() + ws::kRecordDataOffset, cell) != expected) std::abort();
    }
    return 0;
}
