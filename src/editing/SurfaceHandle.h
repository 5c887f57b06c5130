#pragma once
// A handle that drags an axis plane along its axis, one cell layer at a time. It slides on a rail (a long
// box collider on its first child) and receives the primary pointer's press, drag and release when its
// own collider is the first thing under the pointer. A tap toggles the plane; a drag shows it and moves it.
//
// The press goes to the first collider under the pointer that is not on "Ignore Raycast"; the planes'
// cross-section colliders belong there, so a plane drawn in front of a handle does not hide it.
//
// Scene contract: on layer "SceneGUI" (so the editor starts no tool on the same press), with a Collider,
// a MeshRenderer and a first child carrying a BoxCollider (the rail); `axis` and `surface` set by scene
// data. The axis plane it moves has followCamera false and the normal of `axis`, so the handle sits at
// coordinate -surface.Depth on its axis.
#include <memory>
#include <optional>

#include "editing/ActivitySurfaceFade.h"
#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/MeshRenderer.h"
#include "model/Axis.h"

class ActivitySurface;
class ActivitySurfaces;
class Creation;

class SurfaceHandle : public engine::Component {
  public:
    // Distance along the rail before a press counts as a drag.
    static constexpr float moveThreshhold = 0.1f;
    // Length of the rail along the handle's axis: longer than any view of the build cube.
    static constexpr float kRailLength = 50.0f;

    bool interaction = false;  // a press on this handle is in progress
    bool moving = false;       // the press has become a drag
    bool visibleBeforeInteraction = false;
    float dragOffset = 0.0f;  // rail coordinate of the press minus the handle's coordinate
    ::Axis axis = ::Axis::Y;
    ActivitySurface* surface = nullptr;   // not owned
    engine::BoxCollider* rail = nullptr;  // not owned; on the first child
    Creation* creation = nullptr;         // not owned
    bool visible = true;                  // handle enabled; its collider is enabled only while set
    std::shared_ptr<engine::Material> material;
    // Opacity over time (scene data); an empty curve at Start holds the material's own alpha.
    FadeCurve animationAlpha;

    ::Axis Axis() const { return axis; }

    void Start() override;
    // Keeps the handle on its plane, applies the fade and delivers the primary pointer's press, drag
    // and release.
    void Update() override;

    // Pointer steps, also callable directly.
    void OnMouseDown(engine::Vector2 screenPosition);
    void OnMouseDrag(engine::Vector2 screenPosition);
    void OnMouseUp();

    // The coordinate on `axis` where the main camera's ray through the point meets the rail.
    std::optional<float> RaycastRail(engine::Vector2 screenPosition);
    // The layer of the block editor's matrix that holds a coordinate, clamped into the volume.
    int GetIndex(float position) const;
    // Coordinate of the centre of a layer.
    float GetIndexPosition(int index) const;

  private:
    int MatrixSize() const;
    float HandleCoordinate() const;
    void SetHandleCoordinate(float value);
    bool PointerIsOnHandle(engine::Vector2 screenPosition) const;
    ActivitySurfaces* Surfaces() const;
    engine::Collider* ownCollider_ = nullptr;
};
