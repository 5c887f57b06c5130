// The spawn of a world, as its level.dat gives it: Java Edition's gzip-compressed big-endian NBT, or
// Bedrock's eight-byte header (format version, length) before little-endian NBT.
#include "formats/Errors.h"
#include "formats/nbt/Reader.h"
#include "import/world/WorldReaders.h"

namespace importing {

namespace {

using formats::FormatError;
namespace nbt = formats::nbt;

constexpr size_t kBedrockHeaderSize = 8;
// What a Bedrock world stores for "find the ground at the spawn column when a player arrives".
constexpr int kBedrockSpawnOnTop = 32767;

WorldSpawn JavaSpawn(const std::vector<uint8_t>& bytes) {
    const nbt::Document level = nbt::ReadCompressed(bytes, {.format = nbt::kJavaEdition}, kMaxLevelDatSize);
    const nbt::Compound& data = level.root.Get<nbt::Compound>("Data");
    // From 1.21.9 the spawn is one compound; before, three numbers.
    if (const nbt::Compound* spawn = data.GetOptional<nbt::Compound>("spawn")) {
        const nbt::IntArray& pos = spawn->Get<nbt::IntArray>("pos");
        if (pos.size() != 3) throw FormatError("its spawn does not hold three numbers");
        return {pos[0], pos[2], pos[1]};
    }
    return {data.Get<nbt::Int>("SpawnX"), data.Get<nbt::Int>("SpawnZ"), data.Get<nbt::Int>("SpawnY")};
}

WorldSpawn BedrockSpawn(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < kBedrockHeaderSize) throw FormatError("it is shorter than its header");
    const uint32_t length =
        uint32_t{bytes[4]} | uint32_t{bytes[5]} << 8 | uint32_t{bytes[6]} << 16 | uint32_t{bytes[7]} << 24;
    if (length != bytes.size() - kBedrockHeaderSize)
        throw FormatError("its header gives " + std::to_string(length) + " bytes where " +
                          std::to_string(bytes.size() - kBedrockHeaderSize) + " follow");
    const nbt::Document level =
        nbt::Read(std::span(bytes).subspan(kBedrockHeaderSize), {.format = nbt::kBedrockEdition});
    WorldSpawn spawn{level.root.Get<nbt::Int>("SpawnX"), level.root.Get<nbt::Int>("SpawnZ"), std::nullopt};
    const nbt::Int y = level.root.Get<nbt::Int>("SpawnY");
    if (y != kBedrockSpawnOnTop) spawn.y = y;
    return spawn;
}

}  // namespace

WorldSpawn ReadSpawn(WorldFiles& world) {
    try {
        const std::vector<uint8_t> bytes = world.Read("level.dat", kMaxLevelDatSize);
        return world.Kind() == WorldKind::Java ? JavaSpawn(bytes) : BedrockSpawn(bytes);
    } catch (const FormatError& error) {
        throw FormatError(std::string("the world's level.dat is damaged: ") + error.what());
    }
}

}  // namespace importing
