#pragma once
// The layout pass, run before each frame's events and drawing: size fitters size their rectangles,
// then layout groups place their children, from each canvas down. And the sizes objects ask for:
// the largest of what their layout group and graphics want, unless a LayoutElement says otherwise.
#include "engine/ui/RectTransform.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace engine::ui {

float GetMinSize(const RectTransform& rect, int axis);
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);

// Lays out every active canvas of the scene.
void RunLayout(const Scene& scene);
// Lays out one branch now (after adding children, before reading their rectangles).
void ForceRebuildLayoutImmediate(RectTransform& root);

}  // namespace engine::ui
