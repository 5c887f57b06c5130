#include "model/BlockMesh.h"

#include "model/BlockMatrix.h"

using engine::Vector3;

BlockMesh::FaceTemplate BlockMesh::PositiveX, BlockMesh::NegativeX, BlockMesh::PositiveY, BlockMesh::NegativeY,
    BlockMesh::PositiveZ, BlockMesh::NegativeZ;
BlockMesh::FaceTemplate BlockMesh::LiquidPositiveX, BlockMesh::LiquidNegativeX, BlockMesh::LiquidPositiveY,
    BlockMesh::LiquidPositiveZ, BlockMesh::LiquidNegativeZ;
bool BlockMesh::initialized = false;

BlockMesh::FaceTemplate BlockMesh::MakeMesh(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal,
                                            bool liquidSide) {
    // A lowered liquid side starts its texture a quarter down, so it is cut at the same height as the face.
    const float s = liquidSide ? 0.25f : 0.0f;
    return {{a, b, c, d}, {{{0, s}, {1, s}, {1, 1}, {0, 1}}}, normal};
}

void BlockMesh::Initialize() {
    if (initialized) return;
    const float h = 0.75f;  // liquid surface height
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
using Flag = bool AmbientOccluders::*;
using O = AmbientOccluders;
// Per face (SignedAxis order) and vertex a..d: the two edge neighbours and the corner on that vertex's
// outer side.
constexpr Flag kOccluders[6][4][3] = {
    // PosX
    {{&O::XpYp, &O::XpZn, &O::XpYpZn},
     {&O::XpYp, &O::XpZp, &O::XpYpZp},
     {&O::XpZp, &O::XpYn, &O::XpYnZp},
     {&O::XpYn, &O::XpZn, &O::XpYnZn}},
    // PosY
    {{&O::XpYp, &O::YpZn, &O::XpYpZn},
     {&O::YpZn, &O::XnYp, &O::XnYpZn},
     {&O::XnYp, &O::YpZp, &O::XnYpZp},
     {&O::YpZp, &O::XpYp, &O::XpYpZp}},
    // PosZ
    {{&O::XpZp, &O::YpZp, &O::XpYpZp},
     {&O::YpZp, &O::XnZp, &O::XnYpZp},
     {&O::XnZp, &O::YnZp, &O::XnYnZp},
     {&O::YnZp, &O::XpZp, &O::XpYnZp}},
    // NegX
    {{&O::XnZp, &O::XnYp, &O::XnYpZp},
     {&O::XnYp, &O::XnZn, &O::XnYpZn},
     {&O::XnZn, &O::XnYn, &O::XnYnZn},
     {&O::XnZp, &O::XnYn, &O::XnYnZp}},
    // NegY
    {{&O::XpYn, &O::YnZp, &O::XpYnZp},
     {&O::YnZp, &O::XnYn, &O::XnYnZp},
     {&O::XnYn, &O::YnZn, &O::XnYnZn},
     {&O::YnZn, &O::XpYn, &O::XpYnZn}},
    // NegZ
    {{&O::XnZn, &O::YpZn, &O::XnYpZn},
     {&O::YpZn, &O::XpZn, &O::XpYpZn},
     {&O::XpZn, &O::YnZn, &O::XpYnZn},
     {&O::XnZn, &O::YnZn, &O::XnYnZn}},
};
}  // namespace

std::array<float, 4> BlockMesh::GetAmbientOcclusions(const AmbientOccluders& n, SignedAxis faceAxis) {
    const int axis = static_cast<int>(faceAxis);
    if (axis < 0 || axis > 5) return {0, 0, 0, 0};
    std::array<float, 4> out{};
    for (int v = 0; v < 4; ++v) {
        const auto& f = kOccluders[axis][v];
        out[v] = GetAmbientOcclusion(n.*f[0], n.*f[1], n.*f[2]);
    }
    return out;
}

void AmbientOccluders::LoadNeighbors(const BlockMatrix& m, int x, int y, int z) {
    LoadFrom([&](int dx, int dy, int dz, bool sibling) { return m.GetActive(x + dx, y + dy, z + dz, sibling); });
}
