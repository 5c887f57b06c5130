/*
 * Linear scans over the scene's registered colliders: both casts share one eligibility test and
 * leave the geometry to each collider's own Raycast.
 */
#include "engine/Physics.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine::Physics {
namespace {
bool Eligible(const Collider* c, int layerMask) {
    return c->isActiveAndEnabled() && !c->gameObject().destroyed() &&
           (layerMask & (1 << c->gameObject().layer));
}
}  // namespace

std::optional<RaycastHit> Raycast(const Scene& scene, const Ray& ray, float maxDistance, int layerMask) {
    std::optional<RaycastHit> best;
    for (const Collider* c : scene.colliders()) {
        if (!Eligible(c, layerMask)) continue;
        // The best distance so far becomes the reach of the next cast: after a hit at 5, later
        // colliders are asked with 5 as their maximum, so a returned hit replaces the best.
        if (auto hit = c->Raycast(ray, best ? best->distance : maxDistance)) best = hit;
    }
    return best;
}

std::vector<RaycastHit> RaycastAll(const Scene& scene, const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    for (const Collider* c : scene.colliders())
        if (Eligible(c, layerMask))
            if (auto hit = c->Raycast(ray, maxDistance)) hits.push_back(*hit);
    std::sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace engine::Physics
