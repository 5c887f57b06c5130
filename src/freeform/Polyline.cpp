#include "freeform/Polyline.h"

#include <cmath>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "model/KindColors.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// Closer than this a point adds no direction to the stroke.
constexpr float kCoincident = 1e-6f;
// Below this sine of the angle between a seam and the stroke, the seam says nothing about "up".
constexpr float kParallelSine = 1e-4f;

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The unit part of a direction perpendicular to f: f x (seam x f), normalised. When the seam runs along f
// there is no such part; then the first world axis that does not is taken, so the outline still has an
// orientation (a stroke that starts along +z meets the initial seam (0, 0, 1)).
Vector3 PerpendicularPart(const Vector3& seam, const Vector3& f) {
    const float fLengthSquared = glm::dot(f, f);
    for (const Vector3& candidate : {seam, Vector3(0, 1, 0), Vector3(1, 0, 0)}) {
        const Vector3 up = glm::cross(f, glm::cross(candidate, f));
        const float length = glm::length(up);
        if (length > kParallelSine * fLengthSquared * glm::length(candidate)) return up / length;
    }
    return Vector3(0, 1, 0);
}

// The smallest turn that takes one direction to another, applied to a seam.
Vector3 TurnSeam(const Vector3& seam, const Vector3& from, const Vector3& to) {
    const Vector3 a = glm::normalize(from);
    const Vector3 b = glm::normalize(to);
    const Vector3 axis = glm::cross(a, b);
    const float sine = glm::length(axis);
    if (sine < 1e-7f) return seam;  // straight on, or straight back: nothing to turn about
    return glm::angleAxis(std::atan2(sine, glm::dot(a, b)), axis / sine) * seam;
}

// The seam a new segment starts from: the previous seam as it is, for the segment to keep its part across
// the new direction. A seam that runs along the new direction (a right-angle bend towards the seam) has
// no such part; it is turned with the stroke instead, which then leaves it across the new direction.
Vector3 CarrySeam(const Vector3& seam, const Vector3& from, const Vector3& to) {
    const float sine = glm::length(glm::cross(seam, to)) / (glm::length(seam) * glm::length(to));
    return sine < kParallelSine ? TurnSeam(seam, from, to) : seam;
}

Vector3 FaceNormal(const Vector3& t0, const Vector3& t1, const Vector3& t2) {
    const Vector3 n = glm::cross(t1 - t0, t2 - t0);
    const float length = glm::length(n);
    // The caps' degenerate triangles have no direction; they get none rather than NaN.
    return length > 0.0f ? n / length : Vector3(0.0f);
}

std::shared_ptr<engine::Material> ShapeMaterial() {
    static const std::shared_ptr<engine::Material> material = [] {
        auto m = std::make_shared<engine::Material>();
        m->name = "Shape";
        m->color = {0.92f, 0.92f, 0.92f, 1.0f};
        return m;
    }();
    return material;
}

}  // namespace

void Polyline::RegisterTemplate() {
    if (engine::Templates::Has(kTemplateName)) return;
    engine::Templates::Register(kTemplateName, [](engine::GameObject& object) {
        object.tag = kTag;
        object.layer = engine::Layers::Freeform;
        object.AddComponent<engine::MeshFilter>();
        object.AddComponent<engine::MeshRenderer>().materials.push_back(ShapeMaterial());
        object.AddComponent<engine::MeshCollider>();
        object.AddComponent<Polyline>();
    });
}

void Polyline::PolylineSegment::recalculateVertices(const std::vector<Vector3>& circuit) {
    const Vector3 f = b.position - a.position;
    seam = PerpendicularPart(seam, f);
    const Quaternion q = engine::LookRotation(f, seam);
    verticesAroundA.resize(circuit.size());
    verticesAroundB.resize(circuit.size());
    for (size_t i = 0; i < circuit.size(); ++i) {
        const Vector3 turned = q * circuit[i];
        verticesAroundA[i] = a.position + a.radius * turned;
        verticesAroundB[i] = b.position + b.radius * turned;
    }
}

void Polyline::Awake() {
    polylineTemplate = GeometryTemplates::GetPolylineTemplate(shape);
    mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Polyline mesh";
    meshFilter = GetComponent<engine::MeshFilter>();
    meshCollider = GetComponent<engine::MeshCollider>();
    if (meshFilter) meshFilter->mesh = mesh;
    // The template's material is shared by every tube; the colour is each tube's own.
    if (auto* renderer = GetComponent<engine::MeshRenderer>(); renderer && !renderer->materials.empty()) {
        material = std::make_shared<engine::Material>(*renderer->materials.front());
        renderer->materials.front() = material;
    }
    SetColorCode(::ColorCode::ConcreteRed);
}

void Polyline::SetColorCode(::ColorCode value) {
    colorCode = value;
    if (material) material->color = GetKindColor(value);
}

void Polyline::LateUpdate() {
    if (!modified) return;
    RefreshMesh();
    modified = false;
}

void Polyline::SetShape(PolylineShape value) {
    const GeometryTemplates::PolylineTemplate* chosen = GeometryTemplates::GetPolylineTemplate(value);
    if (!chosen) return;
    shape = value;
    polylineTemplate = chosen;
    if (polylinePoints.empty()) return;
    // Segments keep their outline points, so a new outline means laying the stroke again.
    std::vector<PolylinePoint> points = std::move(polylinePoints);
    polylinePoints.clear();
    polylineSegments.clear();
    for (const PolylinePoint& p : points) AddPoint(p.position, p.radius, 0.0f);
}

