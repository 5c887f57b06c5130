/*
 * Turns pointer movement along a rail into the depth of an axis plane, one layer at a time. Update
 * first places the handle from the plane's depth and then passes the pointer's state to the press,
 * drag and release steps. The press stores an offset and the plane's visibility; the drag turns a
 * rail hit into a layer centre and writes it to handle and plane with opposite signs; the release
 * uses the stored visibility to finish a tap. The steps share `interaction` and `moving`, so a
 * drag or release without a successful press does nothing.
 */
#include "editing/SurfaceHandle.h"

#include <cmath>

#include "editing/ActivitySurface.h"
#include "editing/ActivitySurfaceCreation.h"
#include "editing/ActivitySurfaceLayers.h"
#include "editing/ActivitySurfaces.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Layers.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace {
int Index(::Axis axis) {
    return static_cast<int>(axis);
}
}  // namespace

void SurfaceHandle::Start() {
    creation = ActivitySurfaceCreation::Find(transform());
    ownCollider_ = GetComponent<engine::Collider>();

    if (transform().childCount() > 0)
        rail = transform().GetChild(0).gameObject().GetComponent<engine::BoxCollider>();
    if (rail) {
        // Only the component along `axis` is stretched, so `axis` must be set before Start runs.
        rail->size[Index(axis)] = kRailLength;
        // Only RaycastRail may see the rail; left on, it would cover a whole line of the screen for
        // every other cast.
        rail->enabled = false;
    }

    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (renderer && !renderer->materials.empty() && renderer->materials.front()) {
        // The handle fades its own copy of the material; writing alpha to the original would also
        // fade other objects that share it.
        material = std::make_shared<engine::Material>(*renderer->materials.front());
        renderer->materials.front() = material;
    }
    if (animationAlpha.empty() && material) animationAlpha = FadeCurve::Constant(material->color.w);
}

void SurfaceHandle::Update() {
    if (ownCollider_) ownCollider_->enabled = visible;
    if (surface) SetHandleCoordinate(-surface->Depth());
    if (material) material->color.w = animationAlpha.Evaluate(engine::Time::time());

    const engine::Vector2 pointer = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        if (PointerIsOnHandle(pointer)) OnMouseDown(pointer);
    } else if (interaction && engine::Input::GetMouseButton(0)) {
        OnMouseDrag(pointer);
    }
    // This test stands apart from the chain above, so a press and release within the same frame
    // are both handled.
    if (interaction && engine::Input::GetMouseButtonUp(0)) OnMouseUp();
}

bool SurfaceHandle::PointerIsOnHandle(engine::Vector2 screenPosition) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !ownCollider_ || !ownCollider_->isActiveAndEnabled()) return false;
    // Like any pointer press on a collider: objects on "Ignore Raycast" (such as the planes' own
    // cross-sections) never take it.
    const int mask = ~engine::Layers::Mask(engine::Layers::IgnoreRaycast);
    const auto hit = engine::Physics::Raycast(gameObject().scene(), camera->ScreenPointToRay(screenPosition),
                                              engine::Physics::kInfinity, mask);
    return hit && hit->collider == ownCollider_;
}

void SurfaceHandle::OnMouseDown(engine::Vector2 screenPosition) {
    const auto railCoordinate = RaycastRail(screenPosition);
    if (!railCoordinate) return;
    interaction = true;
    moving = false;
    // Keeping the offset stops the handle from jumping to the pointer. With the handle at 2.0 and
    // a press at 2.3 the offset is 0.3, so a later hit at 3.3 means position 3.0.
    dragOffset = *railCoordinate - HandleCoordinate();
    // Read before the lines below change visibility, since OnMouseUp toggles from this value.
    visibleBeforeInteraction = surface && surface->Visible();
    if (ActivitySurfaces* surfaces = Surfaces()) surfaces->HideSurfaces(surface);
    if (surface) surface->SetVisible(true);
}

void SurfaceHandle::OnMouseDrag(engine::Vector2 screenPosition) {
    if (!interaction) return;
    const auto railCoordinate = RaycastRail(screenPosition);
    if (!railCoordinate) return;
    const float position = *railCoordinate - dragOffset;
    // The threshold only decides when a press becomes a drag; once `moving` is set, smaller steps
    // count too.
    if (std::abs(position - HandleCoordinate()) > moveThreshhold)
        moving = true;
    else if (!moving)
        return;
    // Going to a layer index and back snaps the position to the centre of a layer inside the
    // volume.
    const float snapped = GetIndexPosition(GetIndex(position));
    SetHandleCoordinate(snapped);
    if (surface) surface->SetDepth(-snapped);
}

void SurfaceHandle::OnMouseUp() {
    // A release without a press that reached the rail has no earlier visibility to toggle from.
    if (!interaction) return;
    // The press has already shown the plane, so a tap sets the opposite of the earlier state: a
    // hidden plane stays shown and a visible one is hidden.
    if (!moving && surface) surface->SetVisible(!visibleBeforeInteraction);
    interaction = false;
    moving = false;
}

std::optional<float> SurfaceHandle::RaycastRail(engine::Vector2 screenPosition) {
    const engine::Camera* camera = engine::Camera::main();
    if (!rail || !camera) return std::nullopt;
    rail->enabled = true;
    // The ray is tested against the rail alone, so objects in front of it don't interrupt a drag.
    const auto hit = rail->Raycast(camera->ScreenPointToRay(screenPosition), engine::Physics::kInfinity);
    rail->enabled = false;
    if (!hit) return std::nullopt;
    return hit->point[Index(axis)];
}

int SurfaceHandle::GetIndex(float position) const {
    return ActivitySurfaceLayers::LayerIndex(position, MatrixSize());
}

float SurfaceHandle::GetIndexPosition(int index) const {
    return ActivitySurfaceLayers::LayerCenter(index, MatrixSize());
}

int SurfaceHandle::MatrixSize() const {
    return ActivitySurfaceCreation::MatrixSize(creation);
}

float SurfaceHandle::HandleCoordinate() const {
    return transform().position()[Index(axis)];
}

void SurfaceHandle::SetHandleCoordinate(float value) {
    engine::Vector3 position = transform().position();
    position[Index(axis)] = value;
    transform().SetPosition(position);
}

ActivitySurfaces* SurfaceHandle::Surfaces() const {
    // A set among the parents wins; otherwise the scene is searched for the set that lists this
    // plane. Null entries are skipped, so a handle without a plane matches none.
    if (auto* own = gameObject().GetComponentInParent<ActivitySurfaces>()) return own;
    for (ActivitySurfaces* set : gameObject().scene().FindObjectsOfType<ActivitySurfaces>(true))
        for (const ActivitySurface* s : set->activitySurfaces)
            if (s && s == surface) return set;
    return nullptr;
}
