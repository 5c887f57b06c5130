/*
 * Starts the application and connects it to the editor scene through callbacks. The folders are
 * set before anything is constructed, and the scene is built once the application exists, so a
 * failed start returns 1 without building it. Run then drives the frames and its result is the
 * exit status.
 */
#include "app/EditorApp.h"

#include <iostream>

#include "app/AssetTextures.h"
#include "app/EditorPanel.h"
#include "app/EditorScene.h"
#include "engine/Assets.h"
#include "engine/Paths.h"
#include "engine/render/Renderer.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/EventSystem.h"

namespace app {

int RunEditorApp(const engine::AppOptions& options) {
    engine::Paths::SetPersistentDataPath(options.dataFolder);
    engine::Paths::SetTemporaryCachePath(options.cacheFolder);
    engine::Assets::SetRoot(options.assetsFolder);

    std::unique_ptr<engine::Application> application;
    try {
        application = std::make_unique<engine::Application>(options);
    } catch (const std::exception& e) {
        std::cerr << "cubeharbor: cannot start the app: " << e.what() << "\n";
        return 1;
    }
    application->renderer().SetTextureResolver(LoadAssetTexture);

    EditorScene editorScene;
    BuildEditorPanel(editorScene);
    // Kept outside the callback because the callback returns its address, which must stay valid
    // after it returns. The callbacks hold references to these locals, which live until Run is
    // done.
    engine::ui::DrawList drawList;
    application->onFrame = [&](float deltaTime) { editorScene.Frame(deltaTime); };
    application->uiDrawList = [&]() -> const engine::ui::DrawList* {
        drawList.Clear();
        engine::ui::BuildDrawList(editorScene.scene(), drawList);
        return &drawList;
    };
    application->findControl = [&](const std::string& name) {
        return engine::ui::FindControlCenter(editorScene.scene(), name);
    };
    return application->Run();
}

}  // namespace app
