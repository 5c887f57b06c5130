// Build step: paints every interface sprite the screens name (app/shell/SpriteNames.h) into an asset folder.
//   ui_sprites <icon-book> <model-scripts> <asset-folder>
// writes Resources/<name>.png and Resources/<name>@2x.png for every name, the object pictures drawn
// from the object models' scripts (and one grown tree for each generated one) in the colours of the
// packaged block icons, which must be there already.
#include <exception>
#include <filesystem>
#include <iostream>

#include "app/shell/SpriteNames.h"
#include "atlas/PngEncoding.h"
#include "common/AssetFile.h"
#include "common/InputFile.h"
#include "content/Catalogue.h"
#include "content/GeneratedTrees.h"
#include "content/ModelFiles.h"
#include "engine/ImageCodec.h"
#include "sprites/SpritePainter.h"

namespace fs = std::filesystem;

namespace {

// The mean colour of a block icon's visible pixels; see-through kinds keep their icon's transparency.
atlas::Rgba MeanColour(const engine::Image& icon) {
    double r = 0, g = 0, b = 0, a = 0, count = 0;
    for (int y = 0; y < icon.height; ++y)
        for (int x = 0; x < icon.width; ++x) {
            const uint8_t* p = icon.Pixel(x, y);
            if (p[3] == 0) continue;
            r += p[0], g += p[1], b += p[2], a += p[3], ++count;
        }
    if (count == 0) return atlas::kTransparent;
    const double alpha = a / count;
    return {static_cast<uint8_t>(r / count), static_cast<uint8_t>(g / count), static_cast<uint8_t>(b / count),
            static_cast<uint8_t>(alpha > 240 ? 255 : alpha)};
}

sprites::SpriteSources LoadSources(const fs::path& iconBook, const fs::path& scripts,
                                   const fs::path& assets) {
    sprites::SpriteSources sources;
    sources.icons = sprites::ReadIconBook(assetgen::ReadTextFile(iconBook), iconBook.string());
    for (int value = 1; value < kColorCodeCount; ++value) {
        const std::string kind(ColorCodeName(static_cast<ColorCode>(value)));
        sources.kindColours[static_cast<size_t>(value)] =
            MeanColour(engine::ImageCodec::LoadPng((assets / ("Blocks/" + kind + ".png")).string()));
    }
    const std::vector<content::ModelEntry> objects = content::ObjectModels();
    for (int value = 0, next = 0; value < kChestObjectCount; ++value) {
        const auto obj = static_cast<ChestObject>(value);
        if (!ChestObjects::IsGeneratedTree(obj))
            sources.objects[obj] = content::LoadModel(scripts, objects[next++]);
    }
    for (content::GeneratedTree& tree : content::SampleGeneratedTrees())
        sources.objects[tree.object] = std::move(tree.model);
    return sources;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: ui_sprites <icon-book> <model-scripts> <asset-folder>\n";
        return 2;
    }
    try {
        const fs::path assets = argv[3];
        const sprites::SpriteSources sources = LoadSources(argv[1], argv[2], assets);
        for (const std::string& name : app::SpriteNames::All()) {
            const sprites::Canvas art = sprites::PaintSprite(name, sources);
            for (int scale : {1, 2})
                assetgen::WriteAsset(assets / app::SpriteNames::AssetPath(name, scale),
                                     atlas::EncodePng(art.Scaled(2 * scale)));
        }
    } catch (const std::exception& error) {
        std::cerr << "ui_sprites: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
