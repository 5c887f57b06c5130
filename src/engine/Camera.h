#pragma once
// A perspective camera on a scene object. It looks along its transform's +z with +x to the right (the
// left-handed world of the engine); in camera space (worldToCameraMatrix) it looks along -z, as OpenGL
// expects, so the projection is an ordinary OpenGL one and code may replace it (the editor's zoom
// multiplies it by a scale and a shift in normalised device coordinates).
//
// Screen positions are pixels with the origin at the lower left of the camera's target: the target
// texture when there is one, else the screen.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Camera : public Component {
  public:
    enum class ClearFlags { SolidColor, Depth, Nothing };

    // A clear daytime sky.
    static constexpr Color kSkyBlue{0.53f, 0.75f, 0.96f, 1.0f};

    Camera() = default;
    ~Camera() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor = kSkyBlue;
    uint32_t cullingMask = 0xFFFFFFFFu;            // bit n set: objects on layer n are drawn
    std::shared_ptr<RenderTexture> targetTexture;  // nullptr: the screen
    // Drawn over the whole target before the scene, in place of the clear colour: the camera image
    // behind an AR view. nullptr: none.
    std::shared_ptr<RenderTexture> backgroundTexture;

    // Width over height; follows the target's size unless set.
    float aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_.reset(); }

    // The projection from fieldOfView, aspect and clip planes, or the one set by code until reset.
    Matrix4x4 projectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& projection) { customProjection_ = projection; }
    void ResetProjectionMatrix() { customProjection_.reset(); }
    bool hasCustomProjection() const { return customProjection_.has_value(); }

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const { return glm::inverse(worldToCameraMatrix()); }

    int pixelWidth() const;
    int pixelHeight() const;

    // The ray from the near plane through a pixel position, through the current projection (also a
    // replaced one). The direction is normalised.
    Ray ScreenPointToRay(Vector2 pixel) const;
    // Pixel position of a world point; z is its distance in front of the camera along the view axis
    // (negative behind it).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The world point at pixel (x, y) and distance z in front of the camera along the view axis.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;

    // Draws the scene into the target now, through the active renderer (Renderer::Active()); throws
    // std::runtime_error when there is none.
    void Render();

    // The first enabled camera on an active object tagged "MainCamera", in creation order; nullptr when
    // there is none.
    static Camera* main();
    // Every live camera, in creation order.
    static const std::vector<Camera*>& allCameras();

    void Awake() override;
    void OnDestroy() override;

  private:
    Matrix4x4 viewProjection() const { return projectionMatrix() * worldToCameraMatrix(); }
    std::optional<float> aspect_;
    std::optional<Matrix4x4> customProjection_;
};

}  // namespace engine
