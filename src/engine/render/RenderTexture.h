#pragma once
// An off-screen render target: an RGBA8 colour buffer and a depth buffer. The GL objects are made on
// first use, so a RenderTexture can be created and sized before any GL context exists; read-back returns
// an engine::Image (top row first).
#include <cstdint>

#include "engine/Image.h"

namespace engine {

class RenderTexture {
  public:
    // `depthBits` is 0 (no depth buffer), 16 or 24; other values are rounded up to the next of those.
    RenderTexture(int width, int height, int depthBits = 24);
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int depth() const { return depthBits_; }

    // The GL side (drawing into it, read-back) comes with the renderer.

  private:
    int width_, height_, depthBits_;
};

}  // namespace engine
