#pragma once
// Where the creation stands in the AR view: looking for a plane, following the aim along a found plane,
// or put in place. The creation hangs under CreationParent, which is moved and scaled; while there is
// nowhere to put it, the parent is moved as far as a float goes, out of sight.
//
// The placing step: each frame that is not InPlace, the ray through the middle of the view is cast
// against the planes the AR service has found; on a hit the parent moves to the hit point, turned to face
// the viewer, and the state is PlacingAlongPlane. A soft shadow of the creation's footprint lies under
// it (the parent's child "Shadow"). PlaceCreation leaves it where it is.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

class ARCameraSession;
class Creation;

namespace engine {
class GameObject;
class MeshFilter;
namespace ui {
class Slider;
}
}  // namespace engine

class ARViewer : public engine::Component {
  public:
    enum class PositioningState : int32_t { LookingForPlane = 0, PlacingAlongPlane = 1, InPlace = 2 };

    // The find-a-surface instructions come again after this long without a plane.
    static constexpr float kFindPlaneAlertSeconds = 20.0f;

    engine::GameObject* CreationParent = nullptr;
    ::Creation* Creation = nullptr;
    ::ARCameraSession* arSession = nullptr;  // the camera's AR session
    engine::MeshFilter* shadow = nullptr;    // the soft shadow under the creation

    PositioningState positioningState() const { return positioningState_; }
    void SetPositioningState(PositioningState state) { positioningState_ = state; }
    float timeLookingForPlane() const { return timeLookingForPlane_; }

    void PlaceCreation();
    void ResetPosition();
    // The parent's scale is v * v in all three axes.
    void SetScale(engine::ui::Slider& slider);
    void SetScale(float value);
    // Whether a detected plane lies under the middle of the view; false without plane detection.
    bool RaycastPlane();
    void ShowFindPlaneInstructions();
    // Draws the shadow anew for the creation's current blocks (after a creation was loaded).
    void UpdateShadow();

    void Start() override;
    void Update() override;

  private:
    void FollowPlane();
    PositioningState positioningState_ = PositioningState::LookingForPlane;
    float timeLookingForPlane_ = 0.0f;
    bool hitValid_ = false;
    engine::Vector3 hitPoint_{0.0f};
};
