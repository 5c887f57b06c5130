#pragma once
// The stampable objects. A value's name is its pack name followed by its item name, and the same two
// parts name its model folder below "ObjectModels/". Four trees are generated instead of loaded.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class ChestObject : int32_t {
    BasicPackHouse = 0,
    BasicPackPlantation = 1,
    BasicPackBloxy = 2,
    BasicPackBrickHouse = 3,
    BasicPackFountain = 4,
    BasicPackLighthouse = 5,
    BasicPackTower = 6,
    BasicPackCar = 7,
    BasicPackStationWagon = 8,
    BasicPackTruck = 9,
    TreePackAcacia = 10,
    TreePackBigJungleTree = 11,
    TreePackBirch = 12,
    TreePackFir = 13,
    TreePackGreatOak = 14,
    TreePackJuniper = 15,
    TreePackOak = 16,
    TreePackTreehouse = 17,
    CityPackBuilding = 18,
    CityPackBrickBuilding = 19,
    CityPackBloxyFountain = 20,
    CityPackWarehouse = 21,
    CityPackFirestation = 22,
    CityPackHospital = 23,
    CityPackCompanyInc = 24,
    CityPackSkyscraper = 25,
    CityPackCityHall = 26,
    CityPackCubeFountain = 27,
    CityPackModernVilla = 28,
    SpacePackAntenna = 29,
    SpacePackCargoShip = 30,
    SpacePackFighter = 31,
    SpacePackMoonbase = 32,
    SpacePackSatelliteDish = 33,
    SpacePackSilo = 34,
    SpacePackSolarPanels = 35,
    SpacePackSpaceShuttle = 36,
    SpacePackTwintip = 37,
    SpacePackObservatory = 38,
    SpacePackBatteryTanks = 39,
    SpacePackCraneTruck = 40,
    MonsterPackBlock = 41,
    MonsterPackEyebert = 42,
    MonsterPackGiganto = 43,
    MonsterPackGoodzilla = 44,
    MonsterPackKongKong = 45,
    MonsterPackMrLavaLarva = 46,
    MonsterPackQuadropod = 47,
    MonsterPackRobozilla = 48,
    MonsterPackSkyscraper = 49,
    MonsterPackTheDentist = 50,
};

inline constexpr int kChestObjectCount = 51;

namespace ChestObjects {

struct Name {
    std::string_view pack;  // "BasicPack"
    std::string_view item;  // "House"
};

// Pack and item of a value; nullopt for a number that names no object.
std::optional<Name> GetName(ChestObject obj);
// "BasicPackHouse"; empty for a number that names no object.
std::string EnumName(ChestObject obj);
// "ObjectModels/BasicPack/House"; empty for a number that names no object.
std::string ModelPath(ChestObject obj);
std::optional<ChestObject> Parse(std::string_view enumName);
// The trees grown afresh at every touch rather than loaded from a model.
constexpr bool IsGeneratedTree(ChestObject obj) {
    return obj == ChestObject::TreePackAcacia || obj == ChestObject::TreePackBigJungleTree ||
           obj == ChestObject::TreePackBirch || obj == ChestObject::TreePackOak;
}

}  // namespace ChestObjects
