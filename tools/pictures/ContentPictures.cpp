/*
 * Draws creations with the app's own renderer and saves the results as PNG files: a preview beside
 * each featured creation, and contact sheets of labelled tiles. Both entry points set the engine's
 * asset root first and then read packaged creation files, which must therefore have been written
 * beforehand. Each model goes through RenderModel, which squares its box, saves it to a scratch
 * folder and opens it from there. Interface sprites skip that path and are blended onto their
 * tiles pixel by pixel.
 */
#include "pictures/ContentPictures.h"

#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "app/headless/CreationPicture.h"
#include "app/headless/OpenedCreation.h"
#include "app/shell/SpriteNames.h"
#include "content/Catalogue.h"
#include "content/ContactSheet.h"
#include "content/GeneratedTrees.h"
#include "content/ModelSource.h"
#include "editing/CameraControl.h"
#include "engine/Assets.h"
#include "engine/ImageCodec.h"
#include "engine/Log.h"
#include "formats/Scratch.h"
#include "storage/Database.h"

namespace pictures {
namespace {

namespace fs = std::filesystem;

constexpr int kSheetTileSize = 256;
constexpr int kSheetColumns = 6;
constexpr int kSpriteTileSize = 160;
constexpr int kSpriteColumns = 10;

// Every sprite of the list at twice its size, centred on a tile of the panels' dark slab colour.
std::vector<content::LabelledPicture> SpriteTiles(const fs::path& assets) {
    std::vector<content::LabelledPicture> tiles;
    for (const std::string& name : app::SpriteNames::All()) {
        engine::Image sprite =
            engine::ImageCodec::LoadPng((assets / app::SpriteNames::AssetPath(name, 2)).string());
        // The pictures wider than a tile at 2x (the first-use pages) are shown at 1x.
        if (sprite.width > kSpriteTileSize)
            sprite = engine::ImageCodec::LoadPng((assets / app::SpriteNames::AssetPath(name, 1)).string());
        engine::Image tile(kSpriteTileSize, kSpriteTileSize);
        // Offsets that centre the sprite: a 100 x 60 one gets left 30 and top 50. One taller than
        // the tile gets a negative top, so 200 rows give -20 and lose 20 rows at either end.
        const int left = (kSpriteTileSize - sprite.width) / 2, top = (kSpriteTileSize - sprite.height) / 2;
        for (int y = 0; y < tile.height; ++y)
            for (int x = 0; x < tile.width; ++x) {
                uint8_t* p = tile.Pixel(x, y);
                // Laid down before the bounds test, so that pixels beside the sprite keep the
                // opaque slab colour.
                p[0] = 0x2a, p[1] = 0x2d, p[2] = 0x34, p[3] = 255;
                const int sx = x - left, sy = y - top;
                if (sx < 0 || sy < 0 || sx >= sprite.width || sy >= sprite.height) continue;
                const uint8_t* q = sprite.Pixel(sx, sy);
                // Mixes by the sprite's alpha. The two weights add up to 255, so the result fits a
                // byte: red 200 at alpha 128 over the slab's red 42 gives (25600 + 5334) / 255 =
                // 121.
                for (int c = 0; c < 3; ++c)
                    p[c] = static_cast<uint8_t>((q[c] * q[3] + p[c] * (255 - q[3])) / 255);
            }
        // Splits at the last slash, so "a/b/c" is labelled "c" with "a/b" as its second text; a
        // name without a slash leaves that text empty.
        const size_t slash = name.rfind('/');
        tiles.push_back({slash == std::string::npos ? name : name.substr(slash + 1),
                         slash == std::string::npos ? "" : name.substr(0, slash), std::move(tile)});
    }
    return tiles;
}

// Turns an empty load result into an exception that names the folder, so callers need no check of
// their own.
Database::CreationContent ReadPackaged(const fs::path& assets, const std::string& folder) {
    std::optional<Database::CreationContent> content =
        Database::LoadBrixmoldFileFromAbsolutePath((assets / folder).string());
    if (!content) throw std::runtime_error("no creation file in " + (assets / folder).string());
    return std::move(*content);
}

// "9 x 10 x 9, 441 blocks"
std::string Detail(const Database::CreationContent& model) {
    const Vector3i& s = model.size;
    std::string text = std::to_string(s.x) + " x " + std::to_string(s.y) + " x " + std::to_string(s.z) +
                       ", " + std::to_string(model.activeBlocks.size()) + " blocks";
    if (!model.shapes.empty()) text += ", " + std::to_string(model.shapes.size()) + " tubes";
    return text;
}

std::vector<content::LabelledPicture> RenderGroup(const fs::path& assets,
                                                  const std::vector<content::ModelEntry>& entries) {
    std::vector<content::LabelledPicture> tiles;
    for (const content::ModelEntry& entry : entries) {
        Database::CreationContent model = ReadPackaged(assets, entry.folder);
        // An object as the object tool stamps it in front of the editor's camera.
        if (entry.group == content::ModelGroup::Object) model = content::TurnedHalfRound(model);
        tiles.push_back({entry.label, Detail(model), RenderModel(model, kSheetTileSize)});
    }
    return tiles;
}

}  // namespace

engine::Image RenderModel(const Database::CreationContent& model, int size) {
    const int edge = std::max({model.size.x, model.size.y, model.size.z});
    Database::CreationContent cube = model;
    cube.size = {edge, edge, edge};
    // Centres the model in x and z, rounding down: 9 x 10 x 5 gets edge 10 and shift (0, 0, 2).
    // The y shift stays 0, so the lowest layer remains at the bottom of the cube.
    const Vector3i shift{(edge - model.size.x) / 2, 0, (edge - model.size.z) / 2};
    for (PositionBlock& block : cube.activeBlocks) block.SetPosition(block.Position() + shift);
    // Pictures are taken of creations as the app opens them: from a creation folder, through the editor.
    const formats::ScratchFolder folder(fs::temp_directory_path(), "picture");
    Database::SaveBrixmoldFileToAbsolutePath(folder.Path().string(), cube.activeBlocks, cube.size,
                                             cube.shapes);
    app::OpenedCreation opened(folder.Path());
    return app::RenderCreationPicture(opened, size);
}

// The packaged files are rendered unturned, because WriteModelFiles has already turned featured
// models towards the camera. Each preview lands in the folder its creation came from.
void WriteFeaturedPreviews(const fs::path& scripts, const fs::path& assets) {
    engine::Assets::SetRoot(assets);
    for (const content::ModelEntry& entry : content::FeaturedModels(scripts)) {
        const engine::Image picture =
            RenderModel(ReadPackaged(assets, entry.folder), CameraControl::kPreviewSize);
        // Written atomically: an interrupted build never leaves half a preview that looks up to date.
        engine::ImageCodec::SavePng((assets / entry.folder / Database::kPreviewFileName).string(), picture,
                                    engine::ImageCodec::Channels::RGB);
    }
}

void WriteContactSheets(const fs::path& scripts, const fs::path& assets, const fs::path& folder) {
    engine::Assets::SetRoot(assets);
    const auto font = engine::ui::FontFace::FromFile(assets / "Fonts" / "DotGothic16-Regular.ttf");
    fs::create_directories(folder);
    struct Sheet {
        std::string file, title;
        std::vector<content::LabelledPicture> tiles;
    };
    std::vector<Sheet> sheets;
    // One sheet per object pack; a grown tree joins its pack's sheet.
    const auto sheetOf = [&](const std::string& label) -> Sheet& {
        // The pack is the label up to its first space: "TreePack Oak" goes to TreePack.png. A
        // label without a space is its own pack.
        const std::string pack = label.substr(0, label.find(' '));
        for (Sheet& sheet : sheets)
            if (sheet.file == pack + ".png") return sheet;
        // The returned reference points into `sheets` and lasts only until the next sheet is
        // added, so callers use it at once and don't keep it.
        return sheets.emplace_back(Sheet{pack + ".png", pack + " objects", {}});
    };
    for (const content::ModelEntry& entry : content::ObjectModels())
        sheetOf(entry.label).tiles.push_back(std::move(RenderGroup(assets, {entry}).front()));
    // These trees have no packaged file; their content comes straight from the model and needs the
    // same half turn that RenderGroup gives to objects.
    for (const content::GeneratedTree& tree : content::SampleGeneratedTrees())
        sheetOf(tree.label)
            .tiles.push_back({tree.label, "grown at every touch",
                              RenderModel(content::TurnedHalfRound(tree.model.Content()), kSheetTileSize)});
    sheets.push_back(
        {"FeaturedModels.png", "Featured creations", RenderGroup(assets, content::FeaturedModels(scripts))});
    sheets.push_back(
        {"MenuModels.png", "Start screen demo models", RenderGroup(assets, content::MenuModels())});
    sheets.push_back({"Sprites.png", "Interface sprites (2x; the first-use pages 1x)", SpriteTiles(assets)});
    for (const auto& sheet : sheets) {
        const fs::path file = folder / sheet.file;
        // Chosen by file name, so this string must match the one given to the sprite sheet above.
        // Ten tiles of 160 and six of 256 make rows of similar width, 1600 and 1536 pixels.
        const int columns = sheet.file == "Sprites.png" ? kSpriteColumns : kSheetColumns;
        engine::ImageCodec::SavePng(file.string(),
                                    content::ComposeContactSheet(sheet.title, sheet.tiles, *font, columns),
                                    engine::ImageCodec::Channels::RGB);
        std::cout << file.string() << "\n";
    }
}

}  // namespace pictures
