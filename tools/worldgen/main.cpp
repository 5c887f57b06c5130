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
#include "formats/Scratch.h"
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
        // Made whole in a scratch folder and put in place of the earlier one in one step.
        formats::ScratchFolder partial(argv[1], "worldgen");
        WriteTemplate(partial.Path());
        partial.Replace(fs::path(argv[1]) / "InfiniteWorld");
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "worldgen: " << error.what() << "\n";
        return 1;
    }
}
