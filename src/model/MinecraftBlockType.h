#pragma once
// What a block kind becomes in Minecraft: the Bedrock numeric id and data value, and the Java Edition
// namespaced name with its block-state properties. The palette builds one per kind and hands them out
// read-only; Palette.h names this type Palette::MinecraftBlockType.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class MinecraftBlockType {
  public:
    struct Property {
        std::string Name;
        std::string Value;
        bool operator==(const Property&) const = default;
    };

    // `properties` is a flat list read two at a time as name, value; an odd count throws
    // std::invalid_argument, since a dangling name is a mistake in the table, not data.
    MinecraftBlockType(int pocketEditionID, std::string_view name,
                       std::initializer_list<std::string_view> properties = {});
    MinecraftBlockType(int pocketEditionID, int pocketEditionData, std::string_view name,
                       std::initializer_list<std::string_view> properties = {});

    void AddProperty(std::string_view name, std::string_view value);

    // The colour families. `color` is the Java Edition colour word ("light_blue"); the data value of
    // the first three is the colour index, glazed terracotta has its own id per colour and data 0.
    static MinecraftBlockType Concrete(int pocketEditionData, std::string_view color);
    static MinecraftBlockType StainedGlass(int pocketEditionData, std::string_view color);
    static MinecraftBlockType Terracotta(int pocketEditionData, std::string_view color);
    static MinecraftBlockType GlazedTerracotta(int pocketEditionID, std::string_view color);

    int PocketEditionID = 0;
    int PocketEditionData = 0;
    std::string Name;                  // always "minecraft:" + the short name
    std::vector<Property> Properties;  // in the order they were added

    bool operator==(const MinecraftBlockType&) const = default;
};
