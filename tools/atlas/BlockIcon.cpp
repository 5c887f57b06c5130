#include "atlas/BlockIcon.h"

#include <algorithm>
#include <cmath>

#include "atlas/BlockAtlas.h"
#include "atlas/Tile.h"
#include "engine/Math.h"
#include "model/BlockMesh.h"
#include "model/Palette.h"

namespace atlas {

namespace {

using engine::Vector2;

// A face of the cube on screen: the parallelogram origin + s * u + t * v for s, t in [0, 1), where s
// and t are the face's texture coordinates.
struct ScreenFace {
    SignedAxis axis;
    Vector2 origin;
    Vector2 u;
    Vector2 v;
    float light;  // brightness of the face
};

// The unit cube seen from above its +X +Z corner. On a 128-pixel icon the top is a 2:1 diamond 112
// pixels wide and the sides are 64 pixels tall.
Vector2 Project(const engine::Vector3& p, float scale) {
    return Vector2{64 + 56 * (p.x - p.z), 4 + 28 * (p.x + p.z) + 64 * (1 - p.y)} * scale;
}

// The face laid out as the chunk mesher lays it, so that every tile shows the way it does in the game.
ScreenFace FaceOnScreen(SignedAxis axis, const BlockMesh::FaceTemplate& face, float light, float scale) {
    // The templates run a, b, c, d with texture coordinates (0, 0), (1, 0), (1, 1), (0, 1).
    const Vector2 a = Project(face.vertices[0], scale);
    return {axis, a, Project(face.vertices[1], scale) - a, Project(face.vertices[3], scale) - a, light};
}

std::array<ScreenFace, 6> CubeFaces(int size) {
    BlockMesh::Initialize();
    const float scale = size / 128.0f;
    // Far faces first: they show only through the near ones of see-through kinds.
    return {{
        FaceOnScreen(SignedAxis::NegY, BlockMesh::NegativeY, 0.55f, scale),
        FaceOnScreen(SignedAxis::NegX, BlockMesh::NegativeX, 0.7f, scale),
        FaceOnScreen(SignedAxis::NegZ, BlockMesh::NegativeZ, 0.75f, scale),
        FaceOnScreen(SignedAxis::PosY, BlockMesh::PositiveY, 1.0f, scale),
        FaceOnScreen(SignedAxis::PosZ, BlockMesh::PositiveZ, 0.8f, scale),
        FaceOnScreen(SignedAxis::PosX, BlockMesh::PositiveX, 0.62f, scale),
    }};
}

// The atlas texel of the face's texel (s, t), found the way the game finds it.
const uint8_t* AtlasTexel(const engine::Image& atlas, ColorCode code, SignedAxis axis, int s, int t) {
    const Vector2 uv{(s + 0.5f) / kTileSize, (t + 0.5f) / kTileSize};
    const Vector2 mapped = Palette::Instance()->MapUVCoordinates(uv, code, axis);
    const int x = std::clamp(static_cast<int>(std::floor(mapped.x * atlas.width)), 0, atlas.width - 1);
    const int y =
        std::clamp(static_cast<int>(std::floor((1.0f - mapped.y) * atlas.height)), 0, atlas.height - 1);
    return atlas.Pixel(x, y);
}

bool LetsLightThrough(const engine::Image& atlas, ColorCode code, SignedAxis axis) {
    for (int t = 0; t < kTileSize; ++t)
        for (int s = 0; s < kTileSize; ++s)
            if (AtlasTexel(atlas, code, axis, s, t)[3] < 255) return true;
    return false;
}

// Straight-alpha "over": the source pixel in front of the destination.
void BlendOver(uint8_t* dst, const float src[4]) {
    const float srcAlpha = src[3];
    const float dstAlpha = dst[3] / 255.0f;
    const float outAlpha = srcAlpha + dstAlpha * (1 - srcAlpha);
    if (outAlpha <= 0) return;
    for (int c = 0; c < 3; ++c) {
        float value = (src[c] * srcAlpha + dst[c] / 255.0f * dstAlpha * (1 - srcAlpha)) / outAlpha;
        dst[c] = static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
    }
    dst[3] = static_cast<uint8_t>(std::lround(outAlpha * 255));
}

void DrawFace(engine::Image& icon, const engine::Image& atlas, ColorCode code, const ScreenFace& face) {
    const float determinant = face.u.x * face.v.y - face.u.y * face.v.x;
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            // Solve (pixel centre - origin) = s * u + t * v.
            const Vector2 d = Vector2{x + 0.5f, y + 0.5f} - face.origin;
            const float s = (d.x * face.v.y - d.y * face.v.x) / determinant;
            const float t = (face.u.x * d.y - face.u.y * d.x) / determinant;
            if (s < 0 || s >= 1 || t < 0 || t >= 1) continue;
            const int texelS = std::min(static_cast<int>(s * kTileSize), kTileSize - 1);
            const int texelT = std::min(static_cast<int>(t * kTileSize), kTileSize - 1);
            const uint8_t* texel = AtlasTexel(atlas, code, face.axis, texelS, texelT);
            if (texel[3] == 0) continue;
            const float color[4] = {texel[0] / 255.0f * face.light, texel[1] / 255.0f * face.light,
                                    texel[2] / 255.0f * face.light, texel[3] / 255.0f};
            BlendOver(icon.Pixel(x, y), color);
        }
    }
}

}  // namespace

engine::Image RenderBlockIcon(const engine::Image& atlas, ColorCode code, int size) {
    engine::Image icon(size, size);
    const auto faces = CubeFaces(size);
    // The far faces matter only where a near one lets light through: glass, water, the gaps in leaves.
    bool seeThrough = false;
    for (size_t i = 3; i < faces.size(); ++i)
        seeThrough = seeThrough || LetsLightThrough(atlas, code, faces[i].axis);
    for (size_t i = seeThrough ? 0 : 3; i < faces.size(); ++i) DrawFace(icon, atlas, code, faces[i]);
    return icon;
}

}  // namespace atlas
