#pragma once
// The editor camera. It stays on a sphere around the creation's centre; zoom never moves it but scales
// the projected image about a screen point (so the distance to the creation, and with it the look of
// the lighting, never changes). It also renders the preview pictures of a creation.
//
// Scene contract: on the main camera's object (tagged "MainCamera"), beside its Camera, added after the
// camera was placed: creation measures the orbit radius from where the camera stands. The light of the
// object "Directional Light Diagonal" is looked up at creation.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Math.h"

namespace engine {
class Camera;
class GameObject;
class Light;
}  // namespace engine

class CameraControl : public engine::Component {
  public:
    static constexpr float ZoomFactorMax = 15.0f;
    static constexpr float ZoomFactorMin = 0.7f;
    // The elevation never reaches the poles: looking straight down would leave "up" undefined.
    static constexpr float kMinPolarAngle = 0.001f;
    static constexpr float kMaxPolarAngle = 3.1405928f;
    // A drag across the whole screen turns the camera by this many degrees.
    static constexpr float kRotationDegreesPerScreen = 200.0f;
    static constexpr int kPreviewSize = 400;
    static constexpr int kBlockImageSize = 150;
    static constexpr const char* kLightName = "Directional Light Diagonal";

    // Objects hidden while a capture renders (the preview also leaves out the plane handles while no
    // plane shows).
    static const std::vector<std::string>& PreviewHiddenObjects();
    static const std::vector<std::string>& CustomScreenshotHiddenObjects();
    static const std::vector<std::string>& BlockImageHiddenObjects();

    // Scene data.
    float directionalLightVertivalAngle = 0.0f;         // not used by the camera's code
    float directionalLightHorizontalDeltaAngle = 0.0f;  // not used by the camera's code
    // Showcase parts deactivated while the camera is below the ground (y < 0); any may be absent.
    engine::GameObject* showcaseBase = nullptr;
    engine::GameObject* showcaseGround = nullptr;
    engine::GameObject* transparentGround = nullptr;

    // Orbit and zoom state.
    engine::Vector3 center{0.0f};      // orbit centre: the creation's centre
    float radius = 0.0f;               // camera distance to `center`, measured at creation
    float zoomFactor = 1.0f;           // image scale
    engine::Vector2 zoomCenter{0.0f};  // image shift in normalised device units (the screen spans -1..1)

    // Measures the radius, finds the light, turns the camera by (25, -25) degrees and records that pose
    // as the one ResetCamera restores.
    void Awake() override;
    // The per-frame camera step: ApplyZoomEffects (after the input handler's Update).
    void LateUpdate() override;

    engine::Camera* AttachedCamera() const { return attachedCamera; }
    engine::Light* DirectionalLight() const { return directionalLight; }
    float DefaultFieldOfView() const { return defaultFieldOfView; }
    engine::Vector3 StartPosition() const { return startPosition; }
    engine::Quaternion StartRotation() const { return startRotation; }

    // Orbits by `h` degrees about the vertical and `v` degrees in elevation (positive v lowers the camera
    // towards the underside), stopping just short of either pole; then looks at the centre.
    void RotateAboutCenter(float h, float v);
    // Multiplies the zoom (kept within ZoomFactorMin..ZoomFactorMax) about a screen pixel, which stays
    // where it is on screen.
    void ZoomIntoPixel(float zoomFactorMultiplier, engine::Vector2 pixel);
    // Shifts the image by a pixel difference.
    void Pan(engine::Vector2 pixelDifference);
    // Field of view for the aspect ratio, the clamped zoom into the projection, and the showcase parts
    // hidden from below.
    void ApplyZoomEffects();
    // Back to the recorded pose without zoom.
    void ResetCamera();
    // At centre + radius * (-1, 1, 1), looking at the centre.
    void PlaceCameraIsometrically();

    // The size a capture of `side` x `side` pixels is rendered at: the screen's shape with its shorter
    // side `side` (truncated), so that the centred square shows what the middle of the screen shows.
    static std::pair<int, int> RenderSize(int screenWidth, int screenHeight, int side);
    // ResetCamera, then the middle `side` x `side` of a render of the screen's shape, top row first; the
    // working planes' handles are left out while no plane shows.
    // Throws std::runtime_error when there is no camera or no renderer.
    engine::Image RenderPreview(int side = kPreviewSize);

    // The preview picture written to the temporary cache folder as "Preview.png" (or JPEG "Preview.jpg");
    // returns its path. Throws engine::ImageCodecError when the file cannot be written and
    // std::runtime_error when nothing can be rendered; nothing half-written is left behind.
    std::string CreatePreview(bool png);
    // Developer captures of the current view ("Screenshot.png") and of the isometric view on white
    // ("BlockImages/<filename>.png"). CreateBlockImage refuses a filename that is not one plain file name
    // (returns an empty path); both throw like CreatePreview.
    std::string CreateCustomScreenshot(int size);
    std::string CreateBlockImage(std::string_view filename);

  private:
    // Renders `side` x `side` from the middle of a render of the screen's shape, with the objects hidden,
    // optionally on a solid background.
    engine::Image Capture(int side, const std::vector<engine::GameObject*>& hidden,
                          const std::optional<engine::Color>& background);
    void SetShowcaseVisible(bool visible);

    engine::Camera* attachedCamera = nullptr;
    engine::Light* directionalLight = nullptr;
    float defaultFieldOfView = 60.0f;
    engine::Vector3 startPosition{0.0f};
    engine::Quaternion startRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
