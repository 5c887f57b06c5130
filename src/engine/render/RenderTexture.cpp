/*
 * Manages the framebuffer objects of an off-screen target and the ways to get its pixels out.
 * BindForDrawing, ColourTexture and BlitToWindow call Create, which does nothing when the objects
 * already exist in this context. With more than one sample, drawing goes into multisampled
 * renderbuffers, and Resolve copies the colours into a second, single-sampled framebuffer that
 * reading, sampling and window blits use. These methods change the framebuffer binding and do not
 * restore it, so callers must bind their own target afterwards.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/render/GL.h"

namespace engine {

using namespace gl;

// Makes no GL calls. Sizes and samples below 1 become 1; a depth of 8 becomes 16, 20 becomes 24,
// and anything above 24 is also 24.
RenderTexture::RenderTexture(int width, int height, int depthBits, int samples)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      depthBits_(depthBits <= 0    ? 0
                 : depthBits <= 16 ? 16
                                   : 24),
      samples_(std::max(1, samples)) {}

RenderTexture::~RenderTexture() {
    Release();
}

bool RenderTexture::created() const {
    return framebuffer_ != 0 && context_ == contextId();
}

// Deletes the objects only if their context is still the loaded one; otherwise it just forgets the
// names. A render texture may therefore outlive its context.
void RenderTexture::Release() {
    if (framebuffer_ != 0 && context_ == contextId()) {
        glDeleteFramebuffers(1, &framebuffer_);
        if (resolveFramebuffer_) glDeleteFramebuffers(1, &resolveFramebuffer_);
        // colour_ names a renderbuffer when multisampled and a texture otherwise, so samples_ must
        // not change while the objects exist.
        if (samples_ > 1) {
            glDeleteRenderbuffers(1, &colour_);
            glDeleteTextures(1, &resolveColour_);
        } else {
            glDeleteTextures(1, &colour_);
        }
        if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
    }
    framebuffer_ = colour_ = depthBuffer_ = resolveFramebuffer_ = resolveColour_ = 0;
    context_ = 0;
    drawn_ = false;
}

namespace {

unsigned MakeColourTexture(int width, int height) {
    unsigned texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The null pointer reserves storage without filling it. There is only one mip level, so the
    // minifying filter below must be one that uses no mipmaps; GL's default would leave the
    // texture incomplete.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

// Checks whichever framebuffer is bound at the moment, so bind the one in question first. The
// status is printed in decimal: GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT, 0x8CD6, shows as 36054.
void CheckComplete(const char* what) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error(std::string("Render target ") + what + " is incomplete (status " +
                                 std::to_string(status) + ")");
}

}  // namespace

void RenderTexture::Create() {
    if (!loaded()) throw std::runtime_error("A render texture needs a current GL context");
    if (framebuffer_ != 0 && context_ != contextId()) {
        // Made under a context that is gone: its objects went with it.
        framebuffer_ = colour_ = depthBuffer_ = resolveFramebuffer_ = resolveColour_ = 0;
    }
    if (framebuffer_ != 0) return;
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // The reduced count is kept: asking for 8 where the GL offers 4 makes samples() return 4 from
    // here on. This comes before any object is made, since the count decides which kinds are
    // needed.
    samples_ = std::min(samples_, std::max(1, static_cast<int>(maxSamples)));
    const GLenum depthFormat = depthBits_ == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24;

    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (samples_ > 1) {
        // ES 3.0 has no multisampled textures, so this has to be a renderbuffer, which shaders
        // cannot sample.
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    } else {
        colour_ = MakeColourTexture(width_, height_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    }
    if (depthBits_ > 0) {
        glGenRenderbuffers(1, &depthBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
        // Depth must have the same sample count as colour, or the framebuffer is incomplete.
        if (samples_ > 1)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, depthFormat, width_, height_);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // Set before the check, so that if it throws, Release still recognises the objects as its own
    // and deletes them.
    context_ = contextId();
    CheckComplete("colour and depth");
    if (samples_ > 1) {
        glGenFramebuffers(1, &resolveFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
        resolveColour_ = MakeColourTexture(width_, height_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveColour_, 0);
        CheckComplete("resolve");
    }
}

void RenderTexture::BindForDrawing() {
    Create();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    drawn_ = true;
}

// Needs the objects to exist already. With one sample it copies nothing and returns the drawing
// framebuffer itself. Otherwise it copies afresh on each call, and leaves the scissor test off.
unsigned RenderTexture::Resolve() {
    if (samples_ == 1) return framebuffer_;
    glDisable(GL_SCISSOR_TEST);  // it would clip the blit
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    return resolveFramebuffer_;
}

Image RenderTexture::ReadPixels(int x, int y, int w, int h) {
    if (!drawn_ || !created()) throw std::runtime_error("Nothing has been rendered into this render texture");
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width_ || y + h > height_)
        throw std::runtime_error("Read-back rectangle " + std::to_string(w) + "x" + std::to_string(h) +
                                 " at " + std::to_string(x) + "," + std::to_string(y) + " leaves the " +
                                 std::to_string(width_) + "x" + std::to_string(height_) + " render texture");
    // glReadPixels fails on a multisampled framebuffer, hence the resolved one.
    const unsigned source = Resolve();
    glBindFramebuffer(GL_FRAMEBUFFER, source);
    // Packs rows tightly at w * 4 bytes, whatever alignment was set earlier.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    Image image(w, h);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL returns the bottom row first; Image keeps the top row first.
    const size_t row = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> swap(row);
    // Swaps rows from the outside in. With h = 5 it exchanges 0 with 4 and 1 with 3, and row 2
    // stays where it is.
    for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom) {
        std::memcpy(swap.data(), image.Pixel(0, top), row);
        std::memcpy(image.Pixel(0, top), image.Pixel(0, bottom), row);
        std::memcpy(image.Pixel(0, bottom), swap.data(), row);
    }
    image.MarkChanged();
    return image;
}

// Call this before binding the target that will sample the texture, because both calls below can
// change the framebuffer binding. With multisampling the texture holds the colours as of this
// call, so call again after drawing more.
unsigned RenderTexture::ColourTexture() {
    Create();
    Resolve();
    return samples_ > 1 ? resolveColour_ : colour_;
}

void RenderTexture::BlitToWindow(int windowWidth, int windowHeight) {
    Create();
    // Resolving comes first because a multisampled source cannot be scaled by a blit.
    const unsigned source = Resolve();
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Equal sizes copy pixel for pixel; linear filtering is only for scaling.
    const GLenum filter = windowWidth == width_ && windowHeight == height_ ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, filter);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
