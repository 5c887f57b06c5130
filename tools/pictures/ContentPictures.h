#pragma once
// Pictures of the packaged content models, rendered off-screen with the app's own renderer: the
// featured creations' previews and the contact sheets.
#include <filesystem>

#include "engine/Image.h"
#include "storage/CreationContent.h"

namespace pictures {

// A model on the showcase, as the preview camera sees it. Models whose box is not a cube (the objects)
// stand in the middle of a cube as wide as their largest side.
engine::Image RenderModel(const Database::CreationContent& model, int size);

// Preview.png of every featured creation of the packaged list, from its packaged creation file.
void WriteFeaturedPreviews(const std::filesystem::path& scripts, const std::filesystem::path& assets);

// One labelled sheet per object pack (BasicPack.png, ...), FeaturedModels.png, MenuModels.png and
// Sprites.png (every interface sprite) in
// `folder`.
void WriteContactSheets(const std::filesystem::path& scripts, const std::filesystem::path& assets,
                        const std::filesystem::path& folder);

}  // namespace pictures
