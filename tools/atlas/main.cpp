// Build step: draws the block atlas and the block picker's icons into an asset folder.
//   block_atlas <asset-folder>
// writes Textures/BlockAtlas.png and Blocks/<Kind>.png for every kind but Clear.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "atlas/BlockAtlas.h"
#include "atlas/BlockIcon.h"
#include "atlas/PngEncoding.h"
#include "common/AssetFile.h"
#include "model/ColorCode.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: block_atlas <asset-folder>\n";
        return 2;
    }
    try {
        const std::filesystem::path assets = argv[1];
        const engine::Image atlasImage = atlas::BuildBlockAtlas();
        assetgen::WriteAsset(assets / "Textures" / "BlockAtlas.png", atlas::EncodePng(atlasImage));
        for (int value = 1; value < kColorCodeCount; ++value) {
            const ColorCode code = static_cast<ColorCode>(value);
            const std::string name(ColorCodeName(code));
            assetgen::WriteAsset(assets / "Blocks" / (name + ".png"),
                                 atlas::EncodePng(atlas::RenderBlockIcon(atlasImage, code)));
        }
    } catch (const std::exception& error) {
        std::cerr << "block_atlas: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
