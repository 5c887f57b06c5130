/*
 * Fits an orthographic light view around a box, tells which texels a box covers in that view, and
 * owns the depth texture the light's view is drawn into. A full redraw goes through BeginPass,
 * which creates or resizes the target; BeginRegionPass redraws a part of an existing one, such as
 * the rectangle ShadowTexels gives, and EndPass follows. The GL names belong to the context
 * recorded with them, so Create, texture and the destructor compare it with the current one first.
 */
#include "engine/render/ShadowMap.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

#include "engine/render/GL.h"

namespace engine::render {

using namespace gl;

ShadowView FitShadowView(const Vector3& lightForward, const Bounds& bounds, int mapSize) {
    const Vector3 forward = glm::normalize(lightForward);
    // lookAt needs an up vector that is not parallel to the view direction, so for a light within
    // about 8 degrees of vertical z takes over from y.
    const Vector3 up = std::abs(forward.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    const Vector3 centre = bounds.Center();
    // Half the box's diagonal, kept above zero so that eye and centre stay apart even for a box of
    // no size.
    const float radius = std::max(glm::length(bounds.Size()) * 0.5f, 1e-3f);
    const Matrix4x4 view = glm::lookAt(centre - forward * radius * 2.0f, centre, up);
    // The box's corners in light space give a tight orthographic volume.
    Vector3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner((i & 1) ? bounds.max.x : bounds.min.x, (i & 2) ? bounds.max.y : bounds.min.y,
                             (i & 4) ? bounds.max.z : bounds.min.z);
        const Vector3 p = Vector3(view * Vector4(corner, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // A margin of a few texels so that filtering at the edge still reads inside the map.
    const float extent = std::max(hi.x - lo.x, hi.y - lo.y);
    // For an extent of 20 and 2048 texels this is 20 * 4 / 2048 + 0.001, about 0.04. The constant
    // keeps a flat box from giving a volume without depth.
    const float margin = extent * 4.0f / static_cast<float>(mapSize) + 1e-3f;
    lo -= Vector3(margin);
    hi += Vector3(margin);
    // The light view looks along -z: nearer points have larger z.
    const Matrix4x4 projection = glm::ortho(lo.x, hi.x, lo.y, hi.y, -hi.z, -lo.z);
    ShadowView result;
    result.lightViewProjection = projection * view;
    // Clip coordinates run from -1 to 1: the scale, applied first, makes that -0.5 to 0.5, and the
    // shift makes it 0 to 1.
    const Matrix4x4 toTexture =
        glm::translate(Matrix4x4(1.0f), Vector3(0.5f)) * glm::scale(Matrix4x4(1.0f), Vector3(0.5f));
    result.shadowMatrix = toTexture * result.lightViewProjection;
    result.texelWorldSize = std::max(hi.x - lo.x, hi.y - lo.y) / static_cast<float>(mapSize);
    return result;
}

std::array<int, 4> ShadowTexels(const ShadowView& view, const Bounds& bounds, int mapSize) {
    Vector2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner((i & 1) ? bounds.max.x : bounds.min.x, (i & 2) ? bounds.max.y : bounds.min.y,
                             (i & 4) ? bounds.max.z : bounds.min.z);
        // An orthographic projection keeps w at 1, so no division is needed. With 1024 texels,
        // 0.25 to 0.5 becomes 256 to 512, and 255 to 513 with the margin.
        const Vector2 p = Vector2(view.shadowMatrix * Vector4(corner, 1.0f)) * static_cast<float>(mapSize);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The upper limit is mapSize, not mapSize - 1, because x1 and y1 are exclusive.
    const auto clamp = [mapSize](float v) { return static_cast<int>(std::clamp(v, 0.0f, float(mapSize))); };
    return {clamp(std::floor(lo.x) - 1), clamp(std::floor(lo.y) - 1), clamp(std::ceil(hi.x) + 1),
            clamp(std::ceil(hi.y) + 1)};
}

ShadowMap::~ShadowMap() {
    if (framebuffer_ && context_ == contextId()) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &texture_);
    }
}

void ShadowMap::Create(int size) {
    if (context_ != contextId()) framebuffer_ = texture_ = 0;  // gone with their context
    if (framebuffer_ && size == size_) return;
    if (!texture_) glGenTextures(1, &texture_);
    if (!framebuffer_) glGenFramebuffers(1, &framebuffer_);
    context_ = contextId();
    size_ = size;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // Depth only: desktop GL 3.3 calls a target without its colour draw buffer incomplete otherwise.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("The shadow map target is incomplete");
}

void ShadowMap::BeginPass(int size) {
    Create(size);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    // glClear obeys the depth mask, so a mask left off by earlier drawing would keep the old
    // depths.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::BeginRegionPass(int x0, int y0, int x1, int y1) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // The viewport stays that of the whole map, so redrawn geometry lands on the same texels as in
    // a full pass.
    glViewport(0, 0, size_, size_);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::EndPass() {
    glDisable(GL_SCISSOR_TEST);
}

unsigned ShadowMap::texture() {
    if (!framebuffer_ || context_ != contextId()) {
        Create(1);
        glClear(GL_DEPTH_BUFFER_BIT);  // depth 1 everywhere: nothing in shadow
    }
    return texture_;
}

}  // namespace engine::render
