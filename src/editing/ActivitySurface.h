#pragma once
// A working plane: when shown, the editor projects the pointer onto it instead of onto blocks, so a
// touch can act in mid-air. It is drawn as its translucent cross-section with the build cube, turns
// towards the camera while `followCamera` is set, and fades in and out.
//
// Scene contract: on an object below the creation's root, with a MeshFilter, a MeshRenderer (its first
// material is copied, so fading one plane leaves the others alone) and a MeshCollider that is given the
// cross-section mesh. Scene data sets the public fields before Awake.
#include <array>
#include <memory>
#include <optional>

#include "editing/ActivitySurfaceCrossSection.h"
#include "editing/ActivitySurfaceFade.h"
#include "editing/ActivitySurfacePlane.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/MeshRenderer.h"
#include "model/Vector3i.h"

class Creation;

class ActivitySurface : public engine::Component {
  public:
    static constexpr float kFadeDuration = 0.25f;
    // How far outside the build cube a hit still counts with `onlyWithinBounds`.
    static constexpr float kBoundsMargin = 0.001f;

    // While following the camera, snap the normal to the nearest signed axis.
    bool forceRightAngles = false;
    // Turn the normal towards the camera every frame (off for the axis planes, and for the free plane
    // during an extrusion).
    bool followCamera = true;
    engine::Vector3 initialNormal{0.0f, 0.0f, 1.0f};
    // Opacity when shown; taken from the renderer's material in Awake.
    float defaultAlphaValue = 0.0f;
    // Read and written through Visible/SetVisible, which also fade.
    bool visible = false;
    FadeCurve animationAlpha;
    Plane plane;
    // Keeps the normal at (0, 1, 0).
    bool groundSurface = false;
    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<engine::Material> material;
    Creation* creation = nullptr;  // not owned
    ActivitySurfaceCrossSection::Faces faces{};

    void Awake() override;
    // Follows the camera, rebuilds the drawing and applies the fade.
    void Update() override;

    engine::Vector3 Normal() const { return plane.normal; }
    void SetNormal(const engine::Vector3& value);  // normalised first; the distance stays
    float Depth() const { return plane.distance; }
    void SetDepth(float value) { plane.distance = value; }
    // The plane point nearest the centre; setting keeps the normal and moves the plane through `value`.
    engine::Vector3 Position() const { return plane.ClosestPointToOrigin(); }
    void SetPosition(const engine::Vector3& value) { plane.SetNormalAndPosition(plane.normal, value); }
    // The cell layer of each component of Position.
    Vector3i IndexPosition() const;
    // The layer of the main matrix that holds a coordinate, clamped into the volume.
    int GetCoordinate(float position) const;

    bool Visible() const { return visible; }
    // No effect when unchanged; otherwise fades to defaultAlphaValue (shown) or 0 (hidden).
    void SetVisible(bool value);
    // Replaces the fade by one from the current alpha, now, to `targetAlphaValue` after `duration`.
    void AnimateAlpha(float targetAlphaValue, float duration);
    // The plane through b that contains the line through a and b and faces the camera as far as it can.
    void PlaceAlongAxis(const engine::Vector3& a, const engine::Vector3& b);
    bool GroundSurface() const { return groundSurface; }

    // Where the ray meets the plane in front of its origin; with `onlyWithinBounds` only inside the
    // build cube (within kBoundsMargin).
    std::optional<engine::Vector3> Raycast(const engine::Ray& ray, bool onlyWithinBounds) const;
    // The same with the main camera's ray through a screen point; a miss without a main camera.
    std::optional<engine::Vector3> Raycast(engine::Vector2 screenPosition, bool onlyWithinBounds) const;

    void RefreshMesh();
    void GenerateBoundingFaces() { faces = ActivitySurfaceCrossSection::GenerateBoundingFaces(); }

  private:
    int MatrixSize() const;
    void FollowCamera();
    // Rebuilds the cross-section only when the plane moved since the last build: a still plane costs no
    // mesh upload.
    void RefreshMeshIfMoved();
    std::optional<Plane> meshPlane_;
};
