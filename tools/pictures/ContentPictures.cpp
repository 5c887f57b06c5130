#include "pictures/ContentPictures.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "app/CreationPicture.h"
#include "content/Catalogue.h"
#include "content/ContactSheet.h"
#include "content/GeneratedTrees.h"
#include "content/ModelSource.h"
#include "editing/CameraControl.h"
#include "engine/Assets.h"
#include "engine/ImageCodec.h"
#include "engine/Log.h"
#include "storage/Database.h"

namespace pictures {
namespace {

namespace fs = std::filesystem;

constexpr int kSheetTileSize = 256;
constexpr int kSheetColumns = 6;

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
    const Vector3i shift{(edge - model.size.x) / 2, 0, (edge - model.size.z) / 2};
    for (PositionBlock& block : cube.activeBlocks) block.SetPosition(block.Position() + shift);
    return app::RenderCreationPicture(cube, size);
}

void WriteFeaturedPreviews(const fs::path& scripts, const fs::path& assets) {
    engine::Assets::SetRoot(assets);
    for (const content::ModelEntry& entry : content::FeaturedModels(scripts)) {
        const engine::Image picture =
            RenderModel(ReadPackaged(assets, entry.folder), CameraControl::kPreviewSize);
        const fs::path file = assets / entry.folder / Database::kPreviewFileName;
        const fs::path partial = fs::path(file) += ".partial";
        engine::ImageCodec::SavePng(partial.string(), picture, engine::ImageCodec::Channels::RGB);
        fs::rename(partial, file);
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
        const std::string pack = label.substr(0, label.find(' '));
        for (Sheet& sheet : sheets)
            if (sheet.file == pack + ".png") return sheet;
        return sheets.emplace_back(Sheet{pack + ".png", pack + " objects", {}});
    };
    for (const content::ModelEntry& entry : content::ObjectModels())
        sheetOf(entry.label).tiles.push_back(std::move(RenderGroup(assets, {entry}).front()));
    for (const content::GeneratedTree& tree : content::SampleGeneratedTrees())
        sheetOf(tree.label)
            .tiles.push_back({tree.label, "grown at every touch",
                              RenderModel(content::TurnedHalfRound(tree.model.Content()), kSheetTileSize)});
    sheets.push_back(
        {"FeaturedModels.png", "Featured creations", RenderGroup(assets, content::FeaturedModels(scripts))});
    sheets.push_back(
        {"MenuModels.png", "Start screen demo models", RenderGroup(assets, content::MenuModels())});
    for (const auto& sheet : sheets) {
        const fs::path file = folder / sheet.file;
        engine::ImageCodec::SavePng(
            file.string(), content::ComposeContactSheet(sheet.title, sheet.tiles, *font, kSheetColumns),
            engine::ImageCodec::Channels::RGB);
        std::cout << file.string() << "\n";
    }
}

}  // namespace pictures
