/*
 * Builds the bytes of a flat creative world's level.dat from the caller's settings and the
 * constants below. The tags are gathered in an NBT document, serialised behind an 8-byte header,
 * and the header is filled in last, once the length is known. Before the bytes are returned, the
 * place of LastPlayed is checked, because the exporter overwrites that value by offset.
 */
#include "worldgen/LevelDat.h"

#include <cstring>
#include <stdexcept>

#include "formats/nbt/Tag.h"
#include "formats/nbt/Writer.h"

namespace worldgen {

namespace {

namespace nbt = formats::nbt;

// The oldest game version the world is meant for, and its network protocol number. Newer clients
// upgrade the world on opening; older ones refuse it.
constexpr int32_t kGameVersion[5] = {1, 20, 0, 0, 0};
constexpr int32_t kNetworkVersion = 589;

constexpr int32_t kGameTypeCreative = 1;
constexpr int32_t kDifficultyNormal = 2;
constexpr int32_t kGeneratorFlat = 2;
constexpr int32_t kPlatformAndroid = 2;

nbt::Tag VersionList() {
    nbt::List list(nbt::TagType::Int);
    for (int32_t part : kGameVersion) list.Add(nbt::IntTag(part));
    return nbt::Tag(std::move(list));
}

// Overwrites four existing bytes, lowest first, so 10 becomes 0A 00 00 00. The vector is not
// grown: at + 4 must lie within it.
void PutI32(std::vector<uint8_t>& out, size_t at, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (size_t i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>((bits >> (8 * i)) & 0xFF);
}

}  // namespace

// Layers run bottom up from -64: one of bedrock, 130 of dirt from -63 to 66, then grass at 67. The
// counts must change together with the ground heights in FlatTemplate.h.
std::string FlatWorldLayersJson() {
    return R"({"biome_id":1,"block_layers":[{"block_name":"minecraft:bedrock","count":1},)"
           R"({"block_name":"minecraft:dirt","count":130},{"block_name":"minecraft:grass","count":1}],)"
           R"("encoding_version":6,"structure_options":null,"world_version":"version.post_1_18"})";
}

std::vector<uint8_t> BuildLevelDat(const LevelSettings& settings) {
    nbt::Document document;
    nbt::Compound& root = document.root;
    // Fixed-size tags only, up to LastPlayed (478 bytes after the root's own 11).
    root.Set("DayCycleStopTime", nbt::IntTag(-1));
    // An int tag takes 7 bytes plus its name (type, name length, value), so this one takes 17.
    // Adding, removing or renaming a tag ahead of LastPlayed moves its offset.
    root.Set("Difficulty", nbt::IntTag(kDifficultyNormal));
    root.Set("GameType", nbt::IntTag(kGameTypeCreative));
    root.Set("Generator", nbt::IntTag(kGeneratorFlat));
    root.Set("NetworkVersion", nbt::IntTag(kNetworkVersion));
    root.Set("Platform", nbt::IntTag(kPlatformAndroid));
    root.Set("SpawnX", nbt::IntTag(settings.spawnX));
    root.Set("SpawnY", nbt::IntTag(settings.spawnY));
    root.Set("SpawnZ", nbt::IntTag(settings.spawnZ));
    root.Set("StorageVersion", nbt::IntTag(kStorageVersion));
    root.Set("lightningTime", nbt::IntTag(0));
    root.Set("rainTime", nbt::IntTag(0));
    root.Set("RandomSeed", nbt::LongTag(0));
    root.Set("Time", nbt::LongTag(0));
    root.Set("commandsEnabled", nbt::ByteTag(1));
    root.Set("falldamage", nbt::ByteTag(1));
    root.Set("firedamage", nbt::ByteTag(1));
    root.Set("pvp", nbt::ByteTag(1));
    root.Set("spawnMobs", nbt::ByteTag(1));
    root.Set("immutableWorld", nbt::ByteTag(0));
    root.Set("texturePacksRequired", nbt::ByteTag(0));
    root.Set("hasBeenLoadedInCreative", nbt::ByteTag(1));
    root.Set("eduLevel", nbt::ByteTag(0));
    root.Set("ForceGameType", nbt::ByteTag(0));
    root.Set("lightningLevel", nbt::FloatTag(0));
    root.Set("rainLevel", nbt::FloatTag(0));
    root.Set("bonusChestEnabled", nbt::ByteTag(0));
    root.Set("keepinventory", nbt::ByteTag(0));
    root.Set("LastPlayed", nbt::LongTag(0));  // stamped by every export
    // Anything of variable size from here on.
    root.Set("LevelName", nbt::Tag(nbt::String(settings.levelName)));
    // Empty unless the caller fills it; LevelSettings has no default layers.
    root.Set("FlatWorldLayers", nbt::Tag(nbt::String(settings.flatWorldLayers)));
    root.Set("lastOpenedWithVersion", VersionList());
    root.Set("MinimumCompatibleClientVersion", VersionList());
    root.Set("showcoordinates", nbt::ByteTag(1));

    std::vector<uint8_t> out(8, 0);
    nbt::WriteTo(out, document, nbt::kBedrockEdition);
    PutI32(out, 0, kStorageVersion);
    // The length leaves out the header itself, hence the 8 taken off.
    PutI32(out, 4, static_cast<int32_t>(out.size() - 8));

    static constexpr char kName[] = "LastPlayed";
    const size_t nameAt = kLastPlayedTagOffset + 3;
    // The size test comes first so that the reads after it stay in range. Type 4 is an NBT Long;
    // the name's length, 10, follows in little-endian order, then the name at 492..501 and the
    // value at 502.
    if (out.size() < kLastPlayedValueOffset + 8 || out[kLastPlayedTagOffset] != 4 ||
        out[kLastPlayedTagOffset + 1] != sizeof(kName) - 1 ||
        std::memcmp(&out[nameAt], kName, sizeof(kName) - 1) != 0)
        throw std::logic_error("level.dat: LastPlayed no longer starts at byte 489");
    return out;
}

}  // namespace worldgen
