#pragma once
// What the screens share when they leave their scene: the routine that loads the next one and checks
// once per frame whether it is done, and freeing the texture memory of the menu's cells.
#include <string>

#include "engine/Routine.h"

namespace engine {
class Scene;
}

namespace app {

// Starts the asynchronous load of `sceneName` and waits for it; start it as a routine of the component
// whose scene is left (it ends with that scene).
engine::Routine LoadSceneRoutine(std::string sceneName);
// Destroys every object tagged "CreationCell" and drops the decoded pictures, so that the next scene
// starts without the previous one's textures.
void FreeTextureMemory(engine::Scene& scene);

}  // namespace app
