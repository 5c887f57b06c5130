/*
 * Turns a stampable object's number into its pack and item names, joins those into its enum name
 * or model path, and finds the number again from the enum name. The range check sits in GetName
 * alone; EnumName and ModelPath turn its nullopt into an empty string.
 */
#include "editing/ChestObject.h"

#include <array>

namespace ChestObjects {
namespace {
// A row's position is the enum value, so the order must match ChestObject exactly: row 10 is
// Acacia because TreePackAcacia is 10. A misplaced row compiles, but gives a wrong name and a
// wrong model path.
constexpr std::array<Name, kChestObjectCount> kNames = {{
    {"BasicPack", "House"},
    {"BasicPack", "Plantation"},
    {"BasicPack", "Bloxy"},
    {"BasicPack", "BrickHouse"},
    {"BasicPack", "Fountain"},
    {"BasicPack", "Lighthouse"},
    {"BasicPack", "Tower"},
    {"BasicPack", "Car"},
    {"BasicPack", "StationWagon"},
    {"BasicPack", "Truck"},
    {"TreePack", "Acacia"},
    {"TreePack", "BigJungleTree"},
    {"TreePack", "Birch"},
    {"TreePack", "Fir"},
    {"TreePack", "GreatOak"},
    {"TreePack", "Juniper"},
    {"TreePack", "Oak"},
    {"TreePack", "Treehouse"},
    {"CityPack", "Building"},
    {"CityPack", "BrickBuilding"},
    {"CityPack", "BloxyFountain"},
    {"CityPack", "Warehouse"},
    {"CityPack", "Firestation"},
    {"CityPack", "Hospital"},
    {"CityPack", "CompanyInc"},
    {"CityPack", "Skyscraper"},
    {"CityPack", "CityHall"},
    {"CityPack", "CubeFountain"},
    {"CityPack", "ModernVilla"},
    {"SpacePack", "Antenna"},
    {"SpacePack", "CargoShip"},
    {"SpacePack", "Fighter"},
    {"SpacePack", "Moonbase"},
    {"SpacePack", "SatelliteDish"},
    {"SpacePack", "Silo"},
    {"SpacePack", "SolarPanels"},
    {"SpacePack", "SpaceShuttle"},
    {"SpacePack", "Twintip"},
    {"SpacePack", "Observatory"},
    {"SpacePack", "BatteryTanks"},
    {"SpacePack", "CraneTruck"},
    {"MonsterPack", "Block"},
    {"MonsterPack", "Eyebert"},
    {"MonsterPack", "Giganto"},
    {"MonsterPack", "Goodzilla"},
    {"MonsterPack", "KongKong"},
    {"MonsterPack", "MrLavaLarva"},
    {"MonsterPack", "Quadropod"},
    {"MonsterPack", "Robozilla"},
    {"MonsterPack", "Skyscraper"},
    {"MonsterPack", "TheDentist"},
}};
}  // namespace

std::optional<Name> GetName(ChestObject obj) {
    const auto value = static_cast<int32_t>(obj);
    // A cast can bring in any number, such as -1 or 51, so the range is tested before the table is
    // indexed.
    if (value < 0 || value >= kChestObjectCount) return std::nullopt;
    return kNames[static_cast<size_t>(value)];
}

std::string EnumName(ChestObject obj) {
    const auto name = GetName(obj);
    return name ? std::string(name->pack) + std::string(name->item) : std::string();
}

std::string ModelPath(ChestObject obj) {
    const auto name = GetName(obj);
    return name ? "ObjectModels/" + std::string(name->pack) + "/" + std::string(name->item) : std::string();
}

std::optional<ChestObject> Parse(std::string_view enumName) {
    // Compares whole names, case included. The pack part keeps CityPackSkyscraper (25) and
    // MonsterPackSkyscraper (49) apart.
    for (int i = 0; i < kChestObjectCount; ++i)
        if (EnumName(static_cast<ChestObject>(i)) == enumName) return static_cast<ChestObject>(i);
    return std::nullopt;
}

}  // namespace ChestObjects
