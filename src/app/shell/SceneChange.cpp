/*
 * Waits for the next scene frame by frame, and clears the old scene's cells and pictures.
 */
#include "app/shell/SceneChange.h"

#include "app/shell/AssetTextures.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/render/Renderer.h"

namespace app {

engine::Routine LoadSceneRoutine(std::string sceneName) {
    const engine::AsyncOperation load = engine::SceneManager::LoadSceneAsync(sceneName);
    while (!load.isDone()) co_await engine::NextFrame();
}

void FreeTextureMemory(engine::Scene& scene) {
    // Each round searches afresh; skipping destroyed cells lets the loop end even if they are
    // still in the scene.
    while (engine::GameObject* cell = scene.FindFirst(
               [](const engine::GameObject& o) { return o.tag == "CreationCell" && !o.destroyed(); }))
        scene.Destroy(*cell);
    ForgetAssetTextures();
    if (engine::Renderer* renderer = engine::Renderer::Active()) renderer->ForgetTexturePaths();
}

}  // namespace app
