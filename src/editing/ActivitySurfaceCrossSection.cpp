/*
 * Builds the drawing of a plane cut through a cube. GenerateBoundingFaces supplies the cube's
 * faces, EdgePoints finds where the plane crosses the edges of one face, and Build joins those
 * points into outline segments and fans them to the plane's centre point. A plane that misses the
 * cube yields an empty polygon.
 */
#include "editing/ActivitySurfaceCrossSection.h"

#include "model/Geometry.h"

namespace ActivitySurfaceCrossSection {

Faces GenerateBoundingFaces() {
    const float s = kFaceHalfSize;
    const Face front = {engine::Vector3(-s, -s, s), engine::Vector3(-s, s, s), engine::Vector3(s, s, s),
                        engine::Vector3(s, -s, s)};
    const std::array<engine::Vector3, 6> turns = {engine::Vector3(0, 0, 0),   engine::Vector3(90, 0, 0),
                                                  engine::Vector3(180, 0, 0), engine::Vector3(270, 0, 0),
                                                  engine::Vector3(0, 90, 0),  engine::Vector3(0, 270, 0)};
    Faces faces{};
    for (size_t f = 0; f < faces.size(); ++f) {
        const engine::Quaternion q = engine::Euler(turns[f]);
        for (size_t c = 0; c < 4; ++c) faces[f][c] = q * front[c];
    }
    return faces;
}

namespace {
std::vector<engine::Vector3> EdgePoints(const Face& face, const Plane& plane) {
    std::vector<engine::Vector3> points;
    for (size_t j = 0; j < face.size(); ++j) {
        const engine::Vector3& from = face[j];
        const engine::Vector3& to = face[(j + 1) % face.size()];
        const engine::Ray edge(from, to - from);
        if (const auto enter = plane.Raycast(edge)) {
            // The ray runs on past the edge's end, so the cube test drops crossings beyond it: on
            // an edge along x, a plane at x = 0.5 counts, one at x = 1.2 does not.
            const engine::Vector3 point = edge.GetPoint(*enter);
            if (Utilities::WithinUnitCube(point, kEdgeMargin)) points.push_back(point);
        }
    }
    return points;
}
}  // namespace

Polygon Build(const Faces& faces, const Plane& plane) {
    Polygon polygon;
    const engine::Vector3 centre = plane.ClosestPointToOrigin();
    auto emit = [&](const engine::Vector3& v) {
        // The index is taken before the vertex is added, so it names that vertex. Vertices are not
        // shared: the plane z = 0 crosses four faces, giving 4 segments, 8 triangles and 24
        // vertices.
        polygon.triangles.push_back(static_cast<uint32_t>(polygon.vertices.size()));
        polygon.vertices.push_back(v);
        polygon.normals.push_back(plane.normal);
    };
    for (const Face& face : faces) {
        const std::vector<engine::Vector3> points = EdgePoints(face, plane);
        for (size_t i = 1; i < points.size(); ++i) {
            const engine::Vector3& p0 = points[i - 1];
            const engine::Vector3& p1 = points[i];
            emit(p0), emit(p1), emit(centre);
            // The same triangle in reverse winding, for viewing from behind; it keeps the plane's
            // normal.
            emit(centre), emit(p1), emit(p0);
            ++polygon.segmentCount;
        }
    }
    return polygon;
}

}  // namespace ActivitySurfaceCrossSection
