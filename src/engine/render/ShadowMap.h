#pragma once
// The depth picture of a directional light: where the light's view is fitted, and the GL target drawn
// into before the camera's passes.
#include <array>
#include <cstdint>

#include "engine/Math.h"

namespace engine::render {

struct ShadowView {
    Matrix4x4 lightViewProjection{1.0f};  // world to the light's clip space
    Matrix4x4 shadowMatrix{1.0f};         // world to shadow-map coordinates (0..1, depth 0..1)
    float texelWorldSize = 0.0f;          // the world size of one shadow-map texel
};

// An orthographic light view along `lightForward` that holds all of `bounds` (world space), for a map of
// `mapSize` texels square.
ShadowView FitShadowView(const Vector3& lightForward, const Bounds& bounds, int mapSize);

// The texels of a `mapSize` map that `bounds` (world space) covers in `view`, with a texel's margin:
// x0, y0, x1, y1, clamped to the map (empty when x0 >= x1 or y0 >= y1).
std::array<int, 4> ShadowTexels(const ShadowView& view, const Bounds& bounds, int mapSize);

class ShadowMap {
  public:
    ShadowMap() = default;
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    ~ShadowMap();

    // Makes the depth target (of `size` texels square) the draw target and clears it.
    void BeginPass(int size);
    // Makes the existing target the draw target with only the texels x0..x1 - 1, y0..y1 - 1 cleared and
    // drawable (a scissor), for redrawing what lies there. EndPass lifts the scissor.
    void BeginRegionPass(int x0, int y0, int x1, int y1);
    void EndPass();
    // The depth texture, with comparison sampling set up; 1x1 and fully lit before the first pass.
    unsigned texture();
    int size() const { return size_; }

  private:
    void Create(int size);
    unsigned framebuffer_ = 0, texture_ = 0;
    int size_ = 0;
    uint64_t context_ = 0;
};

}  // namespace engine::render
