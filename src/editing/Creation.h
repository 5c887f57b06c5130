#pragma once
// The root component of one creation in a scene. It owns the creation's editor and plays the build-up
// animation, which empties the matrix and writes the blocks back over a few seconds while the creation
// turns once about its vertical axis.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "model/Block.h"
#include "model/ColorCode.h"

namespace engine {
class Transform;
}
class BlockEditor;
class Editor;
class FreeformTools;
class Showcase;

class Creation : public engine::Component {
  public:
    enum class AnimationStyle : int32_t {
        BlockByBlock = 0,
        LayerByLayer = 1,
        Diagonal = 2,
    };

    // Scene references; found on the own object and below it when scene code left them unset.
    ::Editor* editor = nullptr;
    ::Showcase* showcase = nullptr;

    AnimationStyle animationStyle = AnimationStyle::BlockByBlock;
    float animationDuration = 5.0f;  // seconds
    // The Space key starts the animation only in a development build of the app.
    bool playAnimationOnSpaceKey = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    ::Editor* Editor() const { return editor; }
    ::Showcase* Showcase() const { return showcase; }
    ::BlockEditor* BlockEditor() const;
    FreeformTools* FreeformEditor() const;

    // The first ancestor carrying a Creation, starting at the object's parent (the object itself is
    // not examined); nullptr at the root.
    static Creation* GetParentCreation(const engine::Transform& transform);

    void PlayAnimation();
    bool AnimationRunning() const { return animationRunning; }

  private:
    void AnimationStep();
    void RevealBlock(int index);
    void RevealLayer(int y);
    void RevealDiagonal(int index);
    void SetYaw(float degrees);

    // animationBlockMatrix[x][y][z], flattened.
    std::vector<::ColorCode> animationBlockMatrix;
    int animationSize = 0;
    std::vector<PositionBlock> animationBlockArray;
    bool animationRunning = false;
    float animationTime = 0.0f;
    int animationLastIndex = 0;
};
