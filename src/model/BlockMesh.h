#pragma once
// Face templates and ambient occlusion of the chunk mesher. Every face is one quad a, b, c, d in cell
// units with the cell corner at the origin; triangles (0, 1, 2) and (2, 3, 0).
#include <array>
#include <cstdint>

#include "engine/Math.h"
#include "model/Axis.h"

class BlockMatrix;

// True where the neighbour at that offset is not empty; the name gives the offset (Xp = x + 1, Xn = x - 1,
// an absent letter = 0).
struct AmbientOccluders {
    bool XpYp = false, XpZp = false, XpYn = false, XpZn = false, YpZp = false, XnYp = false;
    bool YpZn = false, XnZp = false, YnZp = false, XnYn = false, XnZn = false, YnZn = false;
    bool XpYpZp = false, XpYpZn = false, XpYnZp = false, XpYnZn = false;
    bool XnYpZp = false, XnYpZn = false, XnYnZp = false, XnYnZn = false;

    // Offsets that change y read across the seam into the sibling matrix; the four that do not, do not.
    void LoadNeighbors(const BlockMatrix& blockMatrix, int x, int y, int z);
    // The same from any source `active(dx, dy, dz, readsSibling)`.
    template <class ActiveAt>
    void LoadFrom(ActiveAt&& active);
};

struct BlockMesh {
    struct FaceTemplate {
        std::array<engine::Vector3, 4> vertices;
        std::array<engine::Vector2, 4> uv;
        engine::Vector3 normal;
    };

    static FaceTemplate PositiveX, NegativeX, PositiveY, NegativeY, PositiveZ, NegativeZ;
    static FaceTemplate LiquidPositiveX, LiquidNegativeX, LiquidPositiveY, LiquidPositiveZ, LiquidNegativeZ;
    static bool initialized;

    static void Initialize();
    static FaceTemplate MakeMesh(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d,
                                 engine::Vector3 normal, bool liquidSide);

    // Occlusion of the face's vertices a, b, c, d; four zeros for an axis outside 0..5.
    static std::array<float, 4> GetAmbientOcclusions(const AmbientOccluders& neighbors, SignedAxis faceAxis);
    // The same from a mask of the 26 neighbours, bit NeighborBit(dx, dy, dz) set where a neighbour is not
    // empty: the mesher's fast path.
    static constexpr int NeighborBit(int dx, int dy, int dz) {
        return (dx + 1) * 9 + (dy + 1) * 3 + (dz + 1);
    }
    static std::array<float, 4> GetAmbientOcclusions(uint32_t neighborMask, SignedAxis faceAxis);
    // Vertex `vertex` (0..3 for a..d) of the above, for an axis in 0..5: inline (below), as the mesher calls
    // it for every vertex.
    static float GetAmbientOcclusion(uint32_t neighborMask, SignedAxis faceAxis, int vertex);
    // 0.5 when both sides are set, else (3 - sideA - sideB - corner) / 6 + 0.5: 1, 5/6, 2/3 or 1/2.
    static constexpr float GetAmbientOcclusion(bool sideA, bool sideB, bool corner) {
        if (sideA && sideB) return 0.5f;
        return static_cast<float>(3 - sideA - sideB - corner) / 6.0f + 0.5f;
    }
};

template <class ActiveAt>
void AmbientOccluders::LoadFrom(ActiveAt&& a) {
    XpYp = a(1, 1, 0, true), XpZp = a(1, 0, 1, false), XpYn = a(1, -1, 0, true), XpZn = a(1, 0, -1, false);
    YpZp = a(0, 1, 1, true), XnYp = a(-1, 1, 0, true), YpZn = a(0, 1, -1, true), XnZp = a(-1, 0, 1, false);
    YnZp = a(0, -1, 1, true), XnYn = a(-1, -1, 0, true), XnZn = a(-1, 0, -1, false),
    YnZn = a(0, -1, -1, true);
    XpYpZp = a(1, 1, 1, true), XpYpZn = a(1, 1, -1, true), XpYnZp = a(1, -1, 1, true),
    XpYnZn = a(1, -1, -1, true);
    XnYpZp = a(-1, 1, 1, true), XnYpZn = a(-1, 1, -1, true), XnYnZp = a(-1, -1, 1, true);
    XnYnZn = a(-1, -1, -1, true);
}

