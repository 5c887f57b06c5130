/*
 * Translates between numeric block ids with a 4-bit data value and named block states, in both
 * directions, from one fixed table. The table is built on first use: each row becomes a BlockState
 * with its serialized palette entry, and three indexes refer to it by position. Lookups by id and
 * data go through a flat array; lookups by name and states go through a text key made by
 * IdentityKey, then through the name alone. After it is built the table does not change, so
 * pointers and references into it stay good while the program runs.
 */
#include "formats/worldstore/LegacyBlockStates.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "formats/nbt/Writer.h"

namespace formats::worldstore {

namespace {

nbt::Tag Str(const char* value) {
    return nbt::Tag(nbt::String(value));
}

// One line of the source table, before it is turned into a BlockState. The id must lie in 0 to 255
// and the data in 0 to 15, because Table narrows both to a byte and packs them into an array index
// without checking.
struct Row {
    int id;
    int data;
    const char* name;
    std::vector<std::pair<const char*, nbt::Tag>> states;
};

// Every (id, data) the palette uses, the ground the export lays (grass, dirt), the template world's floor
// (bedrock) and air, with a few neighbours of the same ids.
std::vector<Row> Rows() {
    // A row's position here becomes its tableIndex, so inserting or moving a row shifts the index
    // of those after it. Names and state values are matched and written exactly as spelled, so
    // correcting "heiroglyphs" or "silver" would change both the stored entry and what a lookup
    // finds. Each id has a data 0 row, which FindBlockState falls back on. State types matter as
    // well: IdentityKey tells an int 0 from a byte 0.
    return {
        {0, 0, "minecraft:air", {}},
        {1, 0, "minecraft:stone", {{"stone_type", Str("stone")}}},
        {1, 1, "minecraft:stone", {{"stone_type", Str("granite")}}},
        {1, 2, "minecraft:stone", {{"stone_type", Str("granite_smooth")}}},
        {1, 3, "minecraft:stone", {{"stone_type", Str("diorite")}}},
        {1, 4, "minecraft:stone", {{"stone_type", Str("diorite_smooth")}}},
        {1, 5, "minecraft:stone", {{"stone_type", Str("andesite")}}},
        {1, 6, "minecraft:stone", {{"stone_type", Str("andesite_smooth")}}},
        {2, 0, "minecraft:grass", {}},
        {3, 0, "minecraft:dirt", {{"dirt_type", Str("normal")}}},
        {3, 1, "minecraft:dirt", {{"dirt_type", Str("coarse")}}},
        {5, 0, "minecraft:planks", {{"wood_type", Str("oak")}}},
        {5, 1, "minecraft:planks", {{"wood_type", Str("spruce")}}},
        {5, 2, "minecraft:planks", {{"wood_type", Str("birch")}}},
        {5, 3, "minecraft:planks", {{"wood_type", Str("jungle")}}},
        {5, 4, "minecraft:planks", {{"wood_type", Str("acacia")}}},
        {5, 5, "minecraft:planks", {{"wood_type", Str("dark_oak")}}},
        {17, 0, "minecraft:log", {{"direction", nbt::IntTag(0)}, {"old_log_type", Str("oak")}}},
        {17, 1, "minecraft:log", {{"direction", nbt::IntTag(0)}, {"old_log_type", Str("spruce")}}},
        {17, 2, "minecraft:log", {{"direction", nbt::IntTag(0)}, {"old_log_type", Str("birch")}}},
        {17, 3, "minecraft:log", {{"direction", nbt::IntTag(0)}, {"old_log_type", Str("jungle")}}},
        {18,
         0,
         "minecraft:leaves",
         {{"old_leaf_type", Str("oak")},
          {"persistent_bit", nbt::ByteTag(0)},
          {"update_bit", nbt::ByteTag(0)}}},
        {18,
         1,
         "minecraft:leaves",
         {{"old_leaf_type", Str("spruce")},
          {"persistent_bit", nbt::ByteTag(0)},
          {"update_bit", nbt::ByteTag(0)}}},
        {18,
         2,
         "minecraft:leaves",
         {{"old_leaf_type", Str("birch")},
          {"persistent_bit", nbt::ByteTag(0)},
          {"update_bit", nbt::ByteTag(0)}}},
        {18,
         3,
         "minecraft:leaves",
         {{"old_leaf_type", Str("jungle")},
          {"persistent_bit", nbt::ByteTag(0)},
          {"update_bit", nbt::ByteTag(0)}}},
        {9, 0, "minecraft:water", {{"liquid_depth", nbt::IntTag(0)}}},
        {11, 0, "minecraft:lava", {{"liquid_depth", nbt::IntTag(0)}}},
        {24, 0, "minecraft:sandstone", {{"sand_stone_type", Str("default")}}},
        {24, 1, "minecraft:sandstone", {{"sand_stone_type", Str("heiroglyphs")}}},
        {24, 2, "minecraft:sandstone", {{"sand_stone_type", Str("cut")}}},
        {24, 3, "minecraft:sandstone", {{"sand_stone_type", Str("smooth")}}},
        {22, 0, "minecraft:lapis_block", {}},
        {41, 0, "minecraft:gold_block", {}},
        {42, 0, "minecraft:iron_block", {}},
        {45, 0, "minecraft:brick_block", {}},
        {49, 0, "minecraft:obsidian", {}},
        {57, 0, "minecraft:diamond_block", {}},
        {89, 0, "minecraft:glowstone", {}},
        {98, 0, "minecraft:stonebrick", {{"stone_brick_type", Str("default")}}},
        {98, 1, "minecraft:stonebrick", {{"stone_brick_type", Str("mossy")}}},
        {98, 2, "minecraft:stonebrick", {{"stone_brick_type", Str("cracked")}}},
        {98, 3, "minecraft:stonebrick", {{"stone_brick_type", Str("chiseled")}}},
        {79, 0, "minecraft:ice", {}},
        {133, 0, "minecraft:emerald_block", {}},
        {152, 0, "minecraft:redstone_block", {}},
        {159, 0, "minecraft:stained_hardened_clay", {{"color", Str("white")}}},
        {159, 1, "minecraft:stained_hardened_clay", {{"color", Str("orange")}}},
        {159, 2, "minecraft:stained_hardened_clay", {{"color", Str("magenta")}}},
        {159, 3, "minecraft:stained_hardened_clay", {{"color", Str("light_blue")}}},
        {159, 4, "minecraft:stained_hardened_clay", {{"color", Str("yellow")}}},
        {159, 5, "minecraft:stained_hardened_clay", {{"color", Str("lime")}}},
        {159, 6, "minecraft:stained_hardened_clay", {{"color", Str("pink")}}},
        {159, 7, "minecraft:stained_hardened_clay", {{"color", Str("gray")}}},
        {159, 8, "minecraft:stained_hardened_clay", {{"color", Str("silver")}}},
        {159, 9, "minecraft:stained_hardened_clay", {{"color", Str("cyan")}}},
        {159, 10, "minecraft:stained_hardened_clay", {{"color", Str("purple")}}},
        {159, 11, "minecraft:stained_hardened_clay", {{"color", Str("blue")}}},
        {159, 12, "minecraft:stained_hardened_clay", {{"color", Str("brown")}}},
        {159, 13, "minecraft:stained_hardened_clay", {{"color", Str("green")}}},
        {159, 14, "minecraft:stained_hardened_clay", {{"color", Str("red")}}},
        {159, 15, "minecraft:stained_hardened_clay", {{"color", Str("black")}}},
        {172, 0, "minecraft:hardened_clay", {}},
        {173, 0, "minecraft:coal_block", {}},
        {162, 0, "minecraft:log2", {{"direction", nbt::IntTag(0)}, {"new_log_type", Str("acacia")}}},
        {162, 1, "minecraft:log2", {{"direction", nbt::IntTag(0)}, {"new_log_type", Str("dark_oak")}}},
        {161,
         0,
         "minecraft:leaves2",
         {{"new_leaf_type", Str("acacia")},
          {"persistent_bit", nbt::ByteTag(0)},
          {"update_bit", nbt::ByteTag(0)}}},
        {161,
         1,
         "minecraft:leaves2",
         {{"new_leaf_type", Str("dark_oak")},
          {"persistent_bit", nbt::ByteTag(0)},
          {"update_bit", nbt::ByteTag(0)}}},
        {213, 0, "minecraft:magma", {}},
        {236, 0, "minecraft:concrete", {{"color", Str("white")}}},
        {236, 1, "minecraft:concrete", {{"color", Str("orange")}}},
        {236, 2, "minecraft:concrete", {{"color", Str("magenta")}}},
        {236, 3, "minecraft:concrete", {{"color", Str("light_blue")}}},
        {236, 4, "minecraft:concrete", {{"color", Str("yellow")}}},
        {236, 5, "minecraft:concrete", {{"color", Str("lime")}}},
        {236, 6, "minecraft:concrete", {{"color", Str("pink")}}},
        {236, 7, "minecraft:concrete", {{"color", Str("gray")}}},
        {236, 8, "minecraft:concrete", {{"color", Str("silver")}}},
        {236, 9, "minecraft:concrete", {{"color", Str("cyan")}}},
        {236, 10, "minecraft:concrete", {{"color", Str("purple")}}},
        {236, 11, "minecraft:concrete", {{"color", Str("blue")}}},
        {236, 12, "minecraft:concrete", {{"color", Str("brown")}}},
        {236, 13, "minecraft:concrete", {{"color", Str("green")}}},
        {236, 14, "minecraft:concrete", {{"color", Str("red")}}},
        {236, 15, "minecraft:concrete", {{"color", Str("black")}}},
        {241, 0, "minecraft:stained_glass", {{"color", Str("white")}}},
        {241, 1, "minecraft:stained_glass", {{"color", Str("orange")}}},
        {241, 2, "minecraft:stained_glass", {{"color", Str("magenta")}}},
        {241, 3, "minecraft:stained_glass", {{"color", Str("light_blue")}}},
        {241, 4, "minecraft:stained_glass", {{"color", Str("yellow")}}},
        {241, 5, "minecraft:stained_glass", {{"color", Str("lime")}}},
        {241, 6, "minecraft:stained_glass", {{"color", Str("pink")}}},
        {241, 7, "minecraft:stained_glass", {{"color", Str("gray")}}},
        {241, 8, "minecraft:stained_glass", {{"color", Str("silver")}}},
        {241, 9, "minecraft:stained_glass", {{"color", Str("cyan")}}},
        {241, 10, "minecraft:stained_glass", {{"color", Str("purple")}}},
        {241, 11, "minecraft:stained_glass", {{"color", Str("blue")}}},
        {241, 12, "minecraft:stained_glass", {{"color", Str("brown")}}},
        {241, 13, "minecraft:stained_glass", {{"color", Str("green")}}},
        {241, 14, "minecraft:stained_glass", {{"color", Str("red")}}},
        {241, 15, "minecraft:stained_glass", {{"color", Str("black")}}},
        {20, 0, "minecraft:glass", {}},
        {219, 0, "minecraft:purple_glazed_terracotta", {{"facing_direction", nbt::IntTag(0)}}},
        {219, 2, "minecraft:purple_glazed_terracotta", {{"facing_direction", nbt::IntTag(2)}}},
        {220, 0, "minecraft:white_glazed_terracotta", {{"facing_direction", nbt::IntTag(0)}}},
        {220, 2, "minecraft:white_glazed_terracotta", {{"facing_direction", nbt::IntTag(2)}}},
        {221, 0, "minecraft:orange_glazed_terracotta", {{"facing_direction", nbt::IntTag(0)}}},
        {221, 2, "minecraft:orange_glazed_terracotta", {{"facing_direction", nbt::IntTag(2)}}},
        {222, 0, "minecraft:magenta_glazed_terracotta", {{"facing_direction", nbt::IntTag(0)}}},
        {222, 2, "minecraft:magenta_glazed_terracotta", {{"facing_direction", nbt::IntTag(2)}}},
        {223, 0, "minecraft:light_blue_glazed_terracotta", {{"facing_direction", nbt::IntTag(0)}}},
        {223, 2, "minecraft:light_blue_glazed_terracotta", {{"facing_direction", nbt::IntTag(2)}}},
        {224, 0, "minecraft:yellow_glazed_terracotta", {{"facing_direction", nbt::IntTag(0)}}},
        {224, 2, "minecraft:yellow_glazed_terracotta", {{"facing_direction", nbt::IntTag(2)}}},
        {225, 0, "minecraft:lime_glazed_terracotta", {{"facing_direction", nbt::IntTag(0)}}},
        {225, 2, "minecraft:lime_glazed_terracotta", {{"facing_direction", nbt::IntTag(2)}}},
        {226, 0, "minecraft:pink_glazed_terracotta", {{"facing_direction", nbt::IntTag(0)}}},
        {226, 2, "minecraft:pink_glazed_terracotta", {{"facing_direction", nbt::IntTag(2)}}},
        {227, 0, "minecraft:gray_glazed_terracotta", {{"facing_direction", nbt::IntTag(0)}}},
        {227, 2, "minecraft:gray_glazed_terracotta", {{"facing_direction", nbt::IntTag(2)}}},
        {228, 0, "minecraft:silver_glazed_terracotta", {{"facing_direction", nbt::IntTag(0)}}},
        {228, 2, "minecraft:silver_glazed_terracotta", {{"facing_direction", nbt::IntTag(2)}}},
        {229, 0, "minecraft:cyan_glazed_terracotta", {{"facing_direction", nbt::IntTag(0)}}},
        {229, 2, "minecraft:cyan_glazed_terracotta", {{"facing_direction", nbt::IntTag(2)}}},
        {231, 0, "minecraft:blue_glazed_terracotta", {{"facing_direction", nbt::IntTag(0)}}},
        {231, 2, "minecraft:blue_glazed_terracotta", {{"facing_direction", nbt::IntTag(2)}}},
        {232, 0, "minecraft:brown_glazed_terracotta", {{"facing_direction", nbt::IntTag(0)}}},
        {232, 2, "minecraft:brown_glazed_terracotta", {{"facing_direction", nbt::IntTag(2)}}},
        {233, 0, "minecraft:green_glazed_terracotta", {{"facing_direction", nbt::IntTag(0)}}},
        {233, 2, "minecraft:green_glazed_terracotta", {{"facing_direction", nbt::IntTag(2)}}},
        {234, 0, "minecraft:red_glazed_terracotta", {{"facing_direction", nbt::IntTag(0)}}},
        {234, 2, "minecraft:red_glazed_terracotta", {{"facing_direction", nbt::IntTag(2)}}},
        {235, 0, "minecraft:black_glazed_terracotta", {{"facing_direction", nbt::IntTag(0)}}},
        {235, 2, "minecraft:black_glazed_terracotta", {{"facing_direction", nbt::IntTag(2)}}},
        {7, 0, "minecraft:bedrock", {{"infiniburn_bit", nbt::ByteTag(0)}}},
    };
}

// Leaves whose persistent_bit is 0 decay when no log is near, which a creation's leaves seldom have.
// Stored leaves are therefore always persistent; a player's own leaves in the game behave the same.
void MakeLeavesPersistent(nbt::Compound& states) {
    // The test keeps the state off blocks that do not have it; setting it everywhere would add a
    // foreign state to stone or glass.
    if (states.Contains("persistent_bit")) states.Set("persistent_bit", nbt::ByteTag(1));
}

// These two states do not decide which block it is. Table's keys and the keys of a lookup both
// leave them out, so leaves match their row whatever the bits say, even though the table itself
// stores persistent_bit as 1.
bool IgnoredOnRead(std::string_view stateName) {
    return stateName == "persistent_bit" || stateName == "update_bit";
}

// "minecraft:leaves|old_leaf_type=oak": the name and the states that tell blocks apart, in name order.
std::string IdentityKey(std::string_view name, const nbt::Compound& states) {
    // The parts are collected first and joined after sorting. Spruce log gives
    // "minecraft:log|direction=i:0|old_log_type=s:spruce".
    std::vector<std::string> parts;
    for (const nbt::CompoundEntry& entry : states) {
        if (IgnoredOnRead(entry.name)) continue;
        std::string value;
        // The prefix keeps the types apart: the string "0", the int 0 and the byte 0 become "s:0",
        // "i:0" and "b:0", three different keys.
        if (const nbt::String* text = entry.value.If<nbt::String>()) {
            value = "s:" + *text;
        } else if (const nbt::Int* number = entry.value.If<nbt::Int>()) {
            value = "i:" + std::to_string(*number);
        } else if (const nbt::Byte* byte = entry.value.If<nbt::Byte>()) {
            value = "b:" + std::to_string(*byte);
        } else {
            // No row has a state of another type, so a key with this part matches none and
            // FindLegacyId goes on to the name alone.
            value = "t:" + std::string(nbt::TagTypeName(entry.value.Type()));
        }
        parts.push_back(entry.name + "=" + value);
    }
    // Sorting makes the key independent of the order in which the compound lists its states.
    std::sort(parts.begin(), parts.end());
    std::string key(name);
    for (const std::string& part : parts) key += "|" + part;
    return key;
}

// The states and three ways to find them. The indexes hold positions in `states` rather than
// pointers, since the vector moves its elements as it grows during construction.
struct Table {
    std::vector<BlockState> states;
    // Red stained clay, id 159 and data 14, sits at 159 * 16 + 14 = 2558. The highest slot is 255
    // * 16 + 15 = 4095, the last of the array.
    std::array<int16_t, 256 * 16> byIdData{};  // (id << 4 | data) -> index, or -1
    // The transparent comparator std::less<> lets byName be searched with a string_view, without
    // building a string first.
    std::map<std::string, size_t, std::less<>> byIdentity;
    std::map<std::string, size_t, std::less<>> byName;  // the name's data 0 entry (or its first)

