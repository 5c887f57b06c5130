#pragma once
// Ray casts over every live, active collider of a scene.
#include <limits>
#include <optional>
#include <vector>

#include "engine/Collider.h"

namespace engine {
class Scene;
}

namespace engine::Physics {

constexpr int kAllLayers = ~0;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Nearest hit among colliders whose object's layer is in `layerMask` (bit n for layer n).
std::optional<RaycastHit> Raycast(const Scene& scene, const Ray& ray, float maxDistance = kInfinity,
                                  int layerMask = kAllLayers);
// Every hit, nearest first.
std::vector<RaycastHit> RaycastAll(const Scene& scene, const Ray& ray, float maxDistance = kInfinity,
                                   int layerMask = kAllLayers);

}  // namespace engine::Physics
