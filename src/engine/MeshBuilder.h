#pragma once
// Builds small hand-made meshes from triangles and boxes with vertex colours: backdrops, glass boxes,
// furniture. Front faces follow the engine's rule (clockwise as seen), with normals pointing towards the
// side they are seen from.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Mesh.h"

namespace engine {

struct MeshBuilder {
    std::vector<Vector3> vertices, normals;
    std::vector<Color> colours;
    std::vector<std::vector<uint32_t>> subMeshes{1};  // triangles go into the last one

    // A triangle seen from the side `towardsViewer` points to: it is wound so that it faces there.
    void Triangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& towardsViewer,
                  const Color& ca, const Color& cb, const Color& cc);
    // A box from `lo` to `hi`, faces outward.
    void Box(const Vector3& lo, const Vector3& hi, const Color& colour);
    // The mesh of everything added so far.
    std::shared_ptr<Mesh> Finish(const char* name);
};

}  // namespace engine
