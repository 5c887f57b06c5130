#pragma once
// Builds the frame's draw list from every active canvas of a scene, after the layout pass.
#include "engine/ui/DrawList.h"

namespace engine {
class Scene;
}

namespace engine::ui {

void BuildDrawList(const Scene& scene, DrawList& out);

}  // namespace engine::ui
