/*
 * Builds the whole level.dat tree in memory from the caller's settings and fixed values, then
 * writes it as one compressed document. Each helper returns a finished compound, which its caller
 * moves into the parent, so a compound has to be filled before it is handed on. The flat overworld
 * described here has to match the ground that the chunk encoder lays under the creation.
 */
#include "export/java/JavaLevelDat.h"

#include "export/java/SchematicExport.h"
#include "formats/nbt/Writer.h"

namespace ExporterImporter {

namespace {

namespace nbt = formats::nbt;

// Stored next to kJavaDataVersion in the "Version" compound, so the two have to change together.
constexpr const char* kReleaseName = "1.21.4";  // of kJavaDataVersion
constexpr int32_t kLevelFormat = 19133;         // the NBT layout of level.dat itself, unchanged since 1.3
constexpr int32_t kCreative = 1;
constexpr int8_t kDifficultyEasy = 1;
// Ticks into a day of 24000 that begins at six in the morning.
constexpr int64_t kNoon = 6000;

nbt::Tag Strings(std::initializer_list<const char*> values) {
    nbt::List list(nbt::TagType::String);
    for (const char* value : values) list.Add(nbt::Tag(value));
    return nbt::Tag(std::move(list));
}

nbt::Compound Layer(const char* block, int32_t height) {
    nbt::Compound layer;
    layer.Set("block", nbt::Tag(block));
    layer.Set("height", nbt::IntTag(height));
    return layer;
}

// The same layers the export lays under the creation: ground the generated land continues.
nbt::Compound FlatOverworld() {
    // Listed from the bottom up: starting at -64, bedrock fills -64, dirt -63 and -62, grass -61.
    // Change these together with GroundState in JavaWorldChunks.cpp, or newly generated land would
    // meet the exported chunks with a step.
    nbt::List layers(nbt::TagType::Compound);
    layers.Add(nbt::Tag(Layer("minecraft:bedrock", 1)));
    layers.Add(nbt::Tag(Layer("minecraft:dirt", 2)));
    layers.Add(nbt::Tag(Layer("minecraft:grass_block", 1)));
    nbt::Compound settings;
    settings.Set("biome", nbt::Tag("minecraft:plains"));
    // Without features, lakes and structures the generated land stays as bare as the exported
    // ground.
    settings.Set("features", nbt::ByteTag(0));
    settings.Set("lakes", nbt::ByteTag(0));
    settings.Set("layers", nbt::Tag(std::move(layers)));
    settings.Set("structure_overrides", nbt::Tag(nbt::List(nbt::TagType::String)));
    nbt::Compound generator;
    generator.Set("type", nbt::Tag("minecraft:flat"));
    generator.Set("settings", nbt::Tag(std::move(settings)));
    nbt::Compound dimension;
    dimension.Set("type", nbt::Tag("minecraft:overworld"));
    dimension.Set("generator", nbt::Tag(std::move(generator)));
    return dimension;
}

// Here "settings" is the name of one of the game's noise presets, unlike the flat generator, which
// carries its settings as a compound.
nbt::Compound NoiseDimension(const char* type, const char* settings, nbt::Compound biomeSource) {
    nbt::Compound generator;
    generator.Set("type", nbt::Tag("minecraft:noise"));
    generator.Set("settings", nbt::Tag(settings));
    generator.Set("biome_source", nbt::Tag(std::move(biomeSource)));
    nbt::Compound dimension;
    dimension.Set("type", nbt::Tag(type));
    dimension.Set("generator", nbt::Tag(std::move(generator)));
    return dimension;
}

// The seed shapes only the nether and the end, since flat layers are the same for every seed. All
// three dimensions are listed so that each keeps a generator.
nbt::Compound WorldGenSettings(int64_t seed) {
    nbt::Compound netherBiomes;
    netherBiomes.Set("type", nbt::Tag("minecraft:multi_noise"));
    netherBiomes.Set("preset", nbt::Tag("minecraft:nether"));
    nbt::Compound endBiomes;
    endBiomes.Set("type", nbt::Tag("minecraft:the_end"));
    nbt::Compound dimensions;
    dimensions.Set("minecraft:overworld", nbt::Tag(FlatOverworld()));
    dimensions.Set("minecraft:the_nether", nbt::Tag(NoiseDimension("minecraft:the_nether", "minecraft:nether",
                                                                   std::move(netherBiomes))));
    dimensions.Set("minecraft:the_end",
                   nbt::Tag(NoiseDimension("minecraft:the_end", "minecraft:end", std::move(endBiomes))));
    nbt::Compound settings;
    settings.Set("bonus_chest", nbt::ByteTag(0));
    settings.Set("generate_features", nbt::ByteTag(0));
    settings.Set("seed", nbt::LongTag(seed));
    settings.Set("dimensions", nbt::Tag(std::move(dimensions)));
    return settings;
}

nbt::Compound Version() {
    nbt::Compound version;
    version.Set("Id", nbt::IntTag(kJavaDataVersion));
    version.Set("Name", nbt::Tag(kReleaseName));
    version.Set("Series", nbt::Tag("main"));
    version.Set("Snapshot", nbt::ByteTag(0));
    return version;
}

}  // namespace

std::vector<uint8_t> EncodeJavaLevelDat(const JavaLevelSettings& settings) {
    nbt::Compound data;
    data.Set("DataVersion", nbt::IntTag(kJavaDataVersion));
    // NBT names are case sensitive: "version" is the file layout's number, "Version" below the
    // compound that describes the game release.
    data.Set("version", nbt::IntTag(kLevelFormat));
    data.Set("Version", nbt::Tag(Version()));
    data.Set("LevelName", nbt::Tag(settings.levelName));
    data.Set("GameType", nbt::IntTag(kCreative));
    data.Set("allowCommands", nbt::ByteTag(1));
    data.Set("hardcore", nbt::ByteTag(0));
    // Marks the world as already set up; otherwise the game would choose a spawn of its own on
    // first load and replace the one below.
    data.Set("initialized", nbt::ByteTag(1));
    data.Set("Difficulty", nbt::ByteTag(kDifficultyEasy));
    data.Set("DifficultyLocked", nbt::ByteTag(0));
    data.Set("SpawnX", nbt::IntTag(settings.spawn.x));
    data.Set("SpawnY", nbt::IntTag(settings.spawn.y));
    data.Set("SpawnZ", nbt::IntTag(settings.spawn.z));
    data.Set("SpawnAngle", nbt::FloatTag(settings.spawnAngle));
    data.Set("Time", nbt::LongTag(0));
    // Sets the sun's position, while "Time" counts the world's total age and can start at 0.
    data.Set("DayTime", nbt::LongTag(kNoon));
    // Milliseconds since 1970, shown in the game's world list; the default 0 would read as the
    // start of that year.
    data.Set("LastPlayed", nbt::LongTag(settings.lastPlayedMilliseconds));
    data.Set("raining", nbt::ByteTag(0));
    data.Set("rainTime", nbt::IntTag(0));
    data.Set("thundering", nbt::ByteTag(0));
    data.Set("thunderTime", nbt::IntTag(0));
    data.Set("clearWeatherTime", nbt::IntTag(0));
    data.Set("WasModded", nbt::ByteTag(0));
    // The player appears exactly at the spawn, in front of the creation, not scattered around it.
    nbt::Compound rules;
    // Game rules are stored as strings in this release, numbers included, hence "0" and not an Int
    // tag.
    rules.Set("spawnRadius", nbt::Tag("0"));
    data.Set("GameRules", nbt::Tag(std::move(rules)));
    nbt::Compound packs;
    packs.Set("Enabled", Strings({"vanilla"}));
    packs.Set("Disabled", nbt::Tag(nbt::List(nbt::TagType::String)));
    data.Set("DataPacks", nbt::Tag(std::move(packs)));
    data.Set("enabled_features", Strings({"minecraft:vanilla"}));
    data.Set("WorldGenSettings", nbt::Tag(WorldGenSettings(settings.seed)));

    nbt::Document document;
    document.root.Set("Data", nbt::Tag(std::move(data)));
    return nbt::WriteGzip(document, nbt::kJavaEdition);
}

}  // namespace ExporterImporter
