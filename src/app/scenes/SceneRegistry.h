#pragma once
// What the app's scene files are read against: every component type the scenes use (the engine's, the
// creation's and the screens') with its fields, the controllers' operations that controls bind to, and
// the generated meshes. Adding a button is a line in a scene file; adding an operation is a method and a
// row here.
#include "engine/scenefile/SceneFile.h"

namespace app {

const engine::ComponentRegistry& SceneRegistry();
// The registry, the package's sprites by name, and the asset reader.
engine::SceneFile::Options SceneFileOptions();

}  // namespace app
