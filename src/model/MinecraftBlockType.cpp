/*
 * Turns a short block name plus numeric id and data value into the record the palette stores for a
 * block kind. The constructor without a data value delegates to the full one with 0, and the
 * colour-family factories build the short name first, then go through that same constructor, which
 * puts "minecraft:" in front.
 */
#include "model/MinecraftBlockType.h"

#include <stdexcept>

namespace {
constexpr int kConcreteID = 236;
constexpr int kStainedGlassID = 241;
constexpr int kTerracottaID = 159;

std::string Join(std::string_view a, std::string_view b) {
    std::string out(a);
    out += b;
    return out;
}
}  // namespace

MinecraftBlockType::MinecraftBlockType(int pocketEditionID, std::string_view name,
                                       std::initializer_list<std::string_view> properties)
    : MinecraftBlockType(pocketEditionID, 0, name, properties) {}

MinecraftBlockType::MinecraftBlockType(int pocketEditionID, int pocketEditionData, std::string_view name,
                                       std::initializer_list<std::string_view> properties)
    : PocketEditionID(pocketEditionID), PocketEditionData(pocketEditionData), Name(Join("minecraft:", name)) {
    // Checked before the loop, which steps by two and reads it[1], so an odd count would run past
    // the list. Name is already initialised here and can go into the message.
    if (properties.size() % 2 != 0)
        throw std::invalid_argument("Block properties of " + Name + " must come in name, value pairs");
    for (auto it = properties.begin(); it != properties.end(); it += 2) AddProperty(it[0], it[1]);
}

void MinecraftBlockType::AddProperty(std::string_view name, std::string_view value) {
    Properties.push_back({std::string(name), std::string(value)});
}

MinecraftBlockType MinecraftBlockType::Concrete(int pocketEditionData, std::string_view color) {
    // Concrete(3, "light_blue") gives id 236, data 3 and "minecraft:light_blue_concrete".
    return {kConcreteID, pocketEditionData, Join(color, "_concrete")};
}

MinecraftBlockType MinecraftBlockType::StainedGlass(int pocketEditionData, std::string_view color) {
    return {kStainedGlassID, pocketEditionData, Join(color, "_stained_glass")};
}

MinecraftBlockType MinecraftBlockType::Terracotta(int pocketEditionData, std::string_view color) {
    return {kTerracottaID, pocketEditionData, Join(color, "_terracotta")};
}

MinecraftBlockType MinecraftBlockType::GlazedTerracotta(int pocketEditionID, std::string_view color) {
    return {pocketEditionID, 0, Join(color, "_glazed_terracotta")};
}
