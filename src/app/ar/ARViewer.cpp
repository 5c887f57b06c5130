/*
 * Moves the creation's parent along the surface under the aim until it is put in place. Each frame
 * that is not InPlace starts again from LookingForPlane and is raised to PlacingAlongPlane by a
 * hit, so a lost plane needs no handling of its own. PlaceCreation and ResetPosition only switch
 * the state, and the next Update acts on it.
 */
#include "app/ar/ARViewer.h"

#include <cmath>
#include <limits>

#include "app/ar/ARCameraSession.h"
#include "app/ar/ContactShadow.h"
#include "app/localisation/Language.h"
#include "app/shell/SceneServices.h"
#include "editing/BlockEditor.h"
#include "editing/Creation.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Time.h"
#include "engine/ui/Slider.h"

namespace {

// Just above the surface, in the creation's units, so the shadow never sinks into it.
constexpr float kShadowLift = 0.01f;

}  // namespace

void ARViewer::PlaceCreation() {
    positioningState_ = PositioningState::InPlace;
}

void ARViewer::ResetPosition() {
    positioningState_ = PositioningState::LookingForPlane;
}

void ARViewer::SetScale(engine::ui::Slider& slider) {
    SetScale(slider.value());
}

void ARViewer::SetScale(float value) {
    // Squaring gives finer control at small sizes: 0.5 scales to 0.25, 1 stays 1 and 2 becomes 4.
    if (CreationParent) CreationParent->transform().localScale = engine::Vector3(value * value);
}

bool ARViewer::RaycastPlane() {
    // Cleared first so that a miss cannot leave an old hit marked valid; hitPoint_ itself keeps
    // its last value.
    hitValid_ = false;
    if (!arSession) return false;
    if (const auto hit = arSession->Raycast(arSession->ScreenCentre())) {
        hitPoint_ = hit->point;
        hitValid_ = true;
    }
    return hitValid_;
}

void ARViewer::ShowFindPlaneInstructions() {
    ::Language* language = Utilities::Language();
    auto text = [language](const char* key) {
        return language ? language->GetString(key) : std::string(key);
    };
    Utilities::Alert(text("find_a_surface"), text("find_a_surface_detailed"));
}

void ARViewer::UpdateShadow() {
    if (!shadow) return;
    const ::BlockEditor* blocks = Creation ? Creation->BlockEditor() : nullptr;
    shadow->mesh =
        blocks ? app::ContactShadowMesh(blocks->GetActiveBlocks(), blocks->Size(), kShadowLift) : nullptr;
}

void ARViewer::Start() {
    UpdateShadow();
}

void ARViewer::Update() {
    if (positioningState_ != PositioningState::InPlace) {
        positioningState_ = PositioningState::LookingForPlane;
        constexpr float kFar = std::numeric_limits<float>::max();
        // Parked far away before the cast, so a miss leaves it there and a hit brings it back
        // within the same frame.
        if (CreationParent) CreationParent->transform().SetPosition(engine::Vector3(kFar));
        FollowPlane();
    }
    if (positioningState_ == PositioningState::LookingForPlane) {
        timeLookingForPlane_ += engine::Time::deltaTime();
        if (timeLookingForPlane_ > kFindPlaneAlertSeconds) {
            ShowFindPlaneInstructions();
            // Starting from zero again makes the alert repeat at the same interval while no plane
            // is found.
            timeLookingForPlane_ = 0.0f;
        }
    } else {
        timeLookingForPlane_ = 0.0f;
    }
}

void ARViewer::FollowPlane() {
    if (!RaycastPlane() || !CreationParent) return;
    positioningState_ = PositioningState::PlacingAlongPlane;
    CreationParent->transform().SetPosition(hitPoint_);
    // Its front (the editor camera looks at it along +z) turned towards the viewer, upright.
    if (const engine::Camera* camera = engine::Camera::main()) {
        // With the camera at (0, 1.5, 2) and the hit at the origin, this becomes (0, 0, 2) once
        // flattened, and the parent's +z looks along (0, 0, -1).
        engine::Vector3 towards = camera->transform().position() - hitPoint_;
        towards.y = 0.0f;
        // Straight above the hit point there is no direction to normalise, so the last rotation
        // stays.
        if (glm::length(towards) > 1e-4f)
            CreationParent->transform().SetRotation(engine::LookRotation(-glm::normalize(towards)));
    }
}
