#pragma once
// For in-process tests whose steps draw (a save renders the creation's preview): an off-screen GL
// context for the whole suite and a renderer for each test that resolves textures from the assets.
#include <memory>

#include "app/shell/AssetTextures.h"
#include "engine/backend/HeadlessContext.h"
#include "engine/render/Renderer.h"

namespace app::test {

class OffscreenRendering {
  public:
    static void Open() { context_ = std::make_unique<engine::backend::HeadlessContext>(); }
    static void Close() { context_.reset(); }
    OffscreenRendering() { renderer_.SetTextureResolver(LoadAssetTexture); }

  private:
    static inline std::unique_ptr<engine::backend::HeadlessContext> context_;
    engine::Renderer renderer_;
};

}  // namespace app::test
