// Build step: writes the template world of the Bedrock export into an asset folder.
//   worldgen <asset-folder>
// writes InfiniteWorld/level.dat, levelname.txt, world_icon.jpeg and the database folder db/. The world
// is built beside the destination and renamed into place, so a failed run leaves the last good one.
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/ImageCodec.h"
#include "formats/Files.h"
#include "worldgen/FlatTemplate.h"
#include "worldgen/LevelDat.h"
#include "worldgen/WorldIcon.h"

namespace fs = std::filesystem;

namespace {

constexpr int kIconQuality = 90;

void WriteTemplate(const fs::path& world) {
    fs::create_directories(world / "db");
    worldgen::LevelSettings settings;
    settings.flatWorldLayers = worldgen::FlatWorldLayersJson();
    formats::WriteFileAtomically(world / "level.dat", worldgen::BuildLevelDat(settings));
    const std::string& name = settings.levelName;
    formats::WriteFileAtomically(world / "levelname.txt",
                                 std::span(reinterpret_cast<const uint8_t*>(name.data()), name.size()));
    engine::ImageCodec::SaveJpeg((world / "world_icon.jpeg").string(), worldgen::DrawWorldIcon(),
                                 kIconQuality);
    worldgen::WriteFlatTemplateDatabase(world / "db");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: worldgen <asset-folder>\n";
        return 2;
    }
    try {
        const fs::path destination = fs::path(argv[1]) / "InfiniteWorld";
        const fs::path partial = fs::path(argv[1]) / "InfiniteWorld.partial";
        fs::remove_all(partial);
        WriteTemplate(partial);
        fs::remove_all(destination);
        fs::rename(partial, destination);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "worldgen: " << error.what() << "\n";
        return 1;
    }
}