Polyline::Triangles Polyline::MakeCap(const Triangles& capTemplate, const Vector3& position,
                                      const Vector3& forward, const Vector3& seam, float radius) {
    const Quaternion q = engine::LookRotation(forward, seam);
    Triangles cap(capTemplate.size());
    for (size_t t = 0; t < capTemplate.size(); ++t)
        for (int corner = 0; corner < 3; ++corner)
            cap[t][corner] = position + radius * (q * capTemplate[t][corner]);
    return cap;
}

void Polyline::AddPoint(const Vector3& position, float radius, float requiredDistance) {
    if (!IsFinite(position) || !std::isfinite(radius)) return;
    const GeometryTemplates::PolylineTemplate& t = *polylineTemplate;
    const PolylinePoint p{position, radius};
    if (polylinePoints.empty()) {
        // A single point shows as a small lens facing along z.
        openingCap = MakeCap(t.openingCap, position, {0, 0, 1}, {0, 1, 0}, radius);
        closingCap = MakeCap(t.closingCap, position, {0, 0, 1}, {0, 1, 0}, radius);
    } else {
        const PolylinePoint& last = polylinePoints.back();
        const float distance = glm::distance(position, last.position);
        if (distance < requiredDistance || distance <= kCoincident) return;
        const Vector3 forward = position - last.position;
        Vector3 seam(0, 0, 1);
        if (!polylineSegments.empty()) {
            const PolylineSegment& previous = polylineSegments.back();
            seam = CarrySeam(previous.seam, previous.b.position - previous.a.position, forward);
        }
        PolylineSegment segment{last, p, seam, {}, {}};
        segment.recalculateVertices(t.pointCircuit);
        // The caps take the segment's seam, so that their outline meets the side rings exactly.
        if (polylinePoints.size() == 1)
            openingCap = MakeCap(t.openingCap, last.position, forward, segment.seam, last.radius);
        closingCap = MakeCap(t.closingCap, position, forward, segment.seam, radius);
        polylineSegments.push_back(std::move(segment));
    }
    polylinePoints.push_back(p);
    modified = true;
}

void Polyline::RefreshMesh() {
    if (!mesh) return;
    // While a tube is drawn its object sits at identity, so the corners usually need no carrying over.
    const engine::Matrix4x4 toLocal = transform().worldToLocalMatrix();
    const bool identity = toLocal == engine::Matrix4x4(1.0f);
    const glm::mat3 linear(toLocal);
    const Vector3 offset(toLocal[3]);
    const size_t outline = polylineTemplate->pointCircuit.size();
    const size_t joints = polylineSegments.empty() ? 0 : polylineSegments.size() - 1;
    const size_t triangles = (openingCap ? openingCap->size() : 0) + (closingCap ? closingCap->size() : 0) +
                             2 * outline * (polylineSegments.size() + joints);

    engine::Mesh::Data data = mesh->BeginEdit();
    data.vertices.clear();
    data.normals.clear();
    data.uv.clear();
    data.colors.clear();
    data.subMeshes.resize(1);
    std::vector<uint32_t>& indices = data.subMeshes[0];
    indices.clear();
    data.vertices.reserve(3 * triangles);
    data.normals.reserve(3 * triangles);
    indices.reserve(3 * triangles);
    engine::Bounds bounds;

    auto add = [&](const Vector3& w0, const Vector3& w1, const Vector3& w2) {
        const Vector3 t0 = identity ? w0 : linear * w0 + offset;
        const Vector3 t1 = identity ? w1 : linear * w1 + offset;
        const Vector3 t2 = identity ? w2 : linear * w2 + offset;
        const Vector3 n = FaceNormal(t0, t1, t2);
        for (const Vector3& corner : {t0, t1, t2}) {
            indices.push_back(static_cast<uint32_t>(data.vertices.size()));
            data.vertices.push_back(corner);
            data.normals.push_back(n);
            bounds.Encapsulate(corner);
        }
    };
    // Two triangles per outline edge between two rings of the outline.
    auto band = [&](const std::vector<Vector3>& from, const std::vector<Vector3>& to) {
        const size_t n = from.size();
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            add(from[i], from[j], to[j]);
            add(to[j], to[i], from[i]);
        }
    };

    if (openingCap)
        for (const auto& t : *openingCap) add(t[0], t[1], t[2]);
    for (size_t s = 0; s < polylineSegments.size(); ++s) {
        const PolylineSegment& segment = polylineSegments[s];
        if (s > 0) band(polylineSegments[s - 1].verticesAroundB, segment.verticesAroundA);
        band(segment.verticesAroundA, segment.verticesAroundB);
    }
    if (closingCap)
        for (const auto& t : *closingCap) add(t[0], t[1], t[2]);

    mesh->EndEdit(&bounds);
    // Handing the mesh over again makes the collider take the new shape.
    if (meshCollider) {
        meshCollider->SetSharedMesh(nullptr);
        meshCollider->SetSharedMesh(mesh);
    }
}
