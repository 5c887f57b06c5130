/*
 * Renders an opened creation into a square image without a window, by drawing one frame and then
 * asking the scene's camera for its preview.
 */
#include "app/headless/CreationPicture.h"

#include <stdexcept>

#include "app/headless/EditorScene.h"
#include "app/headless/OpenedCreation.h"
#include "app/shell/AssetTextures.h"
#include "editing/CameraControl.h"
#include "engine/Assets.h"
#include "engine/Screen.h"
#include "engine/backend/HeadlessContext.h"
#include "engine/render/Renderer.h"
#include "formats/Errors.h"

namespace app {

engine::Image RenderCreationPicture(OpenedCreation& creation, int size) {
    if (size < 1 || size > kMaxPictureSize)
        throw std::invalid_argument("picture size " + std::to_string(size) + " is not between 1 and " +
                                    std::to_string(kMaxPictureSize));
    // Checked up front, so a missing atlas ends in an error that names the file.
    if (!LoadAssetTexture(kBlockAtlasTexture))
        throw formats::IOError("the block atlas " + engine::Assets::Resolve(kBlockAtlasTexture).string() +
                               " is missing");
    // Declared before the renderer, so it is destroyed after it and the renderer never outlives
    // its context.
    engine::backend::HeadlessContext context;
    engine::Renderer renderer;
    renderer.SetTextureResolver(LoadAssetTexture);
    // A square screen: the preview's square is the whole render. A frame lets the camera take its shape.
    engine::Screen::SetSize(size, size);
    creation.scene().Frame(0.0f);
    return creation.scene().cameraControl().RenderPreview(size);
}

}  // namespace app