    Table() {
        // The array starts as zeros, and 0 is a real index, that of air. Without this fill each
        // pair that has no row would read as air.
        byIdData.fill(-1);
        for (Row& row : Rows()) {
            BlockState state;
            state.id = static_cast<uint8_t>(row.id);
            state.data = static_cast<uint8_t>(row.data);
            state.name = row.name;
            // The tags are moved out of the row, which is a temporary and is not used again.
            for (auto& [stateName, value] : row.states) state.states.Set(stateName, std::move(value));
            // This must come before the palette entry is written, or the serialized leaves would
            // still carry persistent_bit 0.
            MakeLeavesPersistent(state.states);
            // Serialized once here, so that users of the table get finished bytes for a block
            // instead of building the NBT again.
            nbt::Document entry;
            entry.root.Set("name", nbt::Tag(nbt::String(state.name)));
            // The compound is passed as it is, not moved, because IdentityKey and the stored
            // BlockState still need it below.
            entry.root.Set("states", nbt::Tag(state.states));
            entry.root.Set("version", nbt::IntTag(kLegacyBlockStateVersion));
            state.paletteEntry = nbt::Write(entry, nbt::kBedrockEdition);
            // Taken before the push_back at the end of the loop, so it is the position this state
            // is about to get.
            state.tableIndex = states.size();
            // The cast to int16_t holds as long as the table has at most 32768 rows; -1 stays free
            // to mean no row.
            byIdData[state.id << 4 | state.data] = static_cast<int16_t>(state.tableIndex);
            // If two rows had the same identity, emplace would keep the first, and FindLegacyId
            // would answer with that row's id and data.
            byIdentity.emplace(IdentityKey(state.name, state.states), state.tableIndex);
            auto [it, added] = byName.emplace(state.name, state.tableIndex);
            // The first row of a name is entered at once, and a later data 0 row replaces it. The
            // fallback is thus the data 0 block wherever it stands among the rows:
            // "minecraft:planks" leads to oak, (5, 0).
            if (!added && state.data == 0) it->second = state.tableIndex;
            // Moves the state away, so the indexes above have to be filled first.
            states.push_back(std::move(state));
        }
    }
};

const Table& TheTable() {
    // A local static is built on the first call, once even when several threads arrive together.
    // That first call pays for serializing all the rows.
    static const Table table;
    return table;
}

}  // namespace

size_t BlockStateCount() {
    return TheTable().states.size();
}

// Throws std::out_of_range for an index of BlockStateCount() or more. The reference stays good, as
// the table is neither changed nor freed before the program ends.
const BlockState& BlockStateAt(size_t tableIndex) {
    return TheTable().states.at(tableIndex);
}

// Null only when the id has no row at all, as with 230. Air is a row like the others, so id 0
// returns a state and not null.
const BlockState* FindBlockState(uint8_t id, uint8_t data) {
    const Table& table = TheTable();
    // Only the low four bits of the data count, which keeps the index inside the array: data 0x1E
    // is looked up as 14.
    int16_t index = table.byIdData[id << 4 | (data & 0x0F)];
    // An unlisted data value falls back to the id's data 0 row. For (17, 5) slot 277 holds -1, so
    // slot 272 is read and the result is oak log.
    if (index < 0) index = table.byIdData[id << 4];
    return index < 0 ? nullptr : &table.states[static_cast<size_t>(index)];
}

// The way back from a name, which must carry its "minecraft:" prefix as in the rows. The answer
// may be an approximation, and the caller is not told whether the states matched or only the name.
std::optional<LegacyId> FindLegacyId(std::string_view name, const nbt::Compound& states) {
    const Table& table = TheTable();
    size_t index = 0;
    // All states but the ignored ones must match, with nothing extra and nothing left out. Spruce
    // leaves with any persistent_bit and update_bit give (18, 1).
    if (auto exact = table.byIdentity.find(IdentityKey(name, states)); exact != table.byIdentity.end()) {
        index = exact->second;
    } else if (auto named = table.byName.find(name); named != table.byName.end()) {
        // The states are given up and the name's data 0 row is used. A spruce log with direction 1
        // matches no row, so it comes back as (17, 0), the upright oak log; stone without a
        // stone_type becomes (1, 0).
        index = named->second;
    } else {
        // A name that no row has is left to the caller, instead of being turned into air or some
        // other block.
        return std::nullopt;
    }
    const BlockState& state = table.states[index];
    return LegacyId{state.id, state.data};
}

}  // namespace formats::worldstore
