#pragma once
// Pictures of the packaged assets for the renderer and the UI: PNG files addressed by their asset path
// ("Textures/BlockAtlas.png"), decoded once and shared.
#include <memory>
#include <string>

#include "engine/Image.h"
#include "engine/ui/Sprite.h"
#include "model/Palette.h"

namespace app {

// The block atlas every chunk mesh is drawn with.
inline constexpr const char* kBlockAtlasTexture = Palette::kAtlasAsset;

// The decoded picture, or nullptr (logged once) when the asset is missing or not a PNG.
std::shared_ptr<const engine::Image> LoadAssetTexture(const std::string& assetPath);
// A sprite by the name the scene files use, drawn with nearest filtering (the sprites are pixel art): an
// interface sprite's picture (SpriteNames::AssetPath, the 2x one when packaged), else the picture
// "<name>.png" of the package. An empty sprite when there is no such picture, or the name makes no
// asset path ("../x").
engine::ui::Sprite LoadSprite(const std::string& name);
// Drops every decoded picture (a screen that leaves frees its texture memory); later loads read again.
void ForgetAssetTextures();

// While one lives, every asset picture is one blank pixel and nothing is decoded (names are still
// checked): a scene that is never drawn, such as the command line's opened creation, is built without
// reading the interface's pictures.
class PicturesSkipped {
  public:
    PicturesSkipped();
    ~PicturesSkipped();
    PicturesSkipped(const PicturesSkipped&) = delete;
    PicturesSkipped& operator=(const PicturesSkipped&) = delete;
};

}  // namespace app
