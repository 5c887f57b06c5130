/*
 * Fills the shared face templates and converts named neighbour flags into the bit mask that
 * occlusion is looked up with. Initialize must run before a template is read, whereas the
 * occlusion tables are compile-time constants and need no setup. LoadNeighbors fills the flags
 * from a matrix, and GetAmbientOcclusions packs them and passes them to the mask overload.
 */
#include "model/BlockMesh.h"

#include <utility>

#include "model/BlockMatrix.h"

using engine::Vector3;

// The mesher copies the corners and normals once, on first use, so later changes to them would not
// reach its faces.
BlockMesh::FaceTemplate BlockMesh::PositiveX, BlockMesh::NegativeX, BlockMesh::PositiveY,
    BlockMesh::NegativeY, BlockMesh::PositiveZ, BlockMesh::NegativeZ;
// There is no lowered bottom face: a liquid's underside stays at height 0 and uses NegativeY.
BlockMesh::FaceTemplate BlockMesh::LiquidPositiveX, BlockMesh::LiquidNegativeX, BlockMesh::LiquidPositiveY,
    BlockMesh::LiquidPositiveZ, BlockMesh::LiquidNegativeZ;
bool BlockMesh::initialized = false;

BlockMesh::FaceTemplate BlockMesh::MakeMesh(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal,
                                            bool liquidSide) {
    // A lowered liquid side starts its texture a quarter down, so it is cut at the same height as the face.
    const float s = liquidSide ? 0.25f : 0.0f;
    // a and b get the texture's upper edge, so for side faces they must be the top corners.
    return {{a, b, c, d}, {{{0, s}, {1, s}, {1, 1}, {0, 1}}}, normal};
}

void BlockMesh::Initialize() {
    if (initialized) return;
    // Tied to the 0.25 in MakeMesh: 1 - 0.75 is the part of the texture cut off.
    const float h = 0.75f;  // liquid surface height
    // Corner order matters twice: triangle (a, b, c) winds counter-clockwise seen from outside,
    // and kOccluders lists its neighbours per corner in this same order. The lowered templates
    // keep it, so they share the occluder table.
    PositiveX = MakeMesh({1, 1, 0}, {1, 1, 1}, {1, 0, 1}, {1, 0, 0}, {1, 0, 0}, false);
    NegativeX = MakeMesh({0, 1, 1}, {0, 1, 0}, {0, 0, 0}, {0, 0, 1}, {-1, 0, 0}, false);
    PositiveY = MakeMesh({1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {0, 1, 0}, false);
    NegativeY = MakeMesh({1, 0, 1}, {0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {0, -1, 0}, false);
    PositiveZ = MakeMesh({1, 1, 1}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}, {0, 0, 1}, false);
    NegativeZ = MakeMesh({0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, -1}, false);
    LiquidPositiveX = MakeMesh({1, h, 0}, {1, h, 1}, {1, 0, 1}, {1, 0, 0}, {1, 0, 0}, true);
    LiquidNegativeX = MakeMesh({0, h, 1}, {0, h, 0}, {0, 0, 0}, {0, 0, 1}, {-1, 0, 0}, true);
    LiquidPositiveY = MakeMesh({1, h, 0}, {0, h, 0}, {0, h, 1}, {1, h, 1}, {0, 1, 0}, false);
    LiquidPositiveZ = MakeMesh({1, h, 1}, {0, h, 1}, {0, 0, 1}, {1, 0, 1}, {0, 0, 1}, true);
    LiquidNegativeZ = MakeMesh({0, h, 0}, {1, h, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, -1}, true);
    initialized = true;
}

namespace {

using block_mesh_detail::Offset;

// The named flags and their offsets, to turn the record into a mask.
constexpr std::pair<bool AmbientOccluders::*, Offset> kFlags[] = {
    {&AmbientOccluders::XpYp, {1, 1, 0}},     {&AmbientOccluders::XpZp, {1, 0, 1}},
    {&AmbientOccluders::XpYn, {1, -1, 0}},    {&AmbientOccluders::XpZn, {1, 0, -1}},
    {&AmbientOccluders::YpZp, {0, 1, 1}},     {&AmbientOccluders::XnYp, {-1, 1, 0}},
    {&AmbientOccluders::YpZn, {0, 1, -1}},    {&AmbientOccluders::XnZp, {-1, 0, 1}},
    {&AmbientOccluders::YnZp, {0, -1, 1}},    {&AmbientOccluders::XnYn, {-1, -1, 0}},
    {&AmbientOccluders::XnZn, {-1, 0, -1}},   {&AmbientOccluders::YnZn, {0, -1, -1}},
    {&AmbientOccluders::XpYpZp, {1, 1, 1}},   {&AmbientOccluders::XpYpZn, {1, 1, -1}},
    {&AmbientOccluders::XpYnZp, {1, -1, 1}},  {&AmbientOccluders::XpYnZn, {1, -1, -1}},
    {&AmbientOccluders::XnYpZp, {-1, 1, 1}},  {&AmbientOccluders::XnYpZn, {-1, 1, -1}},
    {&AmbientOccluders::XnYnZp, {-1, -1, 1}}, {&AmbientOccluders::XnYnZn, {-1, -1, -1}},
};

// For example, (1, 1, 0) gives 2 * 9 + 2 * 3 + 1 = 25; the highest bit is 26, so the mask fits in
// 32 bits.
constexpr int Bit(const Offset& o) {
    return BlockMesh::NeighborBit(o.dx, o.dy, o.dz);
}

}  // namespace

std::array<float, 4> BlockMesh::GetAmbientOcclusions(const AmbientOccluders& n, SignedAxis faceAxis) {
    // The six direct neighbours have no flag and stay 0 here, which is harmless as kOccluders
    // refers only to edges and corners. With XpYp alone set, corners a and b of a PosX face get
    // 5/6 and c and d get 1.
    uint32_t mask = 0;
    for (const auto& [flag, offset] : kFlags)
        if (n.*flag) mask |= 1u << Bit(offset);
    return GetAmbientOcclusions(mask, faceAxis);
}

void AmbientOccluders::LoadNeighbors(const BlockMatrix& m, int x, int y, int z) {
    // Neighbours outside the matrix, and not continued by a sibling, read as empty and do not
    // darken the face.
    LoadFrom(
        [&](int dx, int dy, int dz, bool sibling) { return m.GetActive(x + dx, y + dy, z + dz, sibling); });
}
