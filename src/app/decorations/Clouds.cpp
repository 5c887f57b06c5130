/*
 * Makes a ring of cloud objects from one template at start and moves them along circles each
 * frame. Each cloud keeps its start position and a growing angle, and Update derives its place
 * from those two. Without a template that has both a mesh filter and a renderer, no clouds are
 * made and Update has nothing to do.
 */
#include "app/decorations/Clouds.h"

#include <glm/gtc/quaternion.hpp>

#include "app/shell/SceneServices.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

void Clouds::Start() {
    if (!cloudTemplate) return;
    const auto* filter = cloudTemplate->GetComponent<engine::MeshFilter>();
    const auto* renderer = cloudTemplate->GetComponent<engine::MeshRenderer>();
    if (!filter || !renderer) return;
    engine::Scene& scene = gameObject().scene();
    for (int i = 0; i < kCount; ++i) {
        engine::GameObject& object = scene.CreateGameObject("Cloud", &transform());
        object.layer = cloudTemplate->layer;
        object.AddComponent<engine::MeshFilter>().mesh = filter->mesh;
        auto& drawn = object.AddComponent<engine::MeshRenderer>();
        drawn.materials = renderer->materials;
        drawn.castShadows = renderer->castShadows;
        drawn.receiveShadows = renderer->receiveShadows;
        Cloud cloud;
        cloud.cloud = &object;
        // The random direction has length 1, so the factor is the distance from this object, whose
        // child the cloud is.
        cloud.startPosition = engine::Random::Range(6.0f, 10.0f) * engine::Random::OnUnitSphere();
        object.transform().localPosition = cloud.startPosition;
        object.transform().localScale =
            cloudTemplate->transform().localScale * engine::Vector3(engine::Random::Range(0.5f, 2.0f),
                                                                    engine::Random::Range(0.5f, 2.0f),
                                                                    engine::Random::Range(0.5f, 2.0f));
        cloud.rotationRate = engine::Random::Range(0.75f, 1.25f);
        clouds.push_back(cloud);
    }
}

void Clouds::Update() {
    const bool menu = engine::SceneManager::activeSceneBuildIndex() == 0;
    for (Cloud& c : clouds) {
        c.angle += engine::Time::deltaTime() * c.rotationRate;
        // The start position is turned by the whole angle, not the last position by a small step,
        // so rounding errors do not build up and the radius holds. At rate 0.75, 100 seconds make
        // 75 degrees.
        c.cloud->transform().localPosition = glm::angleAxis(glm::radians(c.angle), c.axis) * c.startPosition;
        // Tests the world position, so it has to follow the move above. A hidden cloud keeps
        // moving, since this component drives it, and can therefore come back.
        if (menu && c.cloud->transform().position().z < kHiddenBelowZ)
            c.cloud->SetActive(false);
        else if (!c.cloud->activeSelf())
            c.cloud->SetActive(true);
    }
}
