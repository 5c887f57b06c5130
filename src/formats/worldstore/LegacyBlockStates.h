#pragma once
// Block states for the legacy numeric ids and data values: what a paletted subchunk stores in place of an
// (id, data) pair. The names and states are those of the game's 1.12 era, stamped with that era's state
// version, so the game upgrades them to today's names itself when it loads the world; a newer version on
// old names would make it take them as already current.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/nbt/Tag.h"

namespace formats::worldstore {

// 1.12.0.1, packed as the game packs versions (one byte each of major, minor, patch, revision).
inline constexpr int32_t kLegacyBlockStateVersion = 17563649;

struct BlockState {
    uint8_t id = 0;
    uint8_t data = 0;
    std::string name;      // "minecraft:stone"
    nbt::Compound states;  // as written: leaves carry persistent_bit 1
    // The palette entry on disk: a little-endian NBT compound with an empty root name holding name,
    // states and version, encoded once.
    std::vector<uint8_t> paletteEntry;
    size_t tableIndex = 0;  // position in BlockStateCount() order, for per-call lookup arrays
};

// Every known state, in table order. The table lives for the whole process.
size_t BlockStateCount();
const BlockState& BlockStateAt(size_t tableIndex);

// The state written for (id, data): its own entry, else the id's data 0 entry (the game's data values
// that carry no state of their own, such as data 1 on magma), else nullptr for an id this table lacks.
const BlockState* FindBlockState(uint8_t id, uint8_t data);

struct LegacyId {
    uint8_t id = 0;
    uint8_t data = 0;
    bool operator==(const LegacyId&) const = default;
};
// The (id, data) of a stored state: the entry whose name and states match, ignoring the leaf bits
// (persistent_bit, update_bit) that do not change what a block is; else the name's data 0 entry when the
// name is known (a glazed terracotta facing a way the table does not list); else empty.
std::optional<LegacyId> FindLegacyId(std::string_view name, const nbt::Compound& states);

}  // namespace formats::worldstore
