#pragma once
// Pictures of the packaged assets for the renderer and the UI: PNG files addressed by their asset path
// ("Textures/BlockAtlas.png"), decoded once and shared.
#include <memory>
#include <string>

#include "engine/Image.h"

namespace app {

// The decoded picture, or nullptr (logged once) when the asset is missing or not a PNG.
std::shared_ptr<const engine::Image> LoadAssetTexture(const std::string& assetPath);

}  // namespace app
