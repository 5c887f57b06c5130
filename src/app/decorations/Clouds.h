#pragma once
// Drifting clouds around a scene: 22 copies of the cloud template, each somewhere 6 to 10 units out in
// a random direction, stretched 0.5 to 2 times per axis, circling the Y axis at 0.75 to 1.25 degrees a
// second. In the menu scene a cloud whose world z is below 102 is hidden, so none drifts in front of the
// start screen; in every other case a hidden cloud shows again.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class Clouds : public engine::Component {
  public:
    static constexpr int kCount = 22;
    static constexpr float kHiddenBelowZ = 102.0f;

    struct Cloud {
        engine::GameObject* cloud = nullptr;
        float rotationRate = 1.0f;
        engine::Vector3 startPosition{0.0f};
        float angle = 0.0f;
        engine::Vector3 axis{0.0f, 1.0f, 0.0f};
    };

    engine::GameObject* cloudTemplate = nullptr;  // a switched-off child, copied by its mesh and material
    std::vector<Cloud> clouds;

    void Start() override;
    void Update() override;
};
