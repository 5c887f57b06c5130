/*
 * Supplies the scene manager's build list, in which every entry shares one builder that finds its
 * file through the scene's own name.
 */
#include "app/scenes/AppScenes.h"

#include "app/scenes/SceneRegistry.h"
#include "app/shell/SceneServices.h"
#include "engine/Scene.h"

namespace app {

void BuildSceneFromFile(engine::Scene& scene) {
    engine::SceneFile::Load(scene, "Scenes/" + scene.name() + ".xml", SceneFileOptions());
}

std::vector<engine::SceneManager::BuildScene> AppBuildScenes() {
    std::vector<engine::SceneManager::BuildScene> scenes;
    // Position here is the build index, and RunApp starts with index 0.
    for (Utilities::SceneID id :
         {Utilities::SceneID::Menu, Utilities::SceneID::Editor, Utilities::SceneID::ARViewer})
        scenes.push_back({Utilities::SceneName(id), BuildSceneFromFile});
    return scenes;
}

}  // namespace app