namespace block_mesh_detail {

struct Offset {
    int dx, dy, dz;
};

// Per face (SignedAxis order) and vertex a..d: the two edge neighbours and the corner on that vertex's
// outer side, as offsets from the cell.
inline constexpr Offset kOccluders[6][4][3] = {
    // PosX: a XpYp XpZn XpYpZn, b XpYp XpZp XpYpZp, c XpZp XpYn XpYnZp, d XpYn XpZn XpYnZn
    {{{1, 1, 0}, {1, 0, -1}, {1, 1, -1}},
     {{1, 1, 0}, {1, 0, 1}, {1, 1, 1}},
     {{1, 0, 1}, {1, -1, 0}, {1, -1, 1}},
     {{1, -1, 0}, {1, 0, -1}, {1, -1, -1}}},
    // PosY: a XpYp YpZn XpYpZn, b YpZn XnYp XnYpZn, c XnYp YpZp XnYpZp, d YpZp XpYp XpYpZp
    {{{1, 1, 0}, {0, 1, -1}, {1, 1, -1}},
     {{0, 1, -1}, {-1, 1, 0}, {-1, 1, -1}},
     {{-1, 1, 0}, {0, 1, 1}, {-1, 1, 1}},
     {{0, 1, 1}, {1, 1, 0}, {1, 1, 1}}},
    // PosZ: a XpZp YpZp XpYpZp, b YpZp XnZp XnYpZp, c XnZp YnZp XnYnZp, d YnZp XpZp XpYnZp
    {{{1, 0, 1}, {0, 1, 1}, {1, 1, 1}},
     {{0, 1, 1}, {-1, 0, 1}, {-1, 1, 1}},
     {{-1, 0, 1}, {0, -1, 1}, {-1, -1, 1}},
     {{0, -1, 1}, {1, 0, 1}, {1, -1, 1}}},
    // NegX: a XnZp XnYp XnYpZp, b XnYp XnZn XnYpZn, c XnZn XnYn XnYnZn, d XnZp XnYn XnYnZp
    {{{-1, 0, 1}, {-1, 1, 0}, {-1, 1, 1}},
     {{-1, 1, 0}, {-1, 0, -1}, {-1, 1, -1}},
     {{-1, 0, -1}, {-1, -1, 0}, {-1, -1, -1}},
     {{-1, 0, 1}, {-1, -1, 0}, {-1, -1, 1}}},
    // NegY: a XpYn YnZp XpYnZp, b YnZp XnYn XnYnZp, c XnYn YnZn XnYnZn, d YnZn XpYn XpYnZn
    {{{1, -1, 0}, {0, -1, 1}, {1, -1, 1}},
     {{0, -1, 1}, {-1, -1, 0}, {-1, -1, 1}},
     {{-1, -1, 0}, {0, -1, -1}, {-1, -1, -1}},
     {{0, -1, -1}, {1, -1, 0}, {1, -1, -1}}},
    // NegZ: a XnZn YpZn XnYpZn, b YpZn XpZn XpYpZn, c XpZn YnZn XpYnZn, d XnZn YnZn XnYnZn
    {{{-1, 0, -1}, {0, 1, -1}, {-1, 1, -1}},
     {{0, 1, -1}, {1, 0, -1}, {1, 1, -1}},
     {{1, 0, -1}, {0, -1, -1}, {1, -1, -1}},
     {{-1, 0, -1}, {0, -1, -1}, {-1, -1, -1}}},
};

// kOccluders as mask bit positions.
struct OccluderBits {
    uint8_t bit[6][4][3];
    constexpr OccluderBits() : bit() {
        for (int a = 0; a < 6; ++a)
            for (int v = 0; v < 4; ++v)
                for (int k = 0; k < 3; ++k) {
                    const Offset& o = kOccluders[a][v][k];
                    bit[a][v][k] = static_cast<uint8_t>(BlockMesh::NeighborBit(o.dx, o.dy, o.dz));
                }
    }
};
inline constexpr OccluderBits kOccluderBits;

// Occlusion by (sideA, sideB, corner) packed as bits 0, 1, 2.
struct OcclusionTable {
    std::array<float, 8> value;
    constexpr OcclusionTable() : value() {
        for (int key = 0; key < 8; ++key)
            value[key] = BlockMesh::GetAmbientOcclusion(key & 1, key & 2, key & 4);
    }
};
inline constexpr OcclusionTable kOcclusion;

}  // namespace block_mesh_detail

namespace block_mesh_detail {

// Index into kOcclusion of vertex `vertex` of a face along `faceAxis` (0..5).
inline unsigned OcclusionKey(uint32_t mask, SignedAxis faceAxis, int vertex) {
    const uint8_t* b = kOccluderBits.bit[static_cast<int>(faceAxis)][vertex];
    return ((mask >> b[0]) & 1u) | (((mask >> b[1]) & 1u) << 1) | (((mask >> b[2]) & 1u) << 2);
}

}  // namespace block_mesh_detail

inline float BlockMesh::GetAmbientOcclusion(uint32_t mask, SignedAxis faceAxis, int vertex) {
    using namespace block_mesh_detail;
    return kOcclusion.value[OcclusionKey(mask, faceAxis, vertex)];
}

inline std::array<float, 4> BlockMesh::GetAmbientOcclusions(uint32_t mask, SignedAxis faceAxis) {
    if (static_cast<unsigned>(faceAxis) > 5) return {0, 0, 0, 0};
    return {GetAmbientOcclusion(mask, faceAxis, 0), GetAmbientOcclusion(mask, faceAxis, 1),
            GetAmbientOcclusion(mask, faceAxis, 2), GetAmbientOcclusion(mask, faceAxis, 3)};
}
