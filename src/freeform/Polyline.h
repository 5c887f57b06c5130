#pragma once
// One freeform tube: a chain of points with a radius each, swept with the outline of its shape and closed
// by bevelled caps. The surface is a flat-shaded triangle mesh that is also the tube's collider, so the
// freeform tools pick tubes by ray.
//
// Points stay in the world space of the moment they were drawn; the mesh is built in the object's frame
// at the moment of the rebuild. A new tube object sits at identity under the freeform editor, so the two
// agree while it is drawn; moving or turning the object afterwards moves the mesh without a rebuild.
//
// Scene contract: the object carries a MeshFilter, a MeshRenderer with the shape material and a
// MeshCollider (the template registered by RegisterTemplate has all three). Each tube draws with its own
// copy of the shape material, in the colour of its block kind, as the mesh exports colour it.
#include <memory>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Mesh.h"
#include "freeform/GeometryTemplates.h"
#include "model/ColorCode.h"
#include "model/FreeformShapeData.h"

namespace engine {
struct Material;
class MeshCollider;
class MeshFilter;
}  // namespace engine

class Polyline : public engine::Component {
  public:
    using PolylinePoint = ::PolylinePoint;
    using PolylineShape = GeometryTemplates::PolylineShape;
    using Triangles = GeometryTemplates::Triangles;

    // The object template of a tube, and the tag and layer its objects carry.
    static constexpr const char* kTemplateName = "Polyline Shape";
    static constexpr const char* kTag = "Polyline";
    static void RegisterTemplate();

    // From one point to the next.
    struct PolylineSegment {
        PolylinePoint a, b;
        // The outline's up direction along the segment: unit length and perpendicular to b - a once
        // recalculateVertices has run.
        engine::Vector3 seam{0.0f, 0.0f, 1.0f};
        std::vector<engine::Vector3> verticesAroundA, verticesAroundB;  // one per outline point

        // Keeps only the part of the seam perpendicular to the segment, then places the outline around
        // both ends. AddPoint starts each segment from the previous segment's seam, so the outline
        // follows the stroke without spinning around it.
        void recalculateVertices(const std::vector<engine::Vector3>& circuit);
    };

    void Awake() override;
    // Rebuilds the mesh once per frame, however many points were added during it.
    void LateUpdate() override;

    // Appends a point unless it lies closer than requiredDistance to the last one (exactly that far is
    // taken). A point on top of the last one is always dropped: the tube would have no direction there.
    void AddPoint(const engine::Vector3& position, float radius, float requiredDistance);
    // The end of drawing; nothing changes (the closing cap already sits at the last point).
    void Close() {}

    PolylineShape Shape() const { return shape; }
    // Takes the shape's template. The editor sets it before the first point; a later change rebuilds the
    // tube with the new outline, so one tube never mixes two. A value outside the enumeration is ignored.
    void SetShape(PolylineShape value);
    const std::vector<PolylinePoint>& PolylinePoints() const { return polylinePoints; }
    bool Selected() const { return selected; }
    void SetSelected(bool value) { selected = value; }
    ::ColorCode ColorCode() const { return colorCode; }
    // Also colours the tube's material.
    void SetColorCode(::ColorCode value);

    // The template's triangles turned so that +z points along `forward` and +y as near to `seam` as it can,
    // scaled by `radius` and moved to `position`.
    static Triangles MakeCap(const Triangles& capTemplate, const engine::Vector3& position,
                             const engine::Vector3& forward, const engine::Vector3& seam, float radius);

    // Opening cap, then per segment the joint to the previous segment and its own side, then the closing
    // cap; three vertices of its own per triangle (flat shading). The collider is handed the mesh again.
    void RefreshMesh();

    const GeometryTemplates::PolylineTemplate& Template() const { return *polylineTemplate; }
    const std::vector<PolylineSegment>& PolylineSegments() const { return polylineSegments; }
    const std::optional<Triangles>& OpeningCap() const { return openingCap; }
    const std::optional<Triangles>& ClosingCap() const { return closingCap; }
    const std::shared_ptr<engine::Mesh>& Mesh() const { return mesh; }
    bool Modified() const { return modified; }

  private:
    bool selected = false;
    ::ColorCode colorCode = ::ColorCode::ConcreteRed;
    PolylineShape shape = PolylineShape::Hexagon;
    // This tube's own choice of the shared templates; never shared state between tubes.
    const GeometryTemplates::PolylineTemplate* polylineTemplate =
        &GeometryTemplates::PolylineHexagonTemplate();
    std::shared_ptr<engine::Mesh> mesh;
    std::vector<PolylinePoint> polylinePoints;
    std::vector<PolylineSegment> polylineSegments;
    std::optional<Triangles> openingCap, closingCap;
    bool modified = false;
    engine::MeshFilter* meshFilter = nullptr;
    engine::MeshCollider* meshCollider = nullptr;
    std::shared_ptr<engine::Material> material;  // this tube's own, coloured by its kind
};
