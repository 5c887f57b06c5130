#pragma once
// The app's three scenes, each built from its scene file "Scenes/<name>.xml" of the package, in build
// order: "Menu" (0, the first), "Editor" (1), "ARViewer" (2).
#include <vector>

#include "engine/SceneManager.h"

namespace engine {
class Scene;
}

namespace app {

// Builds the scene file named after the scene. Throws engine::SceneFileError for a broken file.
void BuildSceneFromFile(engine::Scene& scene);
std::vector<engine::SceneManager::BuildScene> AppBuildScenes();

}  // namespace app
