#pragma once
// The stand a creation rests on: an invisible base that catches taps, a glass box, and "Ground", a
// one-layer grass matrix that follows the build size and continues the main matrix downward.
#include <optional>

#include "engine/Collider.h"
#include "engine/Component.h"
#include "model/ColorCode.h"

class BlockMatrix;

class Showcase : public engine::Component {
  public:
    // Names the showcase's children carry in scene data.
    static constexpr const char* kGlassBoxName = "Glass Box";
    static constexpr const char* kBaseName = "Base";
    static constexpr const char* kGroundName = "Ground";
    // The creation's main matrix sits on the object of this name beside the showcase.
    static constexpr const char* kMainMatrixName = "Blocks";

    engine::GameObject* glassBox = nullptr;
    engine::GameObject* baseBox = nullptr;
    BlockMatrix* ground = nullptr;
    BlockMatrix* mainMatrix = nullptr;  // found beside the showcase unless set before Start

    ::ColorCode GroundColor() const { return groundColor_; }

    void Awake() override;
    void Start() override;
    void Update() override;

    // A ray cast against the base's box collider only.
    std::optional<engine::RaycastHit> Raycast(const engine::Ray& ray) const;
    void ResetBlockMatrix();

  private:
    ::ColorCode groundColor_ = ::ColorCode::GrassBlock;
};
