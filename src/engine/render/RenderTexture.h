#pragma once
// An off-screen render target: an RGBA8 colour buffer and a depth buffer, optionally multisampled. The GL
// objects are made on first use, so a RenderTexture can be created and sized before any GL context
// exists. Read-back returns an engine::Image (top row first).
#include <cstdint>

#include "engine/Image.h"

namespace engine {

class RenderTexture {
  public:
    // `depthBits` is 0 (no depth buffer), 16 or 24; other values are rounded up to the next of those.
    // `samples` above 1 asks for that much multisampling (capped at what the GL offers).
    RenderTexture(int width, int height, int depthBits = 24, int samples = 1);
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;
    ~RenderTexture();

    int width() const { return width_; }
    int height() const { return height_; }
    int depth() const { return depthBits_; }
    int samples() const { return samples_; }

    // The rest needs the renderer's GL context to be current.

    // Makes the GL objects now rather than on first use; throws std::runtime_error when the GL cannot.
    void Create();
    // Makes this the draw target (creating the GL objects first); sets the viewport to the whole target.
    void BindForDrawing();
    // The pixels of rectangle (x, y, w, h), origin at the lower left like screen space, as an Image whose
    // first row is the top of the rectangle. Throws std::runtime_error before anything was rendered into
    // it, without a GL context, or when the rectangle leaves the target.
    Image ReadPixels(int x, int y, int w, int h);
    Image ReadPixels() { return ReadPixels(0, 0, width_, height_); }
    // The GL texture holding the single-sampled colours (resolving multisamples first), for drawing this
    // target into another one.
    unsigned ColourTexture();
    // Copies the colour buffer onto the window's framebuffer (size in pixels), scaled to fill it.
    void BlitToWindow(int windowWidth, int windowHeight);
    // Frees the GL objects now; they are made again on the next use.
    void Release();
    bool created() const;

  private:
    // Returns the framebuffer that holds single-sampled pixels (resolving multisamples first).
    unsigned Resolve();
    int width_, height_, depthBits_, samples_;
    unsigned framebuffer_ = 0, colour_ = 0, depthBuffer_ = 0;
    unsigned resolveFramebuffer_ = 0, resolveColour_ = 0;  // only when multisampled
    uint64_t context_ = 0;                                 // the GL context the objects belong to
    bool drawn_ = false;
};

}  // namespace engine
