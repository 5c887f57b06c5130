#pragma once
// Tubes on their own, in a scene with nothing else: objects made from the registered tube template at
// the scene root, frames to rebuild them, and the measures the tests take of their geometry.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "freeform/Polyline.h"

struct TubeScene {
    engine::Scene scene{"Tubes"};

    TubeScene() { Polyline::RegisterTemplate(); }

    Polyline& NewTube(PolylineShape shape = PolylineShape::Hexagon) {
        Polyline& tube = *scene.Instantiate(Polyline::kTemplateName).GetComponent<Polyline>();
        tube.SetShape(shape);
        return tube;
    }
    Polyline& Tube(const std::vector<engine::Vector3>& points, PolylineShape shape = PolylineShape::Hexagon,
                   float radius = 0.1f) {
        Polyline& tube = NewTube(shape);
        for (const engine::Vector3& p : points) tube.AddPoint(p, radius, 0.0f);
        return tube;
    }
    void Frame() { scene.RunFrame(1.0f / 60.0f); }

    static std::optional<engine::RaycastHit> Cast(const Polyline& tube, const engine::Vector3& from,
                                                  const engine::Vector3& towards) {
        return tube.GetComponent<engine::MeshCollider>()->Raycast(engine::Ray(from, towards - from),
                                                                  std::numeric_limits<float>::infinity());
    }
    // Distance of a point from the line through a and b.
    static float FromAxis(const engine::Vector3& p, const engine::Vector3& a, const engine::Vector3& b) {
        const engine::Vector3 d = glm::normalize(b - a);
        const engine::Vector3 v = p - a;
        return glm::length(v - glm::dot(v, d) * d);
    }
};
