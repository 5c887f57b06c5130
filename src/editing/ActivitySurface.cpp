/*
 * Keeps one working plane turned, drawn and faded, and answers where a ray meets it. Awake gives
 * the object its own material and mesh, which Update then uses unchecked, so Awake has to come
 * first. Each Update turns the plane, rebuilds the cross-section if the plane changed, then writes
 * the fade's alpha. The setters change only `plane`, so ray hits follow at once while the drawing
 * waits for the next Update or a RefreshMesh call.
 */
#include "editing/ActivitySurface.h"

#include <cmath>

#include "editing/ActivitySurfaceCreation.h"
#include "editing/ActivitySurfaceLayers.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "model/Geometry.h"

namespace {
bool IsFinite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

void ActivitySurface::Awake() {
    creation = ActivitySurfaceCreation::Find(transform());

    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (renderer && !renderer->materials.empty() && renderer->materials.front()) {
        material = std::make_shared<engine::Material>(*renderer->materials.front());
        renderer->materials.front() = material;
    } else {
        material = std::make_shared<engine::Material>();
    }
    // Read before the alpha is zeroed below; the other way round, the plane would fade in to 0 and
    // stay invisible.
    defaultAlphaValue = material->color.w;
    // Hidden until the first fade, whatever `visible` says.
    material->color.w = 0.0f;

    // A mesh of its own: the drawing is rebuilt every frame and must not change another plane's.
    mesh = std::make_shared<engine::Mesh>();
    mesh->name = "ActivitySurface";
    if (auto* filter = GetComponent<engine::MeshFilter>()) filter->mesh = mesh;

    plane = Plane(initialNormal, engine::Vector3(0.0f));
    // The faces come before the first mesh build, which cuts them with the plane; while they are
    // all zero no outline comes out.
    GenerateBoundingFaces();
    RefreshMesh();
}

void ActivitySurface::Update() {
    // Turning comes first, so the mesh built in this frame already has the new normal.
    FollowCamera();
    RefreshMeshIfMoved();
    material->color.w = animationAlpha.Evaluate(engine::Time::time());
}

void ActivitySurface::FollowCamera() {
    if (groundSurface) {
        SetNormal(engine::Vector3(0.0f, 1.0f, 0.0f));
        return;
    }
    if (!followCamera) return;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector3 position = camera->transform().position();
    // A camera at the centre has no direction to face.
    if (glm::length(position) <= 0.0f) return;
    const engine::Vector3 v = glm::normalize(position);
    // Only the normal changes, so the plane swings round the centre at a fixed depth: with
    // distance -0.5, turning from +z to +x moves its nearest point from (0, 0, 0.5) to (0.5, 0,
    // 0).
    SetNormal(forceRightAngles ? Utilities::GetClosestSignedAxisVector(v)
                               : Utilities::InverseCreationRotation(v));
}

void ActivitySurface::SetNormal(const engine::Vector3& value) {
    const engine::Vector3 n = glm::normalize(value);
    // Normalising a zero vector gives NaN; the old normal then stays, since a NaN would spread
    // into every later position and hit.
    if (IsFinite(n)) plane.normal = n;
}

Vector3i ActivitySurface::IndexPosition() const {
    const engine::Vector3 p = Position();
    // For size 16, normal (0, 1, 0) and distance -0.5, the position (0, 0.5, 0) gives layers (8,
    // 12, 8); only the component along the normal tells the plane's layer.
    return {GetCoordinate(p.x), GetCoordinate(p.y), GetCoordinate(p.z)};
}

int ActivitySurface::GetCoordinate(float position) const {
    return ActivitySurfaceLayers::LayerIndex(position, MatrixSize());
}

int ActivitySurface::MatrixSize() const {
    return ActivitySurfaceCreation::MatrixSize(creation);
}

void ActivitySurface::SetVisible(bool value) {
    if (value == visible) return;
    visible = value;
    AnimateAlpha(visible ? defaultAlphaValue : 0.0f, kFadeDuration);
}

void ActivitySurface::AnimateAlpha(float targetAlphaValue, float duration) {
    const float now = engine::Time::time();
    // Starting from the alpha on screen lets a fade be reversed halfway without a jump.
    const float current = material ? material->color.w : 0.0f;
    animationAlpha = FadeCurve::EaseInOut(now, current, now + duration, targetAlphaValue);
}

void ActivitySurface::PlaceAlongAxis(const engine::Vector3& a, const engine::Vector3& b) {
    const engine::Camera* camera = engine::Camera::main();
    const engine::Vector3 cam = camera ? camera->transform().position() : engine::Vector3(0.0f);
    const engine::Vector3 c = glm::cross(b - a, cam);
    // With the line pointing at the camera there is no best plane; the old normal is kept then.
    SetNormal(Utilities::CalculateNormal(a, b, c));
    // The position goes last because the distance is computed from the current normal; set
    // earlier, the plane would no longer pass through b after turning.
    SetPosition(b);
}

std::optional<engine::Vector3> ActivitySurface::Raycast(const engine::Ray& ray, bool onlyWithinBounds) const {
    const auto enter = plane.Raycast(ray);
    if (!enter) return std::nullopt;
    const engine::Vector3 point = ray.GetPoint(*enter);
    if (onlyWithinBounds && !Utilities::WithinUnitCube(point, kBoundsMargin)) return std::nullopt;
    return point;
}

std::optional<engine::Vector3> ActivitySurface::Raycast(engine::Vector2 screenPosition,
                                                        bool onlyWithinBounds) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    return Raycast(camera->ScreenPointToRay(screenPosition), onlyWithinBounds);
}

void ActivitySurface::RefreshMeshIfMoved() {
    // The comparison is exact, so even a tiny move rebuilds the mesh.
    if (meshPlane_ && meshPlane_->normal == plane.normal && meshPlane_->distance == plane.distance) return;
    RefreshMesh();
}

void ActivitySurface::RefreshMesh() {
    meshPlane_ = plane;
    ActivitySurfaceCrossSection::Polygon polygon = ActivitySurfaceCrossSection::Build(faces, plane);
    mesh->Clear();
    mesh->SetVertices(std::move(polygon.vertices));
    mesh->SetNormals(std::move(polygon.normals));
    mesh->SetSubMeshCount(1);
    mesh->SetTriangles(std::move(polygon.triangles), 0);
    if (auto* collider = GetComponent<engine::MeshCollider>()) collider->SetSharedMesh(mesh);
}
